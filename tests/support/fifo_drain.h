#pragma once
// Runs an action that may write into a FIFO while a reader empties it, so that a write into the
// FIFO cannot block the test for ever.

#include "tests/support/test_support.h"

#include <atomic>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

struct DrainedError {
    std::string error;   // what ErrorOf gives for the action
    size_t drained = 0;  // bytes that came through the FIFO
};

template <typename F>
DrainedError ErrorWhileDraining(const std::string& fifo, F&& action)
{
    DrainedError result;
    std::atomic<bool> done{false};
    std::thread reader([&] {
        const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return;
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got > 0)
                result.drained += size_t(got);
            else if (done)
                break;
            else
                std::this_thread::yield();
        }
        ::close(fd);
    });
    result.error = ErrorOf(action);
    done = true;
    reader.join();
    return result;
}

inline bool IsFifo(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

}  // namespace testsupport
