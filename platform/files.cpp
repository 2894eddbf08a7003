/*
 * Wraps POSIX descriptors and std::filesystem in the layer's file services. Each ByteFile factory
 * checks the name, then either refuses anything but a regular file through OpenRegular or opens
 * exclusively, and hands the descriptor to a ByteFile that closes it once. Errors raise IoError,
 * either with a fixed code or from errno through ThrowIoFromErrno, while the query and folder
 * helpers report failure as false or an empty result. Read-only means no write bit at all
 * (kWriteBits), and SetFileAttr, IsReadOnly, the opens and DeleteFile all test it that way.
 * MoveFileNoReplace tries renameat2, then link plus unlink, then a copy that never overwrites.
 */
#include "platform/files.h"

#include "platform/ascii.h"
#include "platform/errors.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Owner, group and other write bits. A mode without any of them counts as read-only throughout
// this file, so a file writable only by its group is not read-only.
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

// An empty name raises kInvalidHandle before any system call, so every factory fails the same way
// on it.
void RequireName(const std::string& path)
{
    if (path.empty())
        throw IoError(kInvalidHandle);
}

// Opens a regular file with `flags` (O_CREAT creates it). O_NONBLOCK keeps the open of a FIFO or
// a device from waiting; it is cleared again once fstat has shown a regular file.
int OpenRegular(const std::string& path, int flags)
{
    // Mode 0666 applies only when flags hold O_CREAT, and the umask still narrows it. O_CLOEXEC
    // keeps the descriptor out of child processes, and O_NOCTTY stops a terminal from becoming the
    // controlling one.
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        ThrowIoFromErrno(errno, path);
    struct stat st {};
    // fstat on the descriptor checks the object actually opened, not whatever the name points to
    // by then. errno is saved because close may overwrite it.
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        ThrowIoFromErrno(err, path);
    }
    // A folder, FIFO, device or socket is closed again and refused as kAccessDenied.
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        throw IoError(kAccessDenied);
    }
    // Switches back to blocking mode so later reads and writes wait as usual. If either fcntl call
    // fails, the descriptor is closed and the error raised.
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        const int err = errno;
        ::close(fd);
        ThrowIoFromErrno(err, path);
    }
    return fd;
}

// Matches one mask, ASCII case-insensitively. Example: name "ab.txt", mask "*.t?t". The star sets
// star 0 and resume 0. '.' fails against 'a', so n restarts at 1, fails against 'b', then at 2.
// There "." matches '.', "t?t" matches "txt", and m ends at 5, the mask's size, so the result is
// true.
bool MatchOne(std::string_view name, std::string_view mask)
{
    // Iterative wildcard match with backtracking on the last "*".
    size_t n = 0, m = 0;
    size_t star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        // A star first matches nothing; resume remembers where the name stood, so a later mismatch
        // can let the star take one more character.
        if (m < mask.size() && mask[m] == '*') {
            star = m++;
            resume = n;
        } else if (m < mask.size() && (mask[m] == '?' || AsciiLower(mask[m]) == AsciiLower(name[n]))) {
            ++m;
            ++n;
        } else if (star != std::string_view::npos) {
            m = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest: "abc" matches "abc*", but "ab" does not match "abc".
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

}  // namespace

// Keeps the permission bits (07777 includes setuid, setgid and sticky) and either clears every
// write bit or adds the owner's. Any attr without bit 1, kAttrArchive among them, takes the second
// path. An empty path or a failing stat gives false without calling chmod.
bool SetFileAttr(const std::string& path, int attr)
{
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return false;
    mode_t mode = st.st_mode & 07777;
    if (attr & kAttrReadOnly)
        mode &= ~kWriteBits;
    else
        mode |= S_IWUSR;
    return ::chmod(path.c_str(), mode) == 0;
}

// A path that cannot be stat'ed, a missing file included, counts as not read-only.
bool IsReadOnly(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & kWriteBits) == 0;
}

