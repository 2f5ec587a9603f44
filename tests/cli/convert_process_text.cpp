/*
 * Quotes text for a POSIX shell and reads whole files back as bytes.
 */
#include <fstream>
#include <sstream>

#include "convert_process.h"

namespace convert_process {

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        // Closes, escapes and reopens: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace convert_process
