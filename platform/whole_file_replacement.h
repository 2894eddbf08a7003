#pragma once
// New contents for a file that keep the old ones until they are complete.

#include "platform/files.h"

#include <cstdint>
#include <string>
#include <sys/stat.h>

namespace platform {

// The new contents of the file at `path`, put in place whole once complete. Unlike
// ByteFile::RemoveAndCreate, which empties the name at once and is then written, the old file
// stays as it was until Commit.
//
// Two ways, chosen when it is made:
// - Swapped (the usual way): a new file is written in the same folder, unnamed where the file
//   system allows it (so a process that dies leaves nothing behind), else under a hidden scratch
//   name, and Commit renames it over `path`. It is made like the old file in all but its
//   contents: owner and group, permission bits (no set-id bits) and extended attributes, the ACL
//   among them. A link under the name is replaced itself: what it points to is never written.
// - In place: where the new file cannot be made like the old one (another owner or group, an
//   attribute the process may not set) or the folder takes no new file, the old file itself is
//   written. Reserve must then be called first with the new size: where the file system can
//   reserve it, a full disk leaves the old file as it was.
class WholeFileReplacement {
public:
    enum class ReadOnly { Refused, Replaced };
    // Refused with "File access denied", and left alone: a folder, FIFO or device under the name;
    // a file the running user may not write; a read-only file unless `readOnly` says it is
    // replaced (then, as clearing its read-only attribute first would, the owner may, and the
    // new file is owner-writable).
    explicit WholeFileReplacement(const std::string& path, ReadOnly readOnly = ReadOnly::Refused);
    ~WholeFileReplacement();
    WholeFileReplacement(WholeFileReplacement&& other) noexcept;
    WholeFileReplacement& operator=(WholeFileReplacement&&) = delete;
    WholeFileReplacement(const WholeFileReplacement&) = delete;
    WholeFileReplacement& operator=(const WholeFileReplacement&) = delete;

    bool InPlace() const { return inPlace_; }
    // In place: reserves room for `size` bytes before the old contents are touched; "Disk full"
    // leaves the old file as it was. Where nothing can be reserved the old file is emptied here.
    // Does nothing for a swapped file.
    void Reserve(int64_t size);
    ByteFile& File() { return file_; }
    // Flushes the file to the disk and puts it in place (a swapped file by its rename; an old file
    // written in place is cut to what was written); errors are raised.
    void Commit();

private:
    // Makes the new file like the old one; false when the process may not.
    bool MakeAlike(const struct stat& old, mode_t mode);
    void OpenInPlace(const struct stat& old);
    void Drop() noexcept;

    ByteFile file_;
    std::string target_;
    std::string scratch_;  // the swapped file's name while it has one
    bool inPlace_ = false;
    bool pending_ = false;    // a swapped file not yet put in place
    mode_t restoreMode_ = 0;  // in place: the old mode, given back while nothing was written
    bool restore_ = false;
};

}  // namespace platform
