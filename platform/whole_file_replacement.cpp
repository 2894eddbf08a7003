#include "platform/whole_file_replacement.h"

#include "platform/errors.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <set>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

void Between(std::string_view moment)
{
    if (const auto& between = TheReplacementSeam().between)
        between(moment);
}

std::string FdPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

[[noreturn]] void ThrowChanged(const std::string& path)
{
    throw Error("\"" + path + "\" was changed by another program: nothing was written");
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Calls `get(buffer, size)` until the buffer holds all it gives (extended attribute lists and
// values); false with errno set when it fails.
template <class Get>
bool ReadSized(const Get& get, std::string& bytes)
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

// The names of the file's extended attributes; none where the file system keeps none.
bool AttributeNames(int fd, std::set<std::string>& names)
{
    std::string bytes;
    if (!ReadSized([&](char* b, size_t n) { return ::flistxattr(fd, b, n); }, bytes))
        return errno == ENOTSUP;
    for (size_t start = 0; start < bytes.size();) {
        const size_t end = bytes.find('\0', start);
        names.insert(bytes.substr(start, end - start));
        start = end == std::string::npos ? bytes.size() : end + 1;
    }
    return true;
}

// Gives the file `to` exactly the extended attributes of the file `from` (the ACL is one of
// them); false when one of them cannot be read, set or removed.
bool CopyAttributes(int from, int to)
{
    std::set<std::string> oldNames, newNames;
    if (!AttributeNames(from, oldNames) || !AttributeNames(to, newNames))
        return false;
    bool alike = true;
    for (const std::string& name : newNames) {
        // An ACL inherited from the folder, say.
        if (!oldNames.contains(name) && ::fremovexattr(to, name.c_str()) != 0 && errno != ENODATA)
            alike = false;
    }
    for (const std::string& name : oldNames) {
        std::string value;
        if (!ReadSized([&](char* b, size_t n) { return ::fgetxattr(from, name.c_str(), b, n); }, value)) {
            if (errno != ENODATA)  // removed meanwhile
                alike = false;
        } else if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) {
            alike = false;
        }
    }
    return alike;
}

// 0, or the errno of the running user's own right to write the open file.
int WriteRight(int fd)
{
    if (::faccessat(fd, "", W_OK, AT_EACCESS | AT_EMPTY_PATH) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A kernel that checks no descriptor: the same file through its link in /proc.
    return ::faccessat(AT_FDCWD, FdPath(fd).c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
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

// Calls `make(name)` with hidden names `.<base>.` and six random characters until it does not
// fail with EEXIST; the name made, or empty with errno set.
template <class Make>
std::string MakeUnderFreshName(const std::string& base, const Make& make)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = "." + base + "." + RandomSuffix();
        if (make(name))
            return name;
        if (errno != EEXIST)
            return {};
    }
    return {};
}

// A new file in the folder: unnamed where the file system allows it, else under a hidden scratch
// name (given in `scratch`), made exclusively and never through a link. -1 with errno set.
int CreateNewFile(int folder, const std::string& base, std::string& scratch)
{
    if (!TheReplacementSeam().noUnnamedFiles) {
        const int fd = ::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
            return fd;
    }
    int fd = -1;
    scratch = MakeUnderFreshName(base, [&](const std::string& name) {
        fd = ::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        return fd >= 0;
    });
    return fd;
}

// File systems that write every block anew, also one written over: a write in place needs room
// for all of it, whatever was reserved.
bool CopiesOnWrite(int fd)
{
    static constexpr uint32_t kCopyOnWrite[] = {
        0x9123683E,  // btrfs
        0x2FC12FC1,  // zfs
        0xCA451A4E,  // bcachefs
        0xF2F52010,  // f2fs
        0x3434,      // nilfs2
    };
    struct statfs info {};
    return ::fstatfs(fd, &info) == 0 &&
           std::ranges::find(kCopyOnWrite, uint32_t(info.f_type)) != std::end(kCopyOnWrite);
}

// Makes sure that `size` bytes can be written over the file `fd` from its start: reserved where
// the file system holds a reservation for a write over a file, else found free. "Disk full" when
// they cannot; the file is left as it was.
void EnsureRoom(int fd, int64_t size, const std::string& path)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        ThrowIoFromErrno(errno, path);
    const bool copyOnWrite = CopiesOnWrite(fd);
    if (!copyOnWrite) {
        if (size == 0 || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0)
            return;
        const int err = errno;
        if (err != EOPNOTSUPP && err != ENOSYS) {
            ::ftruncate(fd, st.st_size);  // gives back what was reserved past the end
            ThrowIoFromErrno(err, path);
        }
    }
    // Nothing reserved: the free space must hold the blocks the write adds (every block it writes,
    // where blocks are written anew), and a margin for the file system's own blocks.
    struct statvfs disk {};
    if (::fstatvfs(fd, &disk) != 0 || disk.f_frsize == 0)
        return;  // nothing known: written as it comes
    const auto block = int64_t(disk.f_frsize);
    int64_t added = (size + block - 1) / block * block;
    if (!copyOnWrite)
        added -= int64_t(st.st_blocks) * 512;
    const auto free = int64_t(disk.f_bavail) * block;
    if (added > 0 && added + added / 64 + 16 * block > free)
        throw IoError(kDiskFull);
}

// Writes the first `size` bytes of the file `from` over the file `to`, from the start of each.
void CopyOver(ByteFile& from, int to, int64_t size, const std::string& path)
{
    static constexpr size_t kChunk = 1 << 16;
    const auto chunk = std::make_unique_for_overwrite<char[]>(kChunk);
    from.Seek(0);
    for (int64_t done = 0; done < size;) {
        const size_t got = from.ReadSome(chunk.get(), size_t(std::min<int64_t>(kChunk, size - done)));
        if (got == 0)
            ThrowIoFromErrno(EIO, path);
        WriteFully(to, chunk.get(), got, path);
        done += int64_t(got);
    }
}

// The file's mode with its read-only attribute: no write bits.
void MakeReadOnly(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) == 0)
        ::fchmod(fd, st.st_mode & 07777 & ~kWriteBits);  // a failure is ignored, as the attribute rule does
}

}  // namespace

