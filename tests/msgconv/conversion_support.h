#pragma once
// Shared by the conversion tests: the two directions, a large input, and a run as another user.

#include "msgconv/core/conversion.h"

#include "tests/support/test_support.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <grp.h>
#include <map>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace msgconvtest {

struct Direction {
    const char* what;
    bool msgToIni;
    const char* input() const { return msgToIni ? "pro_crit.msg" : "pro_crit.ini"; }
    const char* output() const { return msgToIni ? "pro_crit.ini" : "pro_crit.msg"; }
    void Run(const std::string& input, const std::string& output) const
    {
        if (msgToIni)
            msgconv::ConvertMsgToIni(input, output);
        else
            msgconv::ConvertIniToMsg(input, output);
    }
};
inline constexpr Direction kDirections[] = {{"MSG ---> INI", true}, {"INI ---> MSG", false}};

// Some 300 KB of input in the direction's input format (33 bytes a line).
inline std::string ManyLines(bool msg, int lines = 10000)
{
    std::string text = msg ? "" : "[Description]\r\n";
    for (int i = 0; i < lines; ++i)
        text += msg ? "{" + std::to_string(i) + "}{}{A critter of some name}\r\n"
                    : std::to_string(i) + "=A critter of some name\r\n";
    return text;
}

// What the direction's conversion makes of a text whose lines all end with CR LF.
inline std::string Converted(const Direction& d, const std::string& text)
{
    std::string out = d.msgToIni ? "[Description]\r\n" : "";
    for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::string_view line = std::string_view(text).substr(start, end - start);
        out += (d.msgToIni ? msgconv::MsgLineToIni(line) : msgconv::IniLineToMsg(line)) + "\r\n";
    }
    return out;
}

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

inline Likeness LikenessOf(const std::string& path)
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

inline std::ostream& operator<<(std::ostream& out, const Likeness& l)
{
    out << l.uid << ":" << l.gid << " mode " << std::oct << l.mode << std::dec;
    for (const auto& [name, value] : l.attributes)
        out << " " << name << "(" << value.size() << " bytes)";
    return out;
}

// The user and group that a test run as root hands files to and runs children as.
inline constexpr uid_t kNobody = 65534;
inline constexpr uid_t kOtherUser = 1000;

// The error the action raises in a child process that runs as user and group 65534 (nobody), or
// "(no error)". Needs root. With `rootWithin`, the child keeps root as its saved user, so that
// AsRootForAMoment can act as root in the middle of the action.
inline std::string ErrorAsNobody(const std::function<void()>& action, bool rootWithin = false)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return "(no pipe)";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        const uid_t saved = rootWithin ? 0 : kNobody;
        const bool dropped = ::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, saved) == 0 &&
                             ::setresuid(kNobody, kNobody, saved) == 0;
        const std::string error = dropped ? testsupport::ErrorOf(action) : "(could not become nobody)";
        [[maybe_unused]] const ssize_t written = ::write(pipe[1], error.data(), error.size());
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string error;
    char chunk[4096];
    for (ssize_t got; (got = ::read(pipe[0], chunk, sizeof chunk)) > 0;)
        error.append(chunk, size_t(got));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return error.empty() ? "(child failed)" : error;
}

// Runs `action` as root inside an action of ErrorAsNobody(..., true); directly where the process
// is root already.
inline void AsRootForAMoment(const std::function<void()>& action)
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid == 0) {
        action();
        return;
    }
    [[maybe_unused]] const bool root = ::seteuid(0) == 0 && ::setegid(0) == 0;
    action();
    [[maybe_unused]] const bool back = ::setegid(gid) == 0 && ::seteuid(uid) == 0;
}

}  // namespace msgconvtest
