#include "sysex/sysex_message_list.h"

#include <cstring>

#include "sysex/sysex_message_factory.h"

namespace {

constexpr uint8_t kEndOfExclusive = 0xF7;

}  // namespace

CSysExMessage* CSysExMessageList::FindByAddress(int32_t address) const {
    for (const auto& record : records_) {
        if (record->address() == address) {
            return record.get();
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
    ParseMessages(buffer, device, keepAll);
    return result;
}

void CSysExMessageList::ParseMessages(const CByteBuffer& buffer, const CSysExMessageFactory& device,
                                      bool keepAll) {
    Clear();
    const uint8_t* const begin = buffer.data();
    const uint8_t* const end = begin + buffer.length();
    const uint8_t* start = begin;
    while (start != nullptr && start < end) {
        const auto* f7 = static_cast<const uint8_t*>(
            std::memchr(start, kEndOfExclusive, static_cast<std::size_t>(end - start)));
        if (f7 == nullptr) {
            break;
        }
        auto record = device.CreateMessage(start, static_cast<int32_t>(f7 - start + 1));
        if (keepAll || record->kind() != SysExKind::Unknown) {
            Append(std::move(record));
        }
        start = f7 + 1;
    }
}