ReplacementSeam& TheReplacementSeam()
{
    static ReplacementSeam seam;
    return seam;
}

WholeFileReplacement::WholeFileReplacement(const std::string& path, ReadOnly readOnly) : target_(path)
{
    if (path.empty())
        throw IoError(kInvalidHandle);
    try {
        const fs::path target(path);
        name_ = target.filename().native();
        if (name_.empty() || name_ == "." || name_ == "..")
            throw IoError(kAccessDenied);  // a folder
        const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
        folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder_ < 0 && errno == EACCES)  // a folder that may be entered but not listed
            folder_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folder_ < 0)
            ThrowIoFromErrno(errno, path);

        // Permission bits of a file made anew: what a create gives.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode_ = 0666 & ~mask;
        if (::fstatat(folder_, name_.c_str(), &oldStat_, AT_SYMLINK_NOFOLLOW) == 0)
            old_ = S_ISLNK(oldStat_.st_mode) ? Old::Link : Old::File;
        else if (errno != ENOENT)
            ThrowIoFromErrno(errno, path);
        Between("looked");
        if (old_ == Old::File) {
            // Only a regular file is opened: a FIFO or a device is never opened at all.
            if (!S_ISREG(oldStat_.st_mode))
                throw IoError(kAccessDenied);
            constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
            oldFd_ = ::openat(folder_, name_.c_str(), O_RDONLY | kFlags);
            if (oldFd_ < 0 && errno == EACCES)  // a file that may be written but not read
                oldFd_ = ::openat(folder_, name_.c_str(), O_WRONLY | kFlags);
            struct stat opened {};
            if (oldFd_ < 0 && errno != ELOOP && errno != ENOENT)
                ThrowIoFromErrno(errno, path);
            if (oldFd_ < 0 || ::fstat(oldFd_, &opened) != 0 || !SameFile(opened, oldStat_))
                ThrowChanged(path);
            oldStat_ = opened;
            Between("opened");
            const bool readOnlyFile = (oldStat_.st_mode & kWriteBits) == 0;
            if (readOnlyFile && readOnly == ReadOnly::Refused)
                throw IoError(kAccessDenied);
            // The running user's own right to write the file decides, as an open for writing would;
            // a read-only file that is replaced is the owner's to make writable.
            const int right = WriteRight(oldFd_);
            if (right != 0 && !(readOnlyFile && right == EACCES && ::geteuid() == oldStat_.st_uid))
                throw IoError(kAccessDenied);
            mode_ = oldStat_.st_mode & 0777;
        }
        if (readOnly == ReadOnly::Replaced) {
            mode_ &= ~kWriteBits;
            readOnlyAfter_ = true;
        }

        const int fd = CreateNewFile(folder_, name_, scratch_);
        if (fd < 0) {
            const int err = errno;
            // A folder that takes no new file: the old file itself is written. Never a hard link:
            // its other names would be written too.
            if (old_ == Old::File && oldStat_.st_nlink == 1 && (err == EACCES || err == EPERM)) {
                TakeInPlace();
                return;
            }
            ThrowIoFromErrno(err, path);
        }
        file_ = ByteFile(fd, path);
        pending_ = true;
        if (old_ != Old::File) {
            // A file system that keeps no permission bits leaves the new file as it makes it.
            ::fchmod(fd, mode_);
            Between("made");
            return;
        }
        // A hard link is replaced by a new file of its own whatever it keeps: the other names of the
        // old file are never written.
        if (!MakeAlike(mode_) && oldStat_.st_nlink == 1) {
            DropNewFile();
            TakeInPlace();
            return;
        }
        Between("made");
    } catch (...) {
        Drop();
        throw;
    }
}

