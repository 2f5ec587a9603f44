#pragma once

// An ordered list that owns SysEx message records, and the reader that fills it from a bulk file.

#include <memory>
#include <string>
#include <vector>

#include "sysex/byte_buffer.h"
#include "sysex/sysex_message.h"

class CSysExMessageFactory;

class CSysExMessageList {
  public:
    CSysExMessageList() = default;
    virtual ~CSysExMessageList() = default;
    CSysExMessageList(const CSysExMessageList&) = delete;
    CSysExMessageList& operator=(const CSysExMessageList&) = delete;
    CSysExMessageList(CSysExMessageList&&) = default;
    CSysExMessageList& operator=(CSysExMessageList&&) = default;

    void Clear() { records_.clear(); }
    void Append(std::unique_ptr<CSysExMessage> record) { records_.push_back(std::move(record)); }

    // The first record, in list order, whose address equals `address`, whatever its kind; none
    // when there is no such record. The list keeps ownership.
    CSysExMessage* FindByAddress(int32_t address) const;

    int32_t Count() const { return static_cast<int32_t>(records_.size()); }
    // The caller keeps `position` within 0 .. Count() - 1.
    CSysExMessage& At(int32_t position) const {
        return *records_[static_cast<std::size_t>(position)];
    }

    // Replaces the contents with the records made from the file's bytes after `headerSize`
    // (see ParseMessages). The list is cleared in every case; the result says whether the file
    // could be read at all.
    CByteBuffer::LoadResult LoadFromFile(const std::string& path,
                                         const CSysExMessageFactory& device, int32_t headerSize,
                                         bool keepAll);

    // Cuts the buffer after every F7 and keeps the record made of each piece when it is a bulk
    // dump or parameter change, or every record with `keepAll`. Bytes after the last F7 are
    // dropped.
    void ParseMessages(const CByteBuffer& buffer, const CSysExMessageFactory& device, bool keepAll);

  private:
    std::vector<std::unique_ptr<CSysExMessage>> records_;
};
