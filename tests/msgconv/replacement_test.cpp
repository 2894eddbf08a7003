// What a conversion keeps of the output it replaces: owner, rights and attributes; the running
// user's own right to write it; the old file written in place where no new one can stand in its
// stead; nothing left behind by a conversion that is killed.
#include "msgconv/core/conversion.h"
#include "platform/files.h"
#include "platform/whole_file_replacement.h"
#include "tests/msgconv/conversion_support.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/small_file_system.h"
#include "tests/support/test_support.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

namespace {

using msgconvtest::Direction;
using msgconvtest::kDirections;
using msgconvtest::kNobody;
using msgconvtest::kOtherUser;
using msgconvtest::Likeness;
using msgconvtest::LikenessOf;
using testsupport::ErrorOf;
using testsupport::ReadFile;
using testsupport::WriteFile;

// An access ACL as the kernel stores it: user 1000 may read and write, the group read, the mask
// read and write, others nothing.
std::string AclUser1000()
{
    std::string acl;
    const auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            acl += char((value >> (8 * i)) & 0xFF);
    };
    put(2, 4);  // version
    const uint32_t none = 0xFFFFFFFF;
    for (const auto& [tag, perm, id] :
         {std::tuple{0x01u, 6u, none}, std::tuple{0x02u, 6u, uint32_t(kOtherUser)}, std::tuple{0x04u, 4u, none},
          std::tuple{0x10u, 6u, none}, std::tuple{0x20u, 0u, none}}) {
        put(tag, 2);
        put(perm, 2);
        put(id, 4);
    }
    return acl;
}

constexpr const char* kOldText = "old contents\r\n";

// One message in the direction's input format, and what the conversion makes of it.
const char* OneMessage(const Direction& d) { return d.msgToIni ? "{100}{}{Men}\r\n" : "100=Men\r\n"; }
const char* OneMessageConverted(const Direction& d)
{
    return d.msgToIni ? "[Description]\r\n100=Men\r\n" : "{100}{}{Men}\r\n";
}

// Gives a file or a folder to a user (and the group of the same number) with a mode.
bool HandOver(const std::string& path, uid_t owner, mode_t mode)
{
    return ::chown(path.c_str(), owner, owner) == 0 && ::chmod(path.c_str(), mode) == 0;
}

