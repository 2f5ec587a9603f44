#pragma once

// Replacing a file safely: the new bytes go to a temporary file in the target's folder, which is
// renamed over the target only when every byte has been written and the file closed. A failure
// at any point, or a process killed on the way, leaves the old target as it was. The temporary
// file's name is hidden, starts with the target's name and stays within the file system's limit
// of 255 bytes whatever the target's name.

#include <cstddef>
#include <string>
#include <system_error>

namespace platform {

class AtomicFileWriter {
  public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();  // discards an uncommitted temporary file
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the temporary file beside `targetPath`. False when it cannot be created (no such
    // folder, no permission, an empty path) or when the path names something other than a
    // regular file (a folder, a device, a FIFO). A symbolic link is followed, so the file it
    // names is replaced; an existing file's permissions carry over to its replacement.
    bool Open(const std::string& targetPath);

    // Appends bytes. False once any write has failed (a full disk, a file-size limit); later
    // writes are then skipped and Commit fails.
    bool Write(const void* bytes, std::size_t count);

    // Closes the temporary file and renames it over the target. On any failure the temporary
    // file is removed, the target is untouched and the result is false.
    bool Commit();

    // Removes the temporary file without touching the target.
    void Discard();

    // The temporary file's path while one is open, for diagnostics and tests.
    const std::string& temporaryPath() const { return temporaryPath_; }

    // Why the last Open, Write or Commit failed.
    std::error_code error() const { return error_; }

  private:
    bool Fail(std::error_code error);

    int fd_ = -1;
    bool failed_ = false;
    std::error_code error_;
    std::string targetPath_;
    std::string temporaryPath_;
};

}  // namespace platform
