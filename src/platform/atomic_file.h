#pragma once

// Replacing a file safely: the new bytes go to a file of their own in the target's folder, which
// takes the target's name only when every byte has been written. A failure at any point, or a
// process killed on the way, leaves the old target as it was.
//
// A new target is written as an unnamed file that is linked under the target's name at the end,
// so nothing but the complete file ever appears. An existing target is replaced by a hidden
// temporary file renamed over it; its name starts with the target's and stays within the file
// system's limit of 255 bytes whatever the target's name.

#include <cstddef>
#include <string>
#include <system_error>

namespace platform {

class AtomicFileWriter {
  public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();  // discards an uncommitted file
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the new file beside `targetPath`. False when it cannot be created (no such folder,
    // no permission, an empty path) or when the path names something other than a regular file
    // (a folder, a device, a FIFO). A symbolic link is followed, so the file it names is
    // replaced; an existing file's permissions carry over to its replacement.
    bool Open(const std::string& targetPath);

    // Appends bytes. False once any write has failed (a full disk, a file-size limit); later
    // writes are then skipped and Commit fails.
    bool Write(const void* bytes, std::size_t count);

    // Puts the new file in the target's place. On any failure the new file is removed, the
    // target is untouched and the result is false.
    bool Commit();

    // Removes the new file without touching the target.
    void Discard();

    // Why the last Open, Write or Commit failed.
    std::error_code error() const { return error_; }

  private:
    bool Fail(std::error_code error);
    bool OpenUnnamed(const std::string& folder);
    bool OpenNamed(const std::string& folder, const std::string& name, bool keepMode,
                   unsigned mode);
    bool LinkUnnamed();

    int fd_ = -1;
    bool failed_ = false;
    bool unnamed_ = false;  // an unnamed file waiting to be linked as the target
    std::error_code error_;
    std::string targetPath_;
    std::string temporaryPath_;  // the hidden temporary file's path, for a replacement
};

}  // namespace platform
