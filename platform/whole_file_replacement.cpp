#include "platform/whole_file_replacement.h"

#include "platform/errors.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

// Calls `get(buffer, size)` until the buffer holds all it gives (extended attribute lists and
// values); false with errno set when it fails.
bool ReadSized(const std::function<ssize_t(char*, size_t)>& get, std::string& bytes)
{
    for (;;) {
        const ssize_t size = get(nullptr, 0);
        if (size < 0)
            return false;
        bytes.resize(size_t(size));
        const ssize_t got = get(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(size_t(got));
            return true;
        }
        if (errno != ERANGE)  // it grew meanwhile: ask again
            return false;
    }
}

// Attribute names from a NUL-separated list; none where the file system keeps no attributes.
bool AttributeNames(const std::function<ssize_t(char*, size_t)>& list, std::set<std::string>& names)
{
    std::string bytes;
    if (!ReadSized(list, bytes))
        return errno == ENOTSUP;
    for (size_t start = 0; start < bytes.size();) {
        const size_t end = bytes.find('\0', start);
        names.insert(bytes.substr(start, end - start));
        start = end == std::string::npos ? bytes.size() : end + 1;
    }
    return true;
}

// Gives the file `fd` exactly the extended attributes of the file at `path` (the ACL is one of
// them); false when one of them cannot be read, set or removed.
bool CopyAttributes(const std::string& path, int fd)
{
    std::set<std::string> oldNames, newNames;
    if (!AttributeNames([&](char* b, size_t n) { return ::llistxattr(path.c_str(), b, n); }, oldNames) ||
        !AttributeNames([&](char* b, size_t n) { return ::flistxattr(fd, b, n); }, newNames))
        return false;
    bool alike = true;
    for (const std::string& name : newNames) {
        // An ACL inherited from the folder, say.
        if (!oldNames.contains(name) && ::fremovexattr(fd, name.c_str()) != 0 && errno != ENODATA)
            alike = false;
    }
    for (const std::string& name : oldNames) {
        std::string value;
        if (!ReadSized([&](char* b, size_t n) { return ::lgetxattr(path.c_str(), name.c_str(), b, n); }, value)) {
            if (errno != ENODATA)  // removed meanwhile
                alike = false;
        } else if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0) {
            alike = false;
        }
    }
    return alike;
}

// A name for the unnamed file beside the target: hidden, the target's name and six characters.
std::string ScratchName(const fs::path& target, const std::string& suffix)
{
    return (target.parent_path() / ("." + target.filename().native() + "." + suffix)).native();
}

std::string RandomSuffix()
{
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof kChars - 2);
    std::string suffix(6, ' ');
    for (char& c : suffix)
        c = kChars[pick(random)];
    return suffix;
}

void SyncFolderOf(const std::string& path)
{
    // The rename reaches the disk with the folder; a folder that cannot be synced is no error.
    const fs::path folder = fs::path(path).parent_path();
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace

WholeFileReplacement::WholeFileReplacement(const std::string& path, ReadOnly readOnly) : target_(path)
{
    if (path.empty())
        throw IoError(kInvalidHandle);
    // Permission bits of a file made anew: what a create gives.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode_t mode = 0666 & ~mask;
    struct stat old {};
    // A file of its own under the name, not a link to one.
    const bool ownFile = ::lstat(path.c_str(), &old) == 0 && !S_ISLNK(old.st_mode);
    if (ownFile) {
        const bool readOnlyFile = (old.st_mode & kWriteBits) == 0;
        if (!S_ISREG(old.st_mode) || (readOnlyFile && readOnly == ReadOnly::Refused))
            throw IoError(kAccessDenied);
        // The running user's own right to write the file decides, as an open for writing would;
        // a read-only file that is replaced is the owner's to make writable.
        if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 &&
            !(readOnlyFile && errno == EACCES && ::geteuid() == old.st_uid))
            throw IoError(kAccessDenied);
        mode = old.st_mode & 0777;
        if (readOnly == ReadOnly::Replaced)
            mode |= S_IWUSR;
    }

    const fs::path target(path);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // No unnamed files here: a named scratch file, made exclusively, never through a link.
        std::string scratch = ScratchName(target, "XXXXXX");
        fd = ::mkostemp(scratch.data(), O_CLOEXEC);
        if (fd >= 0)
            scratch_ = std::move(scratch);
    }
    if (fd < 0) {
        const int err = errno;
        // A folder that takes no new file: the old file itself is written.
        if (ownFile && old.st_nlink == 1 && (err == EACCES || err == EPERM)) {
            OpenInPlace(old);
            return;
        }
        ThrowIoFromErrno(err, path);
    }
    file_ = ByteFile(fd, path);
    pending_ = true;
    if (!ownFile) {
        if (::fchmod(fd, mode) != 0) {
            const int err = errno;
            Drop();
            ThrowIoFromErrno(err, path);
        }
        return;
    }
    // A hard link is replaced by a new file of its own whatever it keeps: the other names of the
    // old file are never written.
    if (MakeAlike(old, mode) || old.st_nlink > 1)
        return;
    Drop();
    OpenInPlace(old);
}

