#pragma once

// Reads a file as text in pieces, the way a text-mode stream read into a 512-byte buffer does on
// every platform: a CR right before an LF is dropped, a piece ends after its LF, and a physical
// line longer than kPieceLimit bytes (its LF counted) arrives in pieces of at most that many.
// Only a regular file of bounded size is read, whole, before the first piece.

#include <cstddef>
#include <optional>
#include <string>

#include "platform/files.h"

class TextLineReader {
  public:
    static constexpr std::size_t kPieceLimit = 511;

    // Reads the file. False when `path` is empty, names no regular file (a folder, FIFO or
    // device is never opened), the file is larger than `sizeLimit` bytes or cannot be read.
    bool Open(const std::string& path, std::size_t sizeLimit);

    // The next piece, LF included when it has one; none at the end of the file.
    std::optional<std::string> Next();

  private:
    platform::FileBytes file_;
    std::size_t position_ = 0;
};
