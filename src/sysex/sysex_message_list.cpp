/*
 * Cuts a block of bytes after each F7, has the device classify the pieces as views, and stores
 * those views in fixed-size chunks. The views own nothing: their bytes live in parsedBytes_ after
 * parsing, or in the records held by appended_. Parsing first clears the list, then pushes views
 * over the source bytes, and finally either copies the kept pieces into one block or takes the
 * source block over. Until that last step the views depend on the source.
 */
#include "sysex/sysex_message_list.h"

#include <cstring>

#include "sysex/sysex_message_factory.h"

namespace {

constexpr uint8_t kEndOfExclusive = 0xF7;

}  // namespace

void CSysExMessageList::Clear() {
    chunks_.clear();
    count_ = 0;
    parsedBytes_.reset();
    appended_.clear();
}

void CSysExMessageList::Append(std::unique_ptr<CSysExMessage> record) {
    // The view is made while `record` still holds the message; moving the pointer afterwards
    // leaves the message object, and so the viewed bytes, in place.
    Push(SysExMessageView(*record));
    appended_.push_back(std::move(record));
}

void CSysExMessageList::Push(const SysExMessageView& record) {
    const auto position = static_cast<std::size_t>(count_);
    // True for the first record and whenever the last chunk is full: record 4096 opens the second
    // chunk at slot 0.
    if (position % kChunkSize == 0) {
        chunks_.push_back(std::make_unique<SysExMessageView[]>(kChunkSize));
    }
    chunks_.back()[position % kChunkSize] = record;
    ++count_;
}

const SysExMessageView* CSysExMessageList::FindByAddress(int32_t address) const {
    for (int32_t i = 0; i < count_; ++i) {
        const SysExMessageView& record = At(i);
        if (record.address() == address) {
            return &record;
        }
    }
    return nullptr;
}

CByteBuffer::LoadResult CSysExMessageList::LoadFromFile(const std::string& path,
                                                        const CSysExMessageFactory& device,
                                                        int32_t headerSize, bool keepAll) {
    Clear();
    CByteBuffer buffer;
    const CByteBuffer::LoadResult result = buffer.LoadFile(path, headerSize);
    ParseMessages(std::move(buffer), device, keepAll);
    return result;
}

void CSysExMessageList::ParseMessages(const CByteBuffer& buffer, const CSysExMessageFactory& device,
                                      bool keepAll) {
    Clear();
    // The caller keeps this buffer and may free it before the list, so the views are always moved
    // to a copy.
    CopyPieces(AppendPieces(buffer.data(), buffer.length(), device, keepAll));
}

void CSysExMessageList::ParseMessages(CByteBuffer&& buffer, const CSysExMessageFactory& device,
                                      bool keepAll) {
    Clear();
    // Read before Release, which leaves the buffer empty.
    const int32_t length = buffer.length();
    std::unique_ptr<uint8_t[]> bytes = buffer.Release();
    const int64_t keptBytes = AppendPieces(bytes.get(), length, device, keepAll);
    // Dropped pieces are not kept alive by the records when they are most of the bytes.
    if (keptBytes * 2 < length) {
        // Of 1000 bytes, 499 kept are copied and the source block is freed on return; with 500
        // kept the block is taken over instead.
        CopyPieces(keptBytes);
    } else {
        parsedBytes_ = std::move(bytes);
    }
}

int64_t CSysExMessageList::AppendPieces(const uint8_t* bytes, int32_t length,
                                        const CSysExMessageFactory& device, bool keepAll) {
    int64_t keptBytes = 0;
    const uint8_t* const end = bytes + length;
    const uint8_t* start = bytes;
    // A null block ends the loop at once, leaving the list empty.
    while (start != nullptr && start < end) {
        const auto* f7 = static_cast<const uint8_t*>(
            std::memchr(start, kEndOfExclusive, static_cast<std::size_t>(end - start)));
        if (f7 == nullptr) {
            break;
        }
        const SysExMessageView record =
            device.ViewMessage(start, static_cast<int32_t>(f7 - start + 1));
        if (keepAll || record.kind() != SysExKind::Unknown) {
            Push(record);
            keptBytes += record.length();
        }
        // An F7 directly after another makes a piece of one byte, too short to classify by the
        // default ViewMessage.
        start = f7 + 1;
    }
    return keptBytes;
}

void CSysExMessageList::CopyPieces(int64_t keptBytes) {
    if (keptBytes == 0) {
        return;
    }
    // `keptBytes` must equal the summed length of every record in the list, which holds because
    // both parsers clear it before appending.
    parsedBytes_ = std::make_unique_for_overwrite<uint8_t[]>(static_cast<std::size_t>(keptBytes));
    uint8_t* out = parsedBytes_.get();
    for (int32_t i = 0; i < count_; ++i) {
        SysExMessageView& record = chunks_[static_cast<std::size_t>(i) / kChunkSize]
                                          [static_cast<std::size_t>(i) % kChunkSize];
        std::memcpy(out, record.data(), static_cast<std::size_t>(record.length()));
        // Comes after the copy, since it replaces the pointer the copy reads from; kind and
        // address stay valid because the bytes are equal.
        record.MoveTo(out);
        out += record.length();
    }
}
