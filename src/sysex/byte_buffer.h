#pragma once

// An owned run of bytes with its length, convertible to and from hex text.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CByteBuffer {
  public:
    // What LoadFile found.
    enum class LoadResult {
        kLoaded,              // bytes after the offset were read into the buffer
        kNothingAfterOffset,  // read, but the file is no longer than the offset; buffer unchanged
        kMissing,             // nothing exists under the path; buffer unchanged
        kUnreadable,          // exists but cannot be read (not a regular file, too large, no
                              // permission, I/O error); buffer unchanged
    };

    // Files larger than this are never read.
    static constexpr int64_t kMaxFileSize = 64 * 1024 * 1024;

    CByteBuffer() = default;
    // Starts empty, then takes FromHexText(hexText).
    explicit CByteBuffer(std::string_view hexText);
    virtual ~CByteBuffer() = default;

    CByteBuffer(const CByteBuffer&) = delete;
    CByteBuffer& operator=(const CByteBuffer&) = delete;
    CByteBuffer(CByteBuffer&& other) noexcept;
    CByteBuffer& operator=(CByteBuffer&& other) noexcept;

    // Called after SetData, FromHexText or LoadFile has replaced the contents.
    virtual void OnDataChanged() {}

    const uint8_t* data() const { return data_.get(); }
    uint8_t* data() { return data_.get(); }
    int32_t length() const { return length_; }

    // Copies `count` bytes. With no source or a count of 0 or less nothing changes and no hook
    // runs.
    void SetData(const uint8_t* source, int32_t count);

    // Takes over `count` bytes (count 0 or less: none) as the new contents, then runs the hook.
    void Adopt(std::unique_ptr<uint8_t[]> bytes, int32_t count);

    // Hands the contents over and leaves the buffer empty; runs no hook.
    std::unique_ptr<uint8_t[]> Release();

    // Replaces the contents with `count` zero bytes and returns them; runs no hook.
    uint8_t* Allocate(uint32_t count);

    // Reads a regular file from `offset` to its end. Anything but kLoaded leaves the buffer as it
    // was. Folders, FIFOs, devices and files over kMaxFileSize are never read.
    LoadResult LoadFile(const std::string& path, int32_t offset);

    // Replaces the contents with the bytes written in `text` (at most 65,535; later tokens are
    // ignored). A text without tokens leaves the buffer unchanged and runs no hook.
    void FromHexText(std::string_view text);

    // The contents as hex text; empty text for an empty buffer.
    std::string ToHexText() const;

  private:
    std::unique_ptr<uint8_t[]> data_;
    int32_t length_ = 0;
};
