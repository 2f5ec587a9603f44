// Test helper: a stand-in for a web browser or mail program that records what it was started
// with. Appends each of its arguments after the first to the file the first names, one a line,
// each between "[" and "]", so that an argument split in two or run together shows.
//   record-arguments <log file> <argument>...

#include <fstream>

int main(int argc, char** argv) {
    if (argc < 2) {
        return 2;
    }
    std::ofstream log(argv[1], std::ios::app | std::ios::binary);
    for (int i = 2; i < argc; ++i) {
        log << '[' << argv[i] << "]\n";
    }
    return log ? 0 : 1;
}