// stat follows links, so a link to a writable regular file is accepted. The write-bit test refuses
// a read-only file even when the process could still write it.
ByteFile ByteFile::OpenReadWrite(const std::string& path)
{
    RequireName(path);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        ThrowIoFromErrno(errno, path);
    // Anything but a regular file is refused before it is opened at all.
    if (!S_ISREG(st.st_mode) || (st.st_mode & kWriteBits) == 0)
        throw IoError(kAccessDenied);
    // OpenRegular checks the type again on the opened descriptor, because the name can change
    // between stat and open.
    return ByteFile(OpenRegular(path, O_RDWR), path);
}

ByteFile ByteFile::OpenRead(const std::string& path)
{
    RequireName(path);
    return ByteFile(OpenRegular(path, O_RDONLY), path);
}

// An existing folder or read-only file is refused before open. A missing name is created through
// O_CREAT.
ByteFile ByteFile::Create(const std::string& path)
{
    RequireName(path);
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && (S_ISDIR(st.st_mode) || (st.st_mode & kWriteBits) == 0))
        throw IoError(kAccessDenied);
    // Emptied only once it has shown itself a regular file: a FIFO or a device under the name is
    // refused, never written into.
    ByteFile file(OpenRegular(path, O_RDWR | O_CREAT), path);
    // Truncation works on the descriptor after the type check. If it fails, file's destructor
    // closes the descriptor as the error propagates.
    if (::ftruncate(file.fd_, 0) != 0)
        ThrowIoFromErrno(errno, path);
    return file;
}

// lstat does not follow links, so a link, FIFO, socket or device under the name is unlinked, never
// opened. Only a folder or a regular file without write bits stops the call.
ByteFile ByteFile::RemoveAndCreate(const std::string& path)
{
    RequireName(path);
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && (st.st_mode & kWriteBits) == 0))
            throw IoError(kAccessDenied);
        // Also a regular file goes: it may be a hard link to a file elsewhere.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT)
            ThrowIoFromErrno(errno, path);
    }
    // O_EXCL with O_NOFOLLOW fails with EEXIST if anything appears under the name between the
    // unlink and the open, instead of opening through it.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        ThrowIoFromErrno(errno, path);
    return ByteFile(fd, path);
}

ByteFile ByteFile::CreateNew(const std::string& path)
{
    RequireName(path);
    // O_EXCL makes the existence check and the creation one step; an existing name raises the
    // mapping of EEXIST.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        ThrowIoFromErrno(errno, path);
    return ByteFile(fd, path);
}

// The source is left with fd -1, so its destructor and Close do nothing.
ByteFile::ByteFile(ByteFile&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) { other.fd_ = -1; }

ByteFile& ByteFile::operator=(ByteFile&& other) noexcept
{
    // Self-assignment is skipped: closing fd_ first would leave the object holding a closed
    // descriptor.
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

// Errors from close are dropped here; calling Close first is the way to see them.
ByteFile::~ByteFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int64_t ByteFile::Size() const
{
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        ThrowIoFromErrno(errno, path_);
    return st.st_size;
}

void ByteFile::Seek(int64_t offset)
{
    // A negative offset is refused before lseek. lseek accepts an offset past the end, and that
    // shows up only as a short Read.
    if (offset < 0)
        throw IoError(kNegativeSeek);
    if (::lseek(fd_, offset, SEEK_SET) < 0)
        ThrowIoFromErrno(errno, path_);
}

// Loops because read may return fewer bytes than asked, and retries on EINTR. End of file before
// count bytes raises kReadBeyondEof with the buffer partly filled.
void ByteFile::Read(void* buffer, size_t count)
{
    auto* out = static_cast<char*>(buffer);
    while (count > 0) {
        const ssize_t got = ::read(fd_, out, count);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ThrowIoFromErrno(errno, path_);
        }
        if (got == 0)
            throw IoError(kReadBeyondEof);
        out += got;
        count -= static_cast<size_t>(got);
    }
}

