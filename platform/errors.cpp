#include "platform/errors.h"

#include <cerrno>
#include <sys/stat.h>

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
    default: return "I/O error " + std::to_string(code);
    }
}

IoError::IoError(int code) : Error(IoErrorMessage(code)), code_(code) {}

static bool ParentFolderExists(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return true;
    const std::string parent = slash == 0 ? "/" : path.substr(0, slash);
    struct stat st {};
    return ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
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
    default: return err;
    }
}

void ThrowIoFromErrno(int err, const std::string& path)
{
    throw IoError(IoCodeFromErrno(err, path));
}

}  // namespace platform