bool WholeFileReplacement::MakeAlike(const struct stat& old, mode_t mode)
{
    struct stat made {};
    if (::fstat(file_.fd_, &made) != 0)
        return false;
    bool alike = true;
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) && ::fchown(file_.fd_, old.st_uid, old.st_gid) != 0)
        alike = false;
    // The attributes first: an ACL written sets permission bits of its own, which the mode then
    // settles.
    alike = CopyAttributes(target_, file_.fd_) && alike;
    return ::fchmod(file_.fd_, mode) == 0 && alike;
}

void WholeFileReplacement::OpenInPlace(const struct stat& old)
{
    pending_ = false;
    scratch_.clear();
    inPlace_ = true;
    if ((old.st_mode & kWriteBits) == 0) {
        // A read-only file that is replaced is made writable first, and read-only again should
        // nothing have been written.
        if (::chmod(target_.c_str(), (old.st_mode & 07777) | S_IWUSR) != 0)
            ThrowIoFromErrno(errno, target_);
        restoreMode_ = old.st_mode & 07777;
        restore_ = true;
    }
    try {
        file_ = ByteFile::OpenReadWrite(target_);
    } catch (...) {
        Drop();
        throw;
    }
}

WholeFileReplacement::WholeFileReplacement(WholeFileReplacement&& other) noexcept
    : file_(std::move(other.file_)), target_(std::move(other.target_)), scratch_(std::exchange(other.scratch_, {})),
      inPlace_(other.inPlace_), pending_(std::exchange(other.pending_, false)), restoreMode_(other.restoreMode_),
      restore_(std::exchange(other.restore_, false))
{
}

WholeFileReplacement::~WholeFileReplacement() { Drop(); }

void WholeFileReplacement::Drop() noexcept
{
    file_ = ByteFile();  // an unnamed file goes with its descriptor
    if (pending_ && !scratch_.empty())
        ::unlink(scratch_.c_str());
    pending_ = false;
    scratch_.clear();
    if (restore_)
        ::chmod(target_.c_str(), restoreMode_);
    restore_ = false;
}

void WholeFileReplacement::Reserve(int64_t size)
{
    if (!inPlace_)
        return;
    const int fd = file_.fd_;
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        ThrowIoFromErrno(errno, target_);
    if (size > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0) {
        const int err = errno;
        if (err != EOPNOTSUPP && err != ENOSYS) {
            ::ftruncate(fd, st.st_size);  // gives back what was reserved past the end
            ThrowIoFromErrno(err, target_);
        }
        // Nothing can be reserved here: the old file is emptied and written, and a full disk
        // leaves it incomplete.
        if (::ftruncate(fd, 0) != 0)
            ThrowIoFromErrno(errno, target_);
    }
    restore_ = false;  // the old contents are written over from here on
}

void WholeFileReplacement::Commit()
{
    const int fd = file_.fd_;
    if (inPlace_) {
        restore_ = false;
        const off_t end = ::lseek(fd, 0, SEEK_CUR);
        if (end < 0 || ::ftruncate(fd, end) != 0 || ::fsync(fd) != 0)
            ThrowIoFromErrno(errno, target_);
        file_.Close();
        return;
    }
    if (::fsync(fd) != 0)
        ThrowIoFromErrno(errno, target_);
    const fs::path target(target_);
    for (int attempt = 0; scratch_.empty(); ++attempt) {
        // The unnamed file gets a name beside the target only now that it is complete.
        std::string name = ScratchName(target, RandomSuffix());
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
            (errno == ENOENT && ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)) {
            scratch_ = std::move(name);
        } else if (errno != EEXIST || attempt == 100) {
            ThrowIoFromErrno(errno, target_);
        }
    }
    file_.Close();
    if (::rename(scratch_.c_str(), target_.c_str()) != 0)
        ThrowIoFromErrno(errno, target_);
    pending_ = false;
    scratch_.clear();
    SyncFolderOf(target_);
}

}  // namespace platform
