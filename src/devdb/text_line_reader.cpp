/*
 * Loads a bounded file whole in Open, then lets Next cut it into line pieces from a moving
 * position; after a failed Open, Next finds a size of 0 and returns none.
 */
#include "devdb/text_line_reader.h"

bool TextLineReader::Open(const std::string& path, std::size_t sizeLimit) {
    file_ = platform::ReadFileFrom(path, 0, sizeLimit);
    position_ = 0;
    return file_.status == platform::ReadStatus::kOk;
}

std::optional<std::string> TextLineReader::Next() {
    const auto* const bytes = reinterpret_cast<const char*>(file_.bytes.get());
    const std::size_t size = file_.status == platform::ReadStatus::kOk ? file_.size : 0;
    std::string piece;
    while (piece.size() < kPieceLimit && position_ < size) {
        char c = bytes[position_++];
        // The pair counts as one byte of the piece, so the limit never parts a CR from its LF.
        if (c == '\r' && position_ < size && bytes[position_] == '\n') {
            c = '\n';
            ++position_;
        }
        piece.push_back(c);
        if (c == '\n') {
            break;
        }
    }
    if (piece.empty()) {
        return std::nullopt;
    }
    return piece;
}