// As root, over an old output of user 1000, with mode 0640, a user.* attribute and an ACL: the
// new file is like the old one in everything but its contents and set-id bits, which it never
// gets. Two conversions in one folder: for "INI ---> MSG" the old file is read-only, as the last
// run left it.
TEST(msgconvLikeness, TheNewOutputKeepsTheOwnerRightsAndAttributesOfTheOldOne)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to give the old output another owner";
    const struct {
        const char* what;
        bool attributes;
        mode_t mode;
    } kinds[] = {{"owner 1000:1000, mode 0640", false, 0640},
                 {"a user.* attribute and an ACL", true, 0640},
                 {"set-user-id and set-group-id bits, mode 06750", false, 06750}};
    for (const Direction& d : kDirections) {
        for (const auto& kind : kinds) {
            SCOPED_TRACE(std::string(d.what) + ", " + kind.what);
            testsupport::TempDir dir;
            const std::string input = dir / d.input(), output = dir / d.output();
            WriteFile(input, OneMessage(d));
            WriteFile(output, kOldText);
            ASSERT_TRUE(HandOver(output, kOtherUser, kind.mode));
            if (kind.attributes) {
                const std::string acl = AclUser1000();
                if (::setxattr(output.c_str(), "user.note", "kept", 4, 0) != 0 ||
                    ::setxattr(output.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
                    GTEST_SKIP() << "the temporary folder's file system keeps no user attributes or ACLs";
            }
            if (!d.msgToIni)
                platform::SetFileAttr(output, platform::kAttrReadOnly);
            Likeness expected = LikenessOf(output);
            expected.mode &= 0777;

            d.Run(input, output);
            EXPECT_EQ(ReadFile(output), OneMessageConverted(d));
            EXPECT_EQ(LikenessOf(output), expected);
            EXPECT_EQ(testsupport::NamesIn(dir.path()).size(), 2u);
        }
    }
}

// Run as user 65534: another user's file is refused whatever the folder allows; where the folder
// takes no new file (another user's folder, or a sticky one holding another user's file), the old
// file is written in place and keeps its inode and owner, also when the new text is the shorter;
// a hard link there is refused (writing it would write its other names).
TEST(msgconvLikeness, ANonRootUserIsRefusedAnotherUsersFileAndWritesInPlaceWhereItMust)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to run a child as user 65534 over files of user 1000";
    const struct {
        const char* what;
        Direction direction;
        mode_t folderMode;
        uid_t folderOwner, fileOwner;
        mode_t fileMode;
        bool converts;
        bool longOld = false;  // an old text longer than the new one
        bool hardLinked = false;
    } cases[] = {
        {"another user's 0644 file in a 0777 folder", kDirections[0], 0777, 0, kOtherUser, 0644, false},
        {"another user's 0444 file in a 0777 folder", kDirections[1], 0777, 0, kOtherUser, 0444, false},
        {"the user's own file in another user's 0755 folder", kDirections[0], 0755, kOtherUser, kNobody, 0644, true},
        {"the user's own read-only file in another user's folder", kDirections[1], 0755, kOtherUser, kNobody, 0444,
         true},
        {"another user's 0666 file in a sticky 1777 folder", kDirections[0], 01777, 0, kOtherUser, 0666, true},
        {"another user's 0666 file in a sticky 1777 folder", kDirections[1], 01777, 0, kOtherUser, 0666, true},
        {"the user's own longer file in another user's folder", kDirections[0], 0755, kOtherUser, kNobody, 0644, true,
         true},
        {"the user's own longer read-only file in another user's folder", kDirections[1], 0755, kOtherUser, kNobody,
         0444, true, true},
        {"the user's own hard-linked file in another user's folder", kDirections[0], 0755, kOtherUser, kNobody, 0644,
         false, false, true},
        {"the user's own hard-linked read-only file in another user's folder", kDirections[1], 0755, kOtherUser,
         kNobody, 0444, false, false, true},
    };
    for (const auto& c : cases) {
        const Direction& d = c.direction;
        SCOPED_TRACE(std::string(d.what) + ", " + c.what);
        testsupport::TempDir dir;
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        const std::string folder = dir / "work";
        testsupport::MakeDirs(folder);
        const std::string input = folder + "/" + d.input(), output = folder + "/" + d.output();
        const std::string oldText = c.longOld ? std::string(1000, 'o') : kOldText;
        WriteFile(input, OneMessage(d));
        WriteFile(output, oldText);
        ASSERT_TRUE(HandOver(output, c.fileOwner, c.fileMode));
        ASSERT_TRUE(HandOver(folder, c.folderOwner, c.folderMode));
        const std::string otherName = dir / "other name";
        ASSERT_TRUE(!c.hardLinked || ::link(output.c_str(), otherName.c_str()) == 0);
        const Likeness before = LikenessOf(output);

        const std::string error = msgconvtest::ErrorAsNobody([&] { d.Run(input, output); });
        const Likeness after = LikenessOf(output);
        EXPECT_EQ(after.inode, before.inode);
        EXPECT_EQ(after.uid, before.uid);
        EXPECT_EQ(testsupport::NamesIn(folder).size(), 2u);
        if (c.converts) {
            EXPECT_EQ(error, "(no error)");
            EXPECT_EQ(ReadFile(output), OneMessageConverted(d));
            // "INI ---> MSG" leaves its output read-only where the user may change its mode.
            const bool readOnlyAfter = !d.msgToIni && c.fileOwner == kNobody;
            EXPECT_EQ(after.mode, readOnlyAfter ? before.mode & ~0222u : before.mode);
        } else {
            EXPECT_EQ(error, "File access denied");
            EXPECT_EQ(ReadFile(output), oldText);
            EXPECT_EQ(after, before);
        }
        if (c.hardLinked) {
            EXPECT_EQ(ReadFile(otherName), oldText);
        }
    }
}