bool WholeFileReplacement::MakeAlike(mode_t mode)
{
    struct stat made {};
    if (::fstat(file_.fd_, &made) != 0)
        return false;
    bool alike = true;
    if ((made.st_uid != oldStat_.st_uid || made.st_gid != oldStat_.st_gid) &&
        ::fchown(file_.fd_, oldStat_.st_uid, oldStat_.st_gid) != 0)
        alike = false;
    // The attributes first: an ACL written sets permission bits of its own, which the mode then
    // settles.
    alike = CopyAttributes(oldFd_, file_.fd_) && alike;
    // A file system that keeps no permission bits (FAT through FUSE, say) has none to keep.
    return (::fchmod(file_.fd_, mode) == 0 || errno == ENOSYS || errno == EOPNOTSUPP) && alike;
}

void WholeFileReplacement::TakeInPlace()
{
    inPlace_ = true;
    std::error_code error;
    fs::path temp = fs::temp_directory_path(error);
    if (error)
        temp = "/tmp";
    const int folder = ::open(temp.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        ThrowIoFromErrno(errno, target_);
    std::string scratch;
    const int fd = CreateNewFile(folder, name_, scratch);
    const int err = errno;
    if (!scratch.empty())
        ::unlinkat(folder, scratch.c_str(), 0);  // unnamed from the start
    ::close(folder);
    if (fd < 0)
        ThrowIoFromErrno(err, target_);
    file_ = ByteFile(fd, target_);
    Between("made");
}

WholeFileReplacement::WholeFileReplacement(WholeFileReplacement&& other) noexcept
    : file_(std::move(other.file_)), target_(std::move(other.target_)), name_(std::move(other.name_)),
      folder_(std::exchange(other.folder_, -1)), oldFd_(std::exchange(other.oldFd_, -1)), old_(other.old_),
      oldStat_(other.oldStat_), mode_(other.mode_), readOnlyAfter_(other.readOnlyAfter_),
      scratch_(std::exchange(other.scratch_, {})), inPlace_(other.inPlace_),
      pending_(std::exchange(other.pending_, false))
{
}

WholeFileReplacement::~WholeFileReplacement() { Drop(); }

void WholeFileReplacement::DropNewFile() noexcept
{
    file_ = ByteFile();  // an unnamed file goes with its descriptor
    if (pending_ && !scratch_.empty())
        ::unlinkat(folder_, scratch_.c_str(), 0);
    pending_ = false;
    scratch_.clear();
}

void WholeFileReplacement::Drop() noexcept
{
    DropNewFile();
    for (int* fd : {&oldFd_, &folder_}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

bool WholeFileReplacement::Replaces(const ByteFile& file) const
{
    struct stat other {};
    struct stat mine {};
    if (::fstat(file.fd_, &other) != 0)
        return false;
    if (old_ == Old::File)
        return SameFile(oldStat_, other);
    // What a link leads to is never written; it is looked up only to be refused.
    return old_ == Old::Link && ::fstatat(folder_, name_.c_str(), &mine, 0) == 0 && SameFile(mine, other);
}

void WholeFileReplacement::RequireUnchanged() const
{
    struct stat now {};
    const bool there = ::fstatat(folder_, name_.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0;
    if (!there && errno != ENOENT)
        ThrowIoFromErrno(errno, target_);
    if (old_ == Old::None ? there : !there || !SameFile(now, oldStat_))
        ThrowChanged(target_);
}

void WholeFileReplacement::Commit()
{
    if (inPlace_)
        CommitInPlace();
    else
        CommitSwapped();
}

void WholeFileReplacement::CommitSwapped()
{
    const int fd = file_.fd_;
    if (::fsync(fd) != 0)
        ThrowIoFromErrno(errno, target_);
    Between("written");
    if (scratch_.empty()) {
        // The unnamed file gets a name beside the target only now that it is complete.
        const std::string self = FdPath(fd);
        scratch_ = MakeUnderFreshName(name_, [&](const std::string& name) {
            return ::linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
                   (errno == ENOENT && ::linkat(fd, "", folder_, name.c_str(), AT_EMPTY_PATH) == 0);
        });
        if (scratch_.empty())
            ThrowIoFromErrno(errno, target_);
        Between("linked");
    }
    RequireUnchanged();
    file_.Close();
    if (::renameat(folder_, scratch_.c_str(), folder_, name_.c_str()) != 0)
        ThrowIoFromErrno(errno, target_);
    pending_ = false;
    scratch_.clear();
    Between("renamed");
    ::fsync(folder_);  // the rename reaches the disk with the folder; one that cannot be synced is no error
}

void WholeFileReplacement::CommitInPlace()
{
    const int64_t size = file_.Size();
    Between("written");
    RequireUnchanged();
    // The old file opened for writing through the descriptor it was looked at by. A read-only file
    // that is replaced is writable only for as long as that open takes.
    const bool readOnlyFile = (oldStat_.st_mode & kWriteBits) == 0;
    if (readOnlyFile && ::fchmod(oldFd_, (oldStat_.st_mode & 0777) | S_IWUSR) != 0)
        ThrowIoFromErrno(errno, target_);
    int out = ::open(FdPath(oldFd_).c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (out < 0 && errno == ENOENT)  // no /proc: the name again, and it must hold the same file
        out = ::openat(folder_, name_.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    const int err = errno;
    if (readOnlyFile)
        ::fchmod(oldFd_, oldStat_.st_mode & 07777);
    ByteFile old(out, target_);
    struct stat opened {};
    if (out < 0)
        ThrowIoFromErrno(err, target_);
    if (::fstat(out, &opened) != 0 || !SameFile(opened, oldStat_))
        ThrowChanged(target_);
    Between("reopened");
    // A file that gets shorter is cut at the end, which some file systems refuse (FAT through
    // FUSE): asked first, at the size it has.
    const bool cut = size < opened.st_size;
    if (cut && ::ftruncate(out, opened.st_size) != 0)
        ThrowIoFromErrno(errno, target_);
    EnsureRoom(out, size, target_);
    Between("reserved");
    CopyOver(file_, out, size, target_);  // `out` is at its start
    if (cut && ::ftruncate(out, size) != 0)
        ThrowIoFromErrno(errno, target_);
    if (readOnlyAfter_)
        MakeReadOnly(out);
    if (::fsync(out) != 0)
        ThrowIoFromErrno(errno, target_);
    file_ = ByteFile();
    old.Close();
    Between("copied");
}

}  // namespace platform
