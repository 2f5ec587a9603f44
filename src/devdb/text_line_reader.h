#pragma once

// Reads a file as text in pieces, the way a text-mode stream read into a 512-byte buffer does on
// every platform: a CR right before an LF is dropped, a piece ends after its LF, and a physical
// line longer than kPieceLimit bytes (its LF counted) arrives in pieces of at most that many.

#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

class TextLineReader {
  public:
    static constexpr std::size_t kPieceLimit = 511;

    // Opens the file for reading. False when it cannot be opened or `path` is empty.
    bool Open(const std::string& path);

    // The next piece, LF included when it has one; none at the end of the file (or on a read
    // error).
    std::optional<std::string> Next();

  private:
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, &std::fclose};
};