// Written in place, the old file is written over only once the whole new text is made and there
// is room for it: reserved where the file system holds a reservation, else found free (all of the
// new text where every block is written anew). A disk too small leaves the old file as it was,
// its mode included; one where the new text fits over the old blocks takes it whole.
TEST(msgconvLikeness, InPlaceAFullDiskLeavesTheOldFileAsItWas)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to mount a small file system and run a child as user 65534";
    const struct {
        const char* what;
        const char* type;
        const char* size;
        size_t oldSize;
        int lines;  // of the input, 33 bytes each
        bool converts;
    } disks[] = {
        {"tmpfs, room reserved", "tmpfs", "128k", 40000, 10000, false},
        {"ext2, nothing reserved, the new text longer", "ext2", "1048576", 40000, 10000, false},
        {"ext2, nothing reserved, the new text shorter", "ext2", "1048576", 400000, 10000, true},
        {"btrfs, every block written anew", "btrfs", "16777216", 4000000, 100000, false},
    };
    for (const auto& disk : disks) {
        for (const Direction& d : kDirections) {
            SCOPED_TRACE(std::string(disk.what) + ", " + d.what);
            testsupport::TempDir dir;
            ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
            const std::string input = dir / d.input();
            const std::string text = msgconvtest::ManyLines(d.msgToIni, disk.lines);
            WriteFile(input, text);
            testsupport::MakeDirs(dir / "disk");
            testsupport::SmallFileSystem small(dir / "disk", disk.size, disk.type);
            if (!small.mounted())
                GTEST_SKIP() << "no small " << disk.type << " file system could be mounted";
            const std::string folder = dir / "disk/work", output = folder + "/" + d.output();
            testsupport::MakeDirs(folder);
            const std::string old(disk.oldSize, 'o');
            WriteFile(output, old);
            ASSERT_TRUE(HandOver(output, kNobody, d.msgToIni ? 0644 : 0444));
            ASSERT_TRUE(HandOver(folder, kOtherUser, 0755));  // takes no new file of 65534
            small.Fill("filler");
            const Likeness before = LikenessOf(output);

            const std::string error = msgconvtest::ErrorAsNobody([&] { d.Run(input, output); });
            EXPECT_EQ(LikenessOf(output).inode, before.inode);
            if (disk.converts) {
                EXPECT_EQ(error, "(no error)");
                EXPECT_TRUE(ReadFile(output) == msgconvtest::Converted(d, text)) << "not the whole conversion";
            } else {
                EXPECT_EQ(error, "Disk full");
                EXPECT_TRUE(ReadFile(output) == old) << "the old output was changed";
                EXPECT_EQ(LikenessOf(output), before);
            }
        }
    }
}

// On FAT through FUSE, which keeps no permission bits, has no unnamed files and cuts no file, a
// conversion replaces the old output whole and says so, with a shorter or a longer text.
TEST(msgconvLikeness, AFileSystemWithoutModesOrCutsTakesTheWholeConversion)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to mount a FAT file system through FUSE";
    for (const Direction& d : kDirections) {
        for (const size_t oldSize : {size_t(5), size_t(5000)}) {
            SCOPED_TRACE(std::string(d.what) + ", an old output of " + std::to_string(oldSize) + " bytes");
            testsupport::TempDir dir;
            testsupport::MakeDirs(dir / "fat");
            testsupport::SmallFileSystem fat(dir / "fat", "8388608", "fat");
            if (!fat.mounted())
                GTEST_SKIP() << "no FAT file system could be mounted through FUSE (fusefat, /dev/fuse)";
            const std::string input = dir / d.input(), output = dir / ("fat/" + std::string(d.output()));
            WriteFile(input, OneMessage(d));
            WriteFile(output, std::string(oldSize, 'o'));

            EXPECT_EQ(ErrorOf([&] { d.Run(input, output); }), "(no error)");
            EXPECT_EQ(ReadFile(output), OneMessageConverted(d));
            EXPECT_EQ(testsupport::NamesIn(dir / "fat"), (std::set<std::string>{d.output()}));
        }
    }
}

