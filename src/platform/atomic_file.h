#pragma once

// Replacing a file safely: the new bytes go to a file of their own in the target's folder, which
// takes the target's name only when every byte has been written. A failure at any point, or a
// process killed on the way, leaves the old target as it was.
//
// A new target is written as an unnamed file that is linked under the target's name at the end
// (on Windows a hidden temporary file moved to the name), so nothing but the complete file ever
// appears. An existing target is replaced by a hidden temporary file renamed over it; its name
// starts with the target's and stays within the file system's limit of 255 bytes whatever the
// target's name.
//
// A replacement is flushed to the disk before it takes the target's name, and the folder after
// it, so that a crash of the machine, too, leaves the old file or the whole new one. A new file,
// which risks no old data, is not flushed: writing many new files stays as fast as the file
// system's cache allows.
//
// Where no new file can be made beside a target that exists and may be written (a folder the
// user may not write), the target is rewritten in place at Commit from the bytes kept until then:
// safe against every failure but a crash during that last write.

#include <cstddef>
#include <string>
#include <system_error>
#include <vector>

namespace platform {

// When the target is looked at.
enum class TargetCheck {
    kAtOpen,    // Open refuses a target that is no regular file
    kAtCommit,  // Open only makes the new file, without looking the target's name up; Commit
                // finds out what stands there. Each lookup of a new name in a folder waits for
                // the other threads adding files to it, so writers of many files save one.
};

// What Commit does with a file already at the target.
enum class ExistingTarget {
    kReplace,
    kKeep,  // Commit fails with std::errc::file_exists and the new file waits: Commit again
};

class AtomicFileWriter {
  public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();  // discards an uncommitted file
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the new file beside `targetPath`. False when it cannot be created (no such folder,
    // no permission, an empty path) or, checked at Open, when the path names something other
    // than a regular file (a folder, a device, a FIFO). A symbolic link is followed, so the file
    // it names is replaced; an existing file's permissions carry over to its replacement.
    bool Open(const std::string& targetPath, TargetCheck check = TargetCheck::kAtOpen);

    // Appends bytes. False once any write has failed (a full disk, a file-size limit); later
    // writes are then skipped and Commit fails.
    bool Write(const void* bytes, std::size_t count);

    // Puts the new file in the target's place. On any failure (among them a target that is no
    // regular file) the new file is removed, the target is untouched and the result is false.
    // With kKeep and a file at the target, the result is false with std::errc::file_exists,
    // nothing changes and the new file stays ready for another Commit.
    bool Commit(ExistingTarget existing = ExistingTarget::kReplace);

    // Removes the new file without touching the target.
    void Discard();

    // Why the last Open, Write or Commit failed.
    std::error_code error() const { return error_; }

  private:
    bool Fail(std::error_code error);
    bool WriteInPlace();

    bool failed_ = false;
    bool targetExisted_ = false;  // the new file replaces one: flushed to the disk first
    bool inPlace_ = false;        // the target is rewritten in place from inPlaceBytes_
    std::vector<unsigned char> inPlaceBytes_;
    std::error_code error_;
    std::string targetPath_;
    std::string temporaryPath_;  // the hidden temporary file's path, for a replacement
#ifdef _WIN32
    bool OpenTemporary(const std::string& folder, const std::string& name);
    bool WriteToFile(void* file, const void* bytes, std::size_t count);
    bool PlaceTemporary(ExistingTarget existing);

    void* file_ = nullptr;  // the temporary file's HANDLE while it is written
    bool closed_ = false;   // closed by a Commit that kept the target
#else
    bool OpenUnnamed(const std::string& folder);
    bool OpenNamed(const std::string& folder, const std::string& name, bool keepMode,
                   unsigned mode);
    bool LinkUnnamed(ExistingTarget existing);
    bool ReplaceWithUnnamed();
    bool CopyUnnamedTo(const std::string& path);
    bool PlaceNamed(ExistingTarget existing);
    bool CloseNamed();
    bool WriteToDescriptor(const void* bytes, std::size_t count);

    int fd_ = -1;
    bool closed_ = false;   // a named temporary file, closed by a Commit that kept the target
    bool unnamed_ = false;  // an unnamed file waiting to be linked as the target
#endif
};

}  // namespace platform
