/*
 * Holds a byte array and its length, and fills it from memory, a file or hex text. These three
 * sources prepare a separate array first and pass it to Adopt, which swaps it in and runs the
 * change hook, so an input that yields nothing leaves the old contents alone. Allocate, Release
 * and the moves change the contents without the hook.
 */
#include "sysex/byte_buffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/files.h"
#include "sysex/hex_text.h"

CByteBuffer::CByteBuffer(std::string_view hexText) {
    // During construction the hook call resolves to this class's own empty version, so a derived
    // override does not run.
    FromHexText(hexText);
}

CByteBuffer::CByteBuffer(CByteBuffer&& other) noexcept
    : data_(std::move(other.data_)), length_(std::exchange(other.length_, 0)) {}

CByteBuffer& CByteBuffer::operator=(CByteBuffer&& other) noexcept {
    data_ = std::move(other.data_);
    length_ = std::exchange(other.length_, 0);
    return *this;
}

void CByteBuffer::SetData(const uint8_t* source, int32_t count) {
    if (source == nullptr || count <= 0) {
        return;
    }
    // Copying before the old array is freed lets source point into this same buffer.
    auto copy = std::make_unique_for_overwrite<uint8_t[]>(static_cast<std::size_t>(count));
    std::memcpy(copy.get(), source, static_cast<std::size_t>(count));
    Adopt(std::move(copy), count);
}

uint8_t* CByteBuffer::Allocate(uint32_t count) {
    data_ = count > 0 ? std::make_unique<uint8_t[]>(count) : nullptr;
    length_ = static_cast<int32_t>(count);
    return data_.get();
}

std::unique_ptr<uint8_t[]> CByteBuffer::Release() {
    length_ = 0;
    return std::move(data_);
}

CByteBuffer::LoadResult CByteBuffer::LoadFile(const std::string& path, int32_t offset) {
    platform::FileBytes file = platform::ReadFileFrom(path, offset, kMaxFileSize);
    switch (file.status) {
        case platform::ReadStatus::kOk:
            break;
        case platform::ReadStatus::kMissing:
            return LoadResult::kMissing;
        default:
            return LoadResult::kUnreadable;
    }
    if (file.size == 0) {
        return LoadResult::kNothingAfterOffset;
    }
    // The size limit of 64 MiB keeps this cast within int32_t.
    Adopt(std::move(file.bytes), static_cast<int32_t>(file.size));
    return LoadResult::kLoaded;
}

void CByteBuffer::FromHexText(std::string_view text) {
    // A token takes at least one character and one separator, which bounds the byte count.
    const std::size_t capacity = std::min(hex_text::kMaxTokens, (text.size() + 1) / 2);
    if (capacity == 0) {
        return;
    }
    // The text "1 2 3" has 5 characters, so capacity is (5 + 1) / 2 = 3. Longer tokens leave part
    // of the array unused, and length_ records the decoded count.
    auto bytes = std::make_unique_for_overwrite<uint8_t[]>(capacity);
    const std::size_t count = hex_text::DecodeBytes(text, bytes.get());
    if (count == 0) {
        return;
    }
    Adopt(std::move(bytes), static_cast<int32_t>(count));
}

std::string CByteBuffer::ToHexText() const {
    std::string text;
    hex_text::AppendBytes(text, data_.get(), static_cast<std::size_t>(length_));
    return text;
}

void CByteBuffer::Adopt(std::unique_ptr<uint8_t[]> bytes, int32_t count) {
    data_ = std::move(bytes);
    length_ = count;
    OnDataChanged();
}