// True once `child` has a file of `folder` open, other than `input`, that holds something: the
// new output, whether it has a name there or not.
bool WritesNewOutput(pid_t child, const std::string& folder, const std::string& input)
{
    const std::string fds = "/proc/" + std::to_string(child) + "/fd";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(fds, error)) {
        std::error_code linkError;
        const std::string target = std::filesystem::read_symlink(entry.path(), linkError).native();
        struct stat st {};
        if (target.starts_with(folder + "/") && target != input && ::stat(entry.path().c_str(), &st) == 0 &&
            st.st_size > 0)
            return true;
    }
    return false;
}

// Killed while it writes a large output, a conversion leaves the folder with its two files and
// the old output byte for byte.
TEST(msgconvLikeness, AKilledConversionLeavesNothingBehind)
{
    constexpr off_t kHoles = 128 << 20;  // one long line of NUL bytes, taking no disk space
    for (const int signal : {SIGKILL, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        testsupport::TempDir dir;
        const std::string msg = dir / "pro_crit.msg", ini = dir / "pro_crit.ini";
        WriteFile(msg, "{100}{}{");
        ASSERT_EQ(::truncate(msg.c_str(), 8 + kHoles), 0);
        std::ofstream(msg, std::ios::binary | std::ios::app) << "}\r\n";
        WriteFile(ini, kOldText);

        const pid_t child = ::fork();
        if (child == 0) {
            ErrorOf([&] { msgconv::ConvertMsgToIni(msg, ini); });
            ::_exit(0);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        bool writing = false;
        while (!(writing = WritesNewOutput(child, dir.path(), msg)) && std::chrono::steady_clock::now() < deadline &&
               ::waitpid(child, nullptr, WNOHANG) == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        ::kill(child, signal);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(writing) << "the conversion was not seen writing its output";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal);
        EXPECT_EQ(testsupport::NamesIn(dir.path()), (std::set<std::string>{"pro_crit.ini", "pro_crit.msg"}));
        EXPECT_EQ(ReadFile(ini), kOldText);
    }
}

// Sets the replacement's seam while it lives.
class SeamSet {
public:
    explicit SeamSet(platform::ReplacementSeam seam) { platform::TheReplacementSeam() = std::move(seam); }
    ~SeamSet() { platform::TheReplacementSeam() = {}; }
    SeamSet(const SeamSet&) = delete;
    SeamSet& operator=(const SeamSet&) = delete;
};

std::string ChangedError(const std::string& path)
{
    return "\"" + path + "\" was changed by another program: nothing was written";
}

// Whoever may write the output's folder moves the output away at one moment of a conversion and
// puts a link to another file under its name (symbolic, or hard where that file is on the same
// disk): that file keeps its bytes, mode and owner at every moment. The conversion stops with an
// error and writes nothing, or (once past its last look at the name) ends as it would have: the
// new file under the name, or the file it checked written in place.
TEST(msgconvChangedName, ALinkPutUnderTheNameAtAnyMomentLeadsNowhere)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to give the folders and files other owners";
    const struct {
        const char* what;
        bool asNobody;
        uid_t folderOwner;
        mode_t folderMode;
        uid_t fileOwner;
        mode_t fileModes[2];  // "MSG ---> INI", "INI ---> MSG"
    } cases[] = {
        {"root, another user's set-id file in their folder", false, kOtherUser, 0755, kOtherUser, {06664, 06444}},
        {"user 65534, in place in another user's folder", true, kOtherUser, 0755, kNobody, {0644, 0444}},
        {"user 65534, in place over another user's file in a sticky folder", true, 0, 01777, kOtherUser, {0666, 0666}},
    };
    for (const auto& c : cases) {
        for (int way = 0; way < 4; ++way) {  // each direction, by a symbolic link, then by a hard link
            const Direction& d = kDirections[way % 2];
            const bool symbolic = way < 2;
            int swaps = 0;
            for (const std::string_view moment : platform::kReplacementMoments) {
                SCOPED_TRACE(std::string(c.what) + ", " + d.what + (symbolic ? ", symbolic link" : ", hard link") +
                             ", at " + std::string(moment));
                testsupport::TempDir dir;
                ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
                const std::string folder = dir / "work", input = folder + "/" + d.input(),
                                  output = folder + "/" + d.output(), moved = dir / "moved", victim = dir / "victim";
                testsupport::MakeDirs(folder);
                WriteFile(input, OneMessage(d));
                WriteFile(output, kOldText);
                ASSERT_TRUE(HandOver(output, c.fileOwner, c.fileModes[d.msgToIni ? 0 : 1]));
                ASSERT_TRUE(HandOver(folder, c.folderOwner, c.folderMode));
                // The runner's own file: for root a program, for 65534 its shell's start-up file.
                WriteFile(victim, "victim\n");
                ASSERT_TRUE(c.asNobody ? HandOver(victim, kNobody, 0600) : HandOver(victim, 0, 04755));
                const Likeness victimBefore = LikenessOf(victim);

                const SeamSet seam({.between = [&](std::string_view now) {
                    if (now != moment)
                        return;
                    msgconvtest::AsRootForAMoment([&] {
                        ::rename(output.c_str(), moved.c_str());
                        if (symbolic)
                            ::symlink(victim.c_str(), output.c_str());
                        else
                            ::link(victim.c_str(), output.c_str());
                    });
                }});
                const auto run = [&] { d.Run(input, output); };
                const std::string error = c.asNobody ? msgconvtest::ErrorAsNobody(run, true) : ErrorOf(run);
                EXPECT_EQ(ReadFile(victim), "victim\n");
                EXPECT_EQ(LikenessOf(victim), victimBefore);
                if (!std::filesystem::exists(moved))
                    continue;  // no such moment on this way
                ++swaps;
                struct stat st {};
                ASSERT_EQ(::lstat(output.c_str(), &st), 0);
                const bool linkStays = symbolic ? S_ISLNK(st.st_mode) : st.st_ino == victimBefore.inode;
                if (error == ChangedError(output)) {
                    EXPECT_TRUE(linkStays);
                    EXPECT_EQ(ReadFile(moved), kOldText);
                } else {
                    EXPECT_EQ(error, "(no error)");
                    // Renamed over the link, or written into the file it checked.
                    EXPECT_EQ(ReadFile(linkStays ? moved : output), OneMessageConverted(d));
                }
                EXPECT_EQ(testsupport::NamesIn(folder), (std::set<std::string>{d.input(), d.output()}));
            }
            EXPECT_GE(swaps, 5) << c.what << ", " << d.what;
        }
    }
}

// The input is read once, as it comes: lines added to it while the conversion runs are converted
// with the rest, and the output is the whole conversion of what was read, swapped or written in
// place.
TEST(msgconvChangedName, TheInputIsReadOnce)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to run a child as user 65534 in another user's folder";
    for (const bool inPlace : {false, true}) {
        for (const Direction& d : kDirections) {
            SCOPED_TRACE(std::string(d.what) + (inPlace ? ", in place" : ", swapped"));
            testsupport::TempDir dir;
            ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
            const std::string folder = dir / "work", input = dir / d.input(), output = folder + "/" + d.output();
            testsupport::MakeDirs(folder);
            const std::string text = msgconvtest::ManyLines(d.msgToIni);
            WriteFile(input, text);
            ASSERT_TRUE(HandOver(input, kNobody, 0644));
            WriteFile(output, std::string(500000, 'o'));
            ASSERT_TRUE(HandOver(output, kNobody, 0644));
            ASSERT_TRUE(HandOver(folder, inPlace ? kOtherUser : kNobody, 0755));

            // Once the output is looked at, the first piece of the input has been read, and the
            // rest is to come.
            const SeamSet seam({.between = [&](std::string_view now) {
                if (now == "made")
                    std::ofstream(input, std::ios::binary | std::ios::app) << text;
            }});
            EXPECT_EQ(msgconvtest::ErrorAsNobody([&] { d.Run(input, output); }), "(no error)");
            EXPECT_TRUE(ReadFile(output) == msgconvtest::Converted(d, text + text))
                << "not the conversion of the input";
        }
    }
}

