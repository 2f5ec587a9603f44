#pragma once

// An ordered list of SysEx message records, and the reader that fills it from a bulk file. The
// list owns the bytes of its records; each record is a 16-byte view of them, so that a bank of
// many short messages costs little more than its bytes.

#include <memory>
#include <string>
#include <vector>

#include "sysex/byte_buffer.h"
#include "sysex/sysex_message.h"
#include "sysex/sysex_message_view.h"

class CSysExMessageFactory;

class CSysExMessageList {
  public:
    CSysExMessageList() = default;
    virtual ~CSysExMessageList() = default;
    CSysExMessageList(const CSysExMessageList&) = delete;
    CSysExMessageList& operator=(const CSysExMessageList&) = delete;
    CSysExMessageList(CSysExMessageList&&) = default;
    CSysExMessageList& operator=(CSysExMessageList&&) = default;

    // Drops every record and the bytes they view.
    void Clear();
    // Adds the record at the end; the list keeps it, and views its bytes.
    void Append(std::unique_ptr<CSysExMessage> record);

    // The first record, in list order, whose address equals `address`, whatever its kind; none
    // when there is no such record. The list keeps ownership.
    const SysExMessageView* FindByAddress(int32_t address) const;

    int32_t Count() const { return count_; }
    // The caller keeps `position` within 0 .. Count() - 1. The record stays where it is until
    // the list is cleared or destroyed.
    const SysExMessageView& At(int32_t position) const {
        return chunks_[static_cast<std::size_t>(position) / kChunkSize]
                      [static_cast<std::size_t>(position) % kChunkSize];
    }

    // Replaces the contents with the records made from the file's bytes after `headerSize`
    // (see ParseMessages). The list is cleared in every case; the result says whether the file
    // could be read at all.
    CByteBuffer::LoadResult LoadFromFile(const std::string& path,
                                         const CSysExMessageFactory& device, int32_t headerSize,
                                         bool keepAll);

    // Cuts the buffer after every F7 and keeps the record the device makes of each piece when it
    // is a bulk dump or parameter change, or every record with `keepAll`. Bytes after the last F7
    // are dropped. The list copies the kept pieces.
    void ParseMessages(const CByteBuffer& buffer, const CSysExMessageFactory& device, bool keepAll);
    // The same, taking over the buffer's bytes instead of copying them when most of them are
    // kept; the buffer is left empty.
    void ParseMessages(CByteBuffer&& buffer, const CSysExMessageFactory& device, bool keepAll);

  private:
    // Records are kept in chunks of this many, so that they never move as the list grows and
    // growing never holds two copies of them.
    static constexpr std::size_t kChunkSize = 4096;

    void Push(const SysExMessageView& record);
    // Appends the records of the pieces in the `length` bytes at `bytes`, viewing those bytes;
    // returns how many bytes the kept pieces hold.
    int64_t AppendPieces(const uint8_t* bytes, int32_t length, const CSysExMessageFactory& device,
                         bool keepAll);
    // Gives the records the list's own copy of their bytes, `keptBytes` in all.
    void CopyPieces(int64_t keptBytes);

    std::vector<std::unique_ptr<SysExMessageView[]>> chunks_;
    int32_t count_ = 0;
    std::unique_ptr<uint8_t[]> parsedBytes_;
    std::vector<std::unique_ptr<CSysExMessage>> appended_;
};
