#pragma once
// How far this process's resident memory rose above its level before an action, at its peak
// while the action ran.

#include <fstream>
#include <optional>
#include <string>

namespace testsupport {

namespace detail {

// A "kB" line of /proc/self/status in bytes, or -1.
inline long long StatusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string name; status >> name;) {
        long long kilobytes = 0;
        if (name == field + ":" && status >> kilobytes)
            return kilobytes * 1024;
        status.ignore(1 << 20, '\n');
    }
    return -1;
}

}  // namespace detail

// The peak's growth in bytes, or nothing when the kernel cannot reset and report the peak
// (/proc/self/clear_refs and VmHWM).
template <typename F>
std::optional<long long> PeakMemoryGrowth(F&& action)
{
    {
        std::ofstream reset("/proc/self/clear_refs");
        if (!(reset << "5" << std::flush))
            return std::nullopt;
    }
    const long long before = detail::StatusBytes("VmRSS");
    action();
    const long long peak = detail::StatusBytes("VmHWM");
    if (before < 0 || peak < 0)
        return std::nullopt;
    return peak - before;
}

}  // namespace testsupport
