#include <windows.h>

#include "platform/atomic_file.h"
#include "platform/descriptor_io.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/temporary_name.h"
#include "platform/wide_text_win32.h"

namespace platform {

namespace {

// What stands at a target: whether it exists, and why it cannot be replaced (a folder, a device),
// if so.
struct TargetState {
    bool exists = false;
    std::error_code refusal;
};

TargetState LookAtTarget(const std::string& path) {
    TargetState state;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // A device name (NUL, CON) may have no attributes but opens all the same.
        const HANDLE device =
            CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (device != INVALID_HANDLE_VALUE) {
            CloseHandle(device);
            state.exists = true;
            state.refusal = make_error_code(FileError::kNotRegularFile);
        }
        return state;
    }
    state.exists = true;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        state.refusal = std::make_error_code(std::errc::is_a_directory);
        return state;
    }
    // Only a file on a disk is ever replaced: never a device, a pipe or a console.
    const HANDLE file =
        CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        if (GetFileType(file) != FILE_TYPE_DISK) {
            state.refusal = make_error_code(FileError::kNotRegularFile);
        }
        CloseHandle(file);
    }
    return state;
}

// True when the user may write the file itself.
bool MayWrite(const std::string& path) {
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(file);
    return true;
}

}  // namespace

AtomicFileWriter::~AtomicFileWriter() {
    Discard();
}

bool AtomicFileWriter::Fail(std::error_code error) {
    error_ = error;
    return false;
}

bool AtomicFileWriter::Open(const std::string& targetPath, TargetCheck check) {
    Discard();
    error_.clear();
    if (targetPath.empty()) {
        return Fail(std::make_error_code(std::errc::no_such_file_or_directory));
    }
    if (IsPathSeparator(targetPath.back())) {
        return Fail(std::make_error_code(std::errc::is_a_directory));
    }
    targetPath_ = targetPath;
    targetExisted_ = false;
    if (check == TargetCheck::kAtOpen) {
        const TargetState target = LookAtTarget(targetPath);
        if (target.refusal) {
            return Fail(target.refusal);
        }
        targetExisted_ = target.exists;
    }
    if (OpenTemporary(FolderOf(targetPath), BaseNameOf(targetPath))) {
        return true;
    }
    // A file the user may write in a folder the user may not: it is rewritten in place, from
    // bytes kept in memory until Commit, since no new file can stand beside it.
    if (error_ == std::errc::permission_denied && PathExists(targetPath) && MayWrite(targetPath)) {
        const TargetState target = LookAtTarget(targetPath);
        if (target.refusal) {
            return Fail(target.refusal);
        }
        error_.clear();
        targetExisted_ = true;
        inPlace_ = true;
        return true;
    }
    return false;
}

// The hidden temporary file beside the target, never one that exists already.
bool AtomicFileWriter::OpenTemporary(const std::string& folder, const std::string& name) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string candidate =
            TemporaryName(folder, name, static_cast<long>(GetCurrentProcessId()));
        const HANDLE file = CreateFileA(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            file_ = file;
            temporaryPath_ = std::move(candidate);
            return true;
        }
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) {
            break;
        }
    }
    return Fail(LastSystemError());
}

bool AtomicFileWriter::Write(const void* bytes, std::size_t count) {
    if (inPlace_) {
        const auto* first = static_cast<const unsigned char*>(bytes);
        inPlaceBytes_.insert(inPlaceBytes_.end(), first, first + count);
        return true;
    }
    if (file_ == nullptr || failed_) {
        return false;
    }
    if (!WriteToFile(file_, bytes, count)) {
        failed_ = true;
        return false;
    }
    return true;
}

bool AtomicFileWriter::WriteToFile(void* file, const void* bytes, std::size_t count) {
    const std::error_code error = WriteAllBytes(file, bytes, count);
    return !error || Fail(error);
}

