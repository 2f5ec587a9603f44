#include "devdb/text_line_reader.h"

bool TextLineReader::Open(const std::string& path) {
    file_.reset(path.empty() ? nullptr : std::fopen(path.c_str(), "rb"));
    return file_ != nullptr;
}

std::optional<std::string> TextLineReader::Next() {
    if (!file_) {
        return std::nullopt;
    }
    std::string piece;
    while (piece.size() < kPieceLimit) {
        int c = std::getc(file_.get());
        if (c == EOF) {
            break;
        }
        if (c == '\r') {
            const int following = std::getc(file_.get());
            if (following == '\n') {
                c = '\n';
            } else if (following != EOF) {
                std::ungetc(following, file_.get());
            }
        }
        piece.push_back(static_cast<char>(c));
        if (c == '\n') {
            break;
        }
    }
    if (piece.empty()) {
        return std::nullopt;
    }
    return piece;
}