// Where the file system has no unnamed files, the new file is made under a hidden scratch name
// that takes the old file's name when complete, and goes when it is not; in place, the new text's
// temporary file loses its name at once.
TEST(msgconvChangedName, WithoutUnnamedFilesAScratchNameIsMadeAndNeverLeft)
{
    const SeamSet seam({.between = {}, .noUnnamedFiles = true});
    for (const Direction& d : kDirections) {
        SCOPED_TRACE(d.what);
        {
            testsupport::TempDir dir;
            const std::string input = dir / d.input(), output = dir / d.output();
            WriteFile(input, OneMessage(d));
            WriteFile(output, kOldText);
            ::chmod(output.c_str(), d.msgToIni ? 0640 : 0440);
            const Likeness before = LikenessOf(output);
            d.Run(input, output);
            EXPECT_EQ(ReadFile(output), OneMessageConverted(d));
            EXPECT_EQ(LikenessOf(output), before);
            EXPECT_NE(LikenessOf(output).inode, before.inode);
            EXPECT_EQ(testsupport::NamesIn(dir.path()), (std::set<std::string>{d.input(), d.output()}));
        }
        if (::geteuid() != 0)
            continue;  // the rest needs root, to mount a small file system and run a child as user 65534
        testsupport::TempDir dir;
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        const std::string input = dir / d.input();
        WriteFile(input, msgconvtest::ManyLines(d.msgToIni));
        testsupport::MakeDirs(dir / "disk");
        testsupport::SmallFileSystem disk(dir / "disk", "128k");
        if (!disk.mounted())
            GTEST_SKIP() << "no small file system could be mounted";
        const std::string full = dir / ("disk/" + std::string(d.output()));
        WriteFile(full, kOldText);
        EXPECT_EQ(ErrorOf([&] { d.Run(input, full); }), "Disk full");
        EXPECT_EQ(ReadFile(full), kOldText);
        EXPECT_EQ(testsupport::NamesIn(dir / "disk"), (std::set<std::string>{d.output()}));

        const std::string folder = dir / "work", temp = dir / "temp", output = folder + "/" + d.output();
        testsupport::MakeDirs(folder);
        testsupport::MakeDirs(temp);
        WriteFile(output, kOldText);
        ASSERT_TRUE(HandOver(output, kNobody, 0644));
        ASSERT_TRUE(HandOver(folder, kOtherUser, 0755));  // in place
        ASSERT_TRUE(HandOver(temp, kNobody, 0700));
        const testsupport::ScopedEnvironment tmpdir{{"TMPDIR", temp}};
        EXPECT_EQ(msgconvtest::ErrorAsNobody([&] { d.Run(input, output); }), "(no error)");
        EXPECT_TRUE(ReadFile(output) == msgconvtest::Converted(d, msgconvtest::ManyLines(d.msgToIni)));
        EXPECT_TRUE(testsupport::NamesIn(temp).empty());
    }
}

}  // namespace