// Rewrites the target itself with the bytes kept in memory, flushed to the disk.
bool AtomicFileWriter::WriteInPlace() {
    const HANDLE file = CreateFileA(targetPath_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return Fail(LastSystemError());
    }
    const bool written = WriteToFile(file, inPlaceBytes_.data(), inPlaceBytes_.size()) &&
                         (FlushFileBuffers(file) || Fail(LastSystemError()));
    const bool closed = CloseHandle(file);
    return written && (closed || Fail(LastSystemError()));
}

// Moves the closed temporary file to the target's name, as the whole file or not at all: over a
// file there with kReplace, or only where none is with kKeep. A replaced file's attributes (read
// only, archive, hidden) carry over to its replacement; the temporary file's own hidden attribute
// does not.
bool AtomicFileWriter::PlaceTemporary(ExistingTarget existing) {
    const TargetState target = LookAtTarget(targetPath_);
    if (target.refusal) {
        return Fail(target.refusal);
    }
    if (target.exists && existing == ExistingTarget::kKeep) {
        return Fail(std::make_error_code(std::errc::file_exists));
    }
    // Full paths: a bare file name or a path from the drive's root is not taken everywhere.
    const std::wstring from = WideFromUtf8(AbsolutePath(temporaryPath_));
    const std::wstring to = WideFromUtf8(AbsolutePath(targetPath_));
    constexpr DWORD kCarried = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                               FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                               FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD old = target.exists ? GetFileAttributesW(to.c_str()) : INVALID_FILE_ATTRIBUTES;
    const DWORD carried = old != INVALID_FILE_ATTRIBUTES ? old & kCarried : 0;
    SetFileAttributesW(from.c_str(), carried != 0 ? carried : FILE_ATTRIBUTE_NORMAL);
    const DWORD replace = existing == ExistingTarget::kReplace ? MOVEFILE_REPLACE_EXISTING : 0;
    if (MoveFileExW(from.c_str(), to.c_str(), replace | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) {
        return Fail(std::make_error_code(std::errc::file_exists));
    }
    return Fail(LastSystemError());
}

bool AtomicFileWriter::Commit(ExistingTarget existing) {
    if (inPlace_) {
        if (existing == ExistingTarget::kKeep) {
            return Fail(std::make_error_code(std::errc::file_exists));  // waits, as below
        }
        const bool placed = WriteInPlace();
        inPlace_ = false;
        inPlaceBytes_.clear();
        return placed;
    }
    if (file_ == nullptr && !closed_) {
        return Fail(std::make_error_code(std::errc::bad_file_descriptor));
    }
    bool placed = false;
    if (!failed_ && !closed_) {
        // A replacement reaches the disk before it takes the target's name; a new file, which
        // risks no old data, is not flushed.
        const bool replaces = targetExisted_ || PathExists(targetPath_);
        const bool flushed = !replaces || FlushFileBuffers(file_) || Fail(LastSystemError());
        const bool closedNow = CloseHandle(file_) || Fail(LastSystemError());
        file_ = nullptr;
        closed_ = flushed && closedNow;
    }
    if (closed_) {
        placed = PlaceTemporary(existing);
        if (!placed && error_ == std::errc::file_exists && existing == ExistingTarget::kKeep) {
            return false;  // kept: the new file waits for another Commit
        }
    }
    if (placed) {
        temporaryPath_.clear();  // it is the target now
    }
    Discard();
    return placed;
}

void AtomicFileWriter::Discard() {
    if (file_ != nullptr) {
        CloseHandle(file_);
        file_ = nullptr;
    }
    closed_ = false;
    targetExisted_ = false;
    inPlace_ = false;
    inPlaceBytes_.clear();
    if (!temporaryPath_.empty()) {
        DeleteFileA(temporaryPath_.c_str());  // gone already when it took the target's name
        temporaryPath_.clear();
    }
    failed_ = false;
}

}  // namespace platform
