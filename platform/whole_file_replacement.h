#pragma once
// New contents for a file that keep the old ones until they are complete.

#include "platform/files.h"

#include <functional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace platform {

// The new contents of the file at `path`, put in place whole once complete. Unlike
// ByteFile::RemoveAndCreate, which empties the name at once and is then written, the old file
// stays as it was until Commit.
//
// The name is looked at once: the folder is opened, and what stands under the name is opened
// without following a link. Every later step works on those descriptors (owner, mode, the right
// to write, attributes, the write in place); where the name no longer holds what was looked at,
// Commit raises an error and touches nothing.
//
// Two ways, chosen when it is made:
// - Swapped (the usual way): a new file is written in the same folder, unnamed where the file
//   system allows it (so a process that dies leaves nothing behind), else under a hidden scratch
//   name, and Commit renames it over `path`. It is made like the old file in all but its
//   contents: owner and group, permission bits (no set-id bits) and extended attributes, the ACL
//   among them. A link under the name is replaced itself: what it points to is never written.
// - In place: where the new file cannot be made like the old one (another owner or group, an
//   attribute the process may not set) or the folder takes no new file, the new text is written
//   into an unnamed file in the system's temporary folder first; Commit writes it over the old
//   file only once there is room for all of it ("Disk full" leaves the old file as it was).
class WholeFileReplacement {
public:
    enum class ReadOnly { Refused, Replaced };
    // Refused with "File access denied", and left alone: a folder, FIFO or device under the name;
    // a file the running user may not write; a read-only file unless `readOnly` says it is
    // replaced (then, as clearing its read-only attribute first would, the owner may, and the
    // new contents are left read-only: no write bits).
    explicit WholeFileReplacement(const std::string& path, ReadOnly readOnly = ReadOnly::Refused);
    ~WholeFileReplacement();
    WholeFileReplacement(WholeFileReplacement&& other) noexcept;
    WholeFileReplacement& operator=(WholeFileReplacement&&) = delete;
    WholeFileReplacement(const WholeFileReplacement&) = delete;
    WholeFileReplacement& operator=(const WholeFileReplacement&) = delete;

    const std::string& Path() const { return target_; }
    // True when the file it replaces is `file` (through a link under the name, too).
    bool Replaces(const ByteFile& file) const;
    // Where the new contents are written.
    ByteFile& File() { return file_; }
    // Flushes the new contents to the disk and puts them in place; errors are raised, and leave
    // the old file as it was unless they come from the write in place itself.
    void Commit();

private:
    enum class Old { None, Link, File };
    // Makes the new file like the old one; false when the process may not.
    bool MakeAlike(mode_t mode);
    // The unnamed file of the new text, written over the old file at Commit.
    void TakeInPlace();
    void CommitInPlace();
    void CommitSwapped();
    // Raises an error when the name no longer holds what was looked at.
    void RequireUnchanged() const;
    void DropNewFile() noexcept;
    void Drop() noexcept;  // the new file and the descriptors

    ByteFile file_;
    std::string target_;  // the path, for errors
    std::string name_;    // the last part of the path, in the folder `folder_`
    int folder_ = -1;
    int oldFd_ = -1;  // the old file, when a file of its own stands under the name
    Old old_ = Old::None;
    struct stat oldStat_ {};  // what was looked at
    mode_t mode_ = 0;         // the new contents' permission bits
    bool readOnlyAfter_ = false;
    std::string scratch_;  // the swapped file's name while it has one
    bool inPlace_ = false;
    bool pending_ = false;  // a swapped file not yet put in place
};

// For tests: a call at each moment between two steps of a replacement (the moment's name given),
// where what stands under the name can be changed; and file systems without unnamed files.
// The moments, in the order they come: looked (at the name), opened (the old file), made (the new
// file, or in place the temporary one), written (the new text complete); swapped: linked (the
// unnamed file under its hidden name), renamed; in place: reopened (the old file for writing),
// reserved (room found), copied.
inline constexpr std::string_view kReplacementMoments[] = {"looked",  "opened",   "made",     "written", "linked",
                                                           "renamed", "reopened", "reserved", "copied"};
struct ReplacementSeam {
    std::function<void(std::string_view moment)> between;
    bool noUnnamedFiles = false;
};
ReplacementSeam& TheReplacementSeam();

}  // namespace platform