// Returns after the first successful read, so a result below count does not mean end of file; only
// 0 does.
size_t ByteFile::ReadSome(void* buffer, size_t count)
{
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, count);
        if (got >= 0)
            return static_cast<size_t>(got);
        if (errno != EINTR)
            ThrowIoFromErrno(errno, path_);
    }
}

void ByteFile::Write(const void* buffer, size_t count) { WriteFully(fd_, buffer, count, path_); }

void ByteFile::Close()
{
    if (fd_ < 0)
        return;
    // fd_ is cleared before close, so a close that fails and raises is never followed by a second
    // close in the destructor.
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        ThrowIoFromErrno(errno, path_);
}

// Opening and closing at once runs OpenRead's checks, so a missing name, a folder, a FIFO or a
// device raise as they would for any reader.
void RequireRegularFile(const std::string& path) { ByteFile::OpenRead(path).Close(); }

std::string ReadAllBytes(const std::string& path)
{
    ByteFile file = ByteFile::OpenRead(path);
    // One buffer of the size the file has now, filled by as few reads as the system allows.
    const int64_t size = file.Size();
    // A size reported as 0 gives an empty buffer; the chunk loop below then reads whatever the
    // file yields.
    std::string bytes(size > 0 ? size_t(size) : 0, '\0');
    size_t filled = 0;
    while (filled < bytes.size()) {
        const size_t got = file.ReadSome(bytes.data() + filled, bytes.size() - filled);
        if (got == 0)
            break;  // the file shrank meanwhile
        filled += got;
    }
    // After a shrink, this drops the unfilled tail, so bytes holds only what was read.
    bytes.resize(filled);
    // A file that grew meanwhile, or one whose size says nothing (under /proc), is read to its end.
    char chunk[65536];
    // Ends at the first read that returns 0; the chunks are appended in order.
    while (const size_t got = file.ReadSome(chunk, sizeof chunk))
        bytes.append(chunk, got);
    file.Close();
    return bytes;
}

// Create empties an existing regular file in place before the write. The explicit Close lets an
// error from close raise instead of being dropped by the destructor.
void WriteAllBytes(const std::string& path, const std::string& bytes)
{
    ByteFile file = ByteFile::Create(path);
    file.Write(bytes.data(), bytes.size());
    file.Close();
}

// Tries the parts between ';' in order and returns on the first match. Example: name "Log.TXT",
// mask "*.doc;*.txt": "*.doc" fails, "*.txt" matches regardless of case, so true. An empty part,
// as in "a;;b", matches nothing, while "*.*" matches even names without a dot.
bool MatchesMask(const std::string& name, const std::string& mask)
{
    // The masks are compared where they stand, never copied: a mask may be a long line of text.
    const std::string_view masks(mask);
    size_t start = 0;
    for (;;) {
        const size_t end = masks.find(';', start);
        // For the last part, substr with npos takes the rest of the string.
        const std::string_view one = masks.substr(start, end == std::string_view::npos ? end : end - start);
        if (one == "*.*" || (!one.empty() && MatchOne(name, one)))
            return true;
        if (end == std::string_view::npos)
            return false;
        start = end + 1;
    }
}

