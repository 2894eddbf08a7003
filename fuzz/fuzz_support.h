#pragma once
// Helpers of the fuzz targets: a scratch folder per process, folder snapshots and checks.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace fuzz {

// A fresh folder under the system's temporary folder, made on first use and removed at exit.
const std::string& Scratch();

// Removes everything inside the folder (read-only files too), keeping the folder.
void ClearFolder(const std::string& folder);

// What lies under the folder, links not followed: relative name -> kind, mode and contents.
// A subfolder named `skip` (relative) is left out with all it holds.
std::map<std::string, std::string> Snapshot(const std::string& folder, const std::string& skip = {});

// Names directly inside the folder that are not regular files (folders, links, FIFOs), or "".
std::string NonRegularEntries(const std::string& folder);

// Lines as the text reader splits them: cut at byte 26, a line ends at LF.
size_t LineCount(std::string_view text);

inline std::string Bytes(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Reports the broken property and aborts, so that libFuzzer keeps the input.
[[noreturn]] void Fail(const std::string& what);
inline void Require(bool ok, const char* what)
{
    if (!ok)
        Fail(what);
}

}  // namespace fuzz
