/*
 * Maps I/O codes to their messages and errno values to I/O codes. ThrowIoFromErrno joins the two:
 * it raises an IoError whose message comes from the code.
 */
#include "platform/errors.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace platform {

std::string IoErrorMessage(int code)
{
    switch (code) {
    case kFileNotFound: return "File not found";
    case kPathNotFound: return "Invalid filename";
    case kTooManyOpenFiles: return "Too many open files";
    case kAccessDenied: return "File access denied";
    case kReadBeyondEof: return "Read beyond end of file";
    case kDiskFull: return "Disk full";
    case kInvalidNumericInput: return "Invalid numeric input";
    // Codes without a message are shown by number: 183 gives "I/O error 183".
    default: return "I/O error " + std::to_string(code);
    }
}

IoError::IoError(int code) : Error(IoErrorMessage(code)), code_(code) {}

static bool ParentFolderExists(const std::string& path)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code error;
    // A bare name such as "pro_crit.msg" has an empty parent and counts as present, so ENOENT
    // gives kFileNotFound. The error_code keeps is_directory from throwing.
    return parent.empty() || std::filesystem::is_directory(parent, error);
}

int IoCodeFromErrno(int err, const std::string& path)
{
    switch (err) {
    case ENOENT: return ParentFolderExists(path) ? kFileNotFound : kPathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG: return kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY: return kAccessDenied;
    case EMFILE:
    case ENFILE: return kTooManyOpenFiles;
    case ENOSPC:
    case EDQUOT: return kDiskFull;
    case EEXIST: return kAlreadyExists;
    // An unmapped errno passes through as the code, and its message becomes "I/O error" followed
    // by that number.
    default: return err;
    }
}

void ThrowIoFromErrno(int err, const std::string& path) { throw IoError(IoCodeFromErrno(err, path)); }

}  // namespace platform
