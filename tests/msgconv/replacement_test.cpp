// What a conversion keeps of the output it replaces: owner, rights and attributes; the running
// user's own right to write it; the old file written in place where no new one can stand in its
// stead; nothing left behind by a conversion that is killed.
#include "msgconv/core/conversion.h"
#include "platform/files.h"
#include "tests/msgconv/conversion_support.h"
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
using testsupport::ErrorOf;
using testsupport::ReadFile;
using testsupport::WriteFile;

// A file's owner, rights and extended attributes (names and values), and its inode.
struct Likeness {
    uid_t uid = 0;
    gid_t gid = 0;
    mode_t mode = 0;
    ino_t inode = 0;
    std::map<std::string, std::string> attributes;
    bool operator==(const Likeness& o) const
    {
        return uid == o.uid && gid == o.gid && mode == o.mode && attributes == o.attributes;
    }
};

Likeness LikenessOf(const std::string& path)
{
    Likeness l;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return l;
    l.uid = st.st_uid;
    l.gid = st.st_gid;
    l.mode = st.st_mode & 07777;
    l.inode = st.st_ino;
    char names[4096];
    const ssize_t size = ::listxattr(path.c_str(), names, sizeof names);
    for (ssize_t i = 0; i < size; i += ssize_t(std::strlen(names + i)) + 1) {
        char value[4096];
        const ssize_t got = ::getxattr(path.c_str(), names + i, value, sizeof value);
        l.attributes[names + i] = std::string(value, size_t(std::max<ssize_t>(got, 0)));
    }
    return l;
}

std::ostream& operator<<(std::ostream& out, const Likeness& l)
{
    out << l.uid << ":" << l.gid << " mode " << std::oct << l.mode << std::dec;
    for (const auto& [name, value] : l.attributes)
        out << " " << name << "(" << value.size() << " bytes)";
    return out;
}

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
// new file is like the old one in everything but its contents. Two conversions in one folder:
// for "INI ---> MSG" the old file is read-only, as the last run left it.
TEST(msgconvLikeness, TheNewOutputKeepsTheOwnerRightsAndAttributesOfTheOldOne)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to give the old output another owner";
    const struct {
        const char* what;
        bool attributes;
    } kinds[] = {{"owner 1000:1000, mode 0640", false}, {"a user.* attribute and an ACL", true}};
    for (const Direction& d : kDirections) {
        for (const auto& kind : kinds) {
            SCOPED_TRACE(std::string(d.what) + ", " + kind.what);
            testsupport::TempDir dir;
            const std::string input = dir / d.input(), output = dir / d.output();
            WriteFile(input, OneMessage(d));
            WriteFile(output, kOldText);
            ASSERT_TRUE(HandOver(output, kOtherUser, 0640));
            if (kind.attributes) {
                const std::string acl = AclUser1000();
                if (::setxattr(output.c_str(), "user.note", "kept", 4, 0) != 0 ||
                    ::setxattr(output.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
                    GTEST_SKIP() << "the temporary folder's file system keeps no user attributes or ACLs";
            }
            if (!d.msgToIni)
                platform::SetFileAttr(output, platform::kAttrReadOnly);
            const Likeness before = LikenessOf(output);

            d.Run(input, output);
            EXPECT_EQ(ReadFile(output), OneMessageConverted(d));
            EXPECT_EQ(LikenessOf(output), before);
            EXPECT_EQ(testsupport::NamesIn(dir.path()).size(), 2u);
        }
    }
}

// Run as user 65534: another user's file is refused whatever the folder allows; where the folder
// takes no new file (another user's folder, or a sticky one holding another user's file), the old
// file is written in place and keeps its inode and owner.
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
    } cases[] = {
        {"another user's 0644 file in a 0777 folder", kDirections[0], 0777, 0, kOtherUser, 0644, false},
        {"another user's 0444 file in a 0777 folder", kDirections[1], 0777, 0, kOtherUser, 0444, false},
        {"the user's own file in another user's 0755 folder", kDirections[0], 0755, kOtherUser, kNobody, 0644, true},
        {"the user's own read-only file in another user's folder", kDirections[1], 0755, kOtherUser, kNobody, 0444,
         true},
        {"another user's 0666 file in a sticky 1777 folder", kDirections[0], 01777, 0, kOtherUser, 0666, true},
        {"another user's 0666 file in a sticky 1777 folder", kDirections[1], 01777, 0, kOtherUser, 0666, true},
    };
    for (const auto& c : cases) {
        const Direction& d = c.direction;
        SCOPED_TRACE(std::string(d.what) + ", " + c.what);
        testsupport::TempDir dir;
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        const std::string folder = dir / "work";
        testsupport::MakeDirs(folder);
        const std::string input = folder + "/" + d.input(), output = folder + "/" + d.output();
        WriteFile(input, OneMessage(d));
        WriteFile(output, kOldText);
        ASSERT_TRUE(HandOver(output, c.fileOwner, c.fileMode));
        ASSERT_TRUE(HandOver(folder, c.folderOwner, c.folderMode));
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
            EXPECT_EQ(ReadFile(output), kOldText);
            EXPECT_EQ(after, before);
        }
    }
}

// Written in place, the new text's room is reserved first: a disk too small for it leaves the old
// file as it was, its mode included.
TEST(msgconvLikeness, InPlaceAFullDiskLeavesTheOldFileAsItWas)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to mount a small file system and run a child as user 65534";
    for (const Direction& d : kDirections) {
        SCOPED_TRACE(d.what);
        testsupport::TempDir dir;
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        const std::string input = dir / d.input();
        WriteFile(input, msgconvtest::ManyLines(d.msgToIni));
        testsupport::MakeDirs(dir / "disk");
        testsupport::SmallFileSystem disk(dir / "disk", "128k");
        if (!disk.mounted())
            GTEST_SKIP() << "no small file system could be mounted";
        const std::string folder = dir / "disk/work", output = folder + "/" + d.output();
        testsupport::MakeDirs(folder);
        const std::string old(40000, 'o');
        WriteFile(output, old);
        ASSERT_TRUE(HandOver(output, kNobody, d.msgToIni ? 0644 : 0444));
        ASSERT_TRUE(HandOver(folder, kOtherUser, 0755));  // takes no new file of 65534
        const Likeness before = LikenessOf(output);

        EXPECT_EQ(msgconvtest::ErrorAsNobody([&] { d.Run(input, output); }), "Disk full");
        EXPECT_TRUE(ReadFile(output) == old) << "the old output was changed";
        EXPECT_EQ(LikenessOf(output), before);
        EXPECT_EQ(LikenessOf(output).inode, before.inode);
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

}  // namespace