std::vector<std::string> ScanFolder(const std::string& folder, const std::string& mask)
{
    std::vector<std::string> names;
    // An error opening the folder or advancing stops the loop, and the names found so far are
    // returned. An empty folder name means the current folder.
    std::error_code error;
    for (fs::directory_iterator entry(folder.empty() ? "." : folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().native();
        // A link counts as what it points to; one that leads nowhere is skipped.
        std::error_code typeError;
        // typeError is not examined; an entry whose type cannot be read counts as not regular.
        if (name.empty() || name[0] == '.' || !entry->is_regular_file(typeError))
            continue;
        if (MatchesMask(name, mask))
            names.push_back(name);
    }
    return names;
}

bool FileExists(const std::string& path)
{
    std::error_code error;
    // Any existing entry but a folder counts, so a FIFO or device is a file here. fs::status
    // follows links, so a dangling link counts as none.
    const fs::file_status status = fs::status(path, error);
    return !path.empty() && fs::exists(status) && !fs::is_directory(status);
}

bool DirectoryExists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

bool ForceDirectories(const std::string& path)
{
    if (path.empty())
        return false;
    std::error_code error;
    // An error still gives true when a folder stands under the path afterwards.
    fs::create_directories(path, error);
    return !error || DirectoryExists(path);
}

bool IsRealDirectory(const std::string& path)
{
    struct stat st {};
    // Trailing slashes are stripped first, because with them lstat would resolve a link to a
    // folder and report the folder.
    return !path.empty() && ::lstat(WithoutTrailingSeparators(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ForceRealDirectory(const std::string& path)
{
    if (path.empty())
        return false;
    const std::string name = WithoutTrailingSeparators(path);
    struct stat st {};
    // A non-folder entry under the name is unlinked. A failure other than ENOENT returns false
    // without creating anything.
    if (::lstat(name.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && ::unlink(name.c_str()) != 0 && errno != ENOENT)
        return false;
    std::error_code error;
    fs::create_directories(name, error);
    // The result comes from IsRealDirectory, so create_directories' own error is not consulted.
    return IsRealDirectory(name);
}

bool DeleteFile(const std::string& path)
{
    // A read-only file cannot be deleted, as on the original platform.
    if (!FileExists(path) || IsReadOnly(path))
        return false;
    return ::unlink(path.c_str()) == 0;
}

// rmdir removes only an empty folder; a non-empty one gives false.
bool RemoveDirectory(const std::string& path) { return !path.empty() && ::rmdir(path.c_str()) == 0; }

// A move across file systems: the target is created exclusively, filled, then the source goes.
static void CopyNoReplace(const std::string& from, const std::string& to)
{
    // The whole source is read before the target exists, so a read error leaves nothing to clean
    // up.
    const std::string bytes = ReadAllBytes(from);
    ByteFile target = ByteFile::CreateNew(to);
    try {
        target.Write(bytes.data(), bytes.size());
        target.Close();
    } catch (...) {
        // Only the file this copy created goes; a file that was there made CreateNew fail.
        ::unlink(to.c_str());
        throw;
    }
    ::unlink(from.c_str());
}

void MoveFileNoReplace(const std::string& from, const std::string& to)
{
    RequireName(from);
    RequireName(to);
    // EXDEV means another file system and goes to the copy. EINVAL or ENOSYS goes to link plus
    // unlink. Any other error raises for the target path.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return;
    const int err = errno;
    if (err == EXDEV) {
        CopyNoReplace(from, to);
        return;
    }
    if (err != EINVAL && err != ENOSYS)
        ThrowIoFromErrno(err, to);
    // File systems without RENAME_NOREPLACE: link + unlink never replaces either.
    if (::link(from.c_str(), to.c_str()) != 0) {
        // link fails with EXDEV across file systems too, so that case also ends in the copy.
        if (errno != EXDEV)
            ThrowIoFromErrno(errno, to);
        CopyNoReplace(from, to);
        return;
    }
    ::unlink(from.c_str());
}

std::string ProgramFolder()
{
    std::error_code error;
    // /proc/self/exe is a link to the running executable; if it cannot be read, "." stands for the
    // folder.
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error || exe.empty())
        return ".";
    return exe.parent_path().native();
}

std::string WithoutTrailingSeparators(std::string path)
{
    // Example: "///" gives "/", and "/a/b//" gives "/a/b".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// When name is absolute, the filesystem operator/ returns name alone and drops folder.
std::string JoinPath(const std::string& folder, const std::string& name) { return (fs::path(folder) / name).native(); }

void WriteFully(int fd, const void* buffer, size_t count, const std::string& path)
{
    const auto* in = static_cast<const char*>(buffer);
    while (count > 0) {
        // write may accept fewer bytes than asked, so it repeats until every byte is out, retrying
        // on EINTR.
        const ssize_t put = ::write(fd, in, count);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            ThrowIoFromErrno(errno, path);
        }
        in += put;
        count -= static_cast<size_t>(put);
    }
}

}  // namespace platform
