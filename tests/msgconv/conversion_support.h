#pragma once
// Shared by the conversion tests: the two directions, a large input, and a run as another user.

#include "msgconv/core/conversion.h"

#include "tests/support/test_support.h"

#include <functional>
#include <grp.h>
#include <string>
#include <sys/wait.h>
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

// Some 300 KB of input in the direction's input format.
inline std::string ManyLines(bool msg)
{
    std::string text = msg ? "" : "[Description]\r\n";
    for (int i = 0; i < 10000; ++i)
        text += msg ? "{" + std::to_string(i) + "}{}{A critter of some name}\r\n"
                    : std::to_string(i) + "=A critter of some name\r\n";
    return text;
}

// The user and group that a test run as root hands files to and runs children as.
inline constexpr uid_t kNobody = 65534;
inline constexpr uid_t kOtherUser = 1000;

// The error the action raises in a child process that runs as user and group 65534 (nobody), or
// "(no error)". Needs root.
inline std::string ErrorAsNobody(const std::function<void()>& action)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return "(no pipe)";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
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

}  // namespace msgconvtest
