#pragma once

// The names of the hidden files that a safe replace writes beside its target.

#include <string>

namespace platform {

// The folder part of a path ("." when it has none); a root ("/", "C:\") keeps its separator.
std::string FolderOf(const std::string& path);

// The file name part of a path.
std::string BaseNameOf(const std::string& path);

// A hidden name in `folder` for a new version of the file `name` written by process `processId`:
// ".<name>.<process>.<random>.<count>.tmp", the name shortened (never inside a UTF-8 character)
// so that the whole stays within 255 bytes. No other writer, in this process or another, picks
// the same name at the same moment.
std::string TemporaryName(const std::string& folder, const std::string& name, long processId);

}  // namespace platform
