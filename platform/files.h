#pragma once
// File services of the runtime layer: attributes, byte files, folder scans, folders and moves.
// Replacing a file whole is whole_file_replacement.h.
// Paths are byte strings; nothing is re-encoded.

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// Windows attribute values the programs set.
enum FileAttr : int { kAttrReadOnly = 1, kAttrArchive = 32 };

// Read-only (1) removes every write bit and keeps the read bits; archive (32) makes the file
// owner-writable. Returns false when the file's mode could not be changed; callers may ignore it.
bool SetFileAttr(const std::string& path, int attr);

// True when the file carries the read-only attribute (no write bit at all).
bool IsReadOnly(const std::string& path);

// The attribute rule around one sequence of accesses to a file: attributes := archive (32), the
// work, then attributes := read-only (1) only after the work succeeded, that is returned normally
// and, for a work that returns bool, returned true. A work that raises or returns false leaves
// the archive attribute. The results of the two attribute steps are not examined.
template <class Work>
void WithReadOnlySetAgainAfterSuccess(const std::string& path, Work&& work)
{
    SetFileAttr(path, kAttrArchive);
    if constexpr (std::is_void_v<std::invoke_result_t<Work&>>) {
        work();
    } else if (!work()) {
        return;
    }
    SetFileAttr(path, kAttrReadOnly);
}

// A file of bytes, opened for one operation and closed by its destructor or Close().
class ByteFile {
public:
    // The two opens take regular files only: a folder, FIFO, device or socket under the name
    // is "File access denied", and neither open waits for a writer or a device.
    // Opens an existing file for reading and writing, without truncating it. A file without
    // write bits is refused with "File access denied", even for root; an empty path is code 6.
    static ByteFile OpenReadWrite(const std::string& path);
    // Opens an existing file for reading only.
    static ByteFile OpenRead(const std::string& path);
    // Creates the file, emptying it when it exists. Like the opens it takes a regular file only:
    // a folder, FIFO or device under the name is "File access denied" and is left as it was.
    static ByteFile Create(const std::string& path);
    // Removes whatever stands under the name, then creates the file empty: a link or any other
    // entry but a folder is removed, never followed. A read-only file or a folder is refused
    // with "File access denied". (WholeFileReplacement keeps the old file until the new one is
    // complete.)
    static ByteFile RemoveAndCreate(const std::string& path);
    // Creates a new file; fails with code 183 when the file exists.
    static ByteFile CreateNew(const std::string& path);

    ByteFile() = default;  // no file
    ByteFile(ByteFile&& other) noexcept;
    ByteFile& operator=(ByteFile&& other) noexcept;
    ByteFile(const ByteFile&) = delete;
    ByteFile& operator=(const ByteFile&) = delete;
    ~ByteFile();

    int64_t Size() const;
    void Seek(int64_t offset);
    // Reads exactly `count` bytes; fewer give "Read beyond end of file".
    void Read(void* buffer, size_t count);
    // Reads up to `count` bytes; 0 at the end of the file.
    size_t ReadSome(void* buffer, size_t count);
    void Write(const void* buffer, size_t count);
    void Close();

private:
    friend class WholeFileReplacement;
    ByteFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    int fd_ = -1;
    std::string path_;
};

// Raises what ByteFile::OpenRead raises (a missing file; a FIFO, device or folder), for a
// reader that opens the file by name itself.
void RequireRegularFile(const std::string& path);

// Whole contents of a file, read in one go.
std::string ReadAllBytes(const std::string& path);
void WriteAllBytes(const std::string& path, const std::string& bytes);

// Case-insensitive (ASCII) file mask with "*" and "?"; ";" separates masks; "*.*" matches all.
bool MatchesMask(const std::string& name, const std::string& mask);

// Names of the regular, non-hidden files of a folder that match the mask, in the order the
// file system returns them. A missing folder gives no names. Hidden means a name starting with ".".
std::vector<std::string> ScanFolder(const std::string& folder, const std::string& mask);

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Creates the folder with any missing parents; false when it could not.
bool ForceDirectories(const std::string& path);
// True when the path itself names a folder; a link, also one to a folder, is none.
bool IsRealDirectory(const std::string& path);
// Makes the path a folder of its own, with any missing parents: a link standing under the
// name (also one to a folder) or any other entry but a folder is removed first, never
// followed. For a folder the program fills and empties itself. False when it could not.
bool ForceRealDirectory(const std::string& path);
bool DeleteFile(const std::string& path);
bool RemoveDirectory(const std::string& path);

// Moves a file; fails with code 183 when the target exists (never replaces it). Across file
// systems it copies; a copy that fails removes the target it created and raises the error.
void MoveFileNoReplace(const std::string& from, const std::string& to);

// Folder of the running executable, without a trailing separator.
std::string ProgramFolder();

// The path without trailing "/" (a lone "/" stays).
std::string WithoutTrailingSeparators(std::string path);

// Joins a folder and a bare name (or a relative path) with one "/"; an empty folder gives the name.
std::string JoinPath(const std::string& folder, const std::string& name);

// Writes all bytes to an open descriptor; a failure raises the I/O error of its errno for `path`.
void WriteFully(int fd, const void* buffer, size_t count, const std::string& path);

}  // namespace platform
