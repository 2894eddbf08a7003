/*
 * Scratch makes one unique folder under the system temporary folder on first call and registers
 * its removal at exit. ClearFolder and that removal both first add owner permissions to every
 * non-link entry, so read-only entries cannot stop deletion. Snapshot maps each relative path
 * under a folder to its lstat mode plus, for regular files, its bytes. Two snapshots therefore
 * compare equal only when no entry was added, removed, retyped, re-permissioned or rewritten. Fail
 * prints the broken property and aborts.
 */
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace fuzz {

namespace fs = std::filesystem;

namespace {

// Read-only files and folders must not stop a removal.
void MakeWritable(const std::string& folder)
{
    std::error_code ec;
    // The error_code overloads end the walk at the first error instead of throwing.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // Links are skipped, since changing permissions through one would touch its target.
        if (!it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
}

void RemoveScratch()
{
    std::error_code ec;
    MakeWritable(Scratch());
    fs::remove_all(Scratch(), ec);
}

}  // namespace

const std::string& Scratch()
{
    // Never destroyed: the removal at exit still needs it.
    static const std::string* path = [] {
        std::string pattern = (fs::temp_directory_path() / "tolvane-fuzz-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in place, so pattern then holds the name of the
        // folder it made.
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        auto* made = new std::string(pattern);
        std::atexit(RemoveScratch);
        return made;
    }();
    return *path;
}

void ClearFolder(const std::string& folder)
{
    MakeWritable(folder);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        fs::remove_all(entry.path(), ec);
}

std::map<std::string, std::string> Snapshot(const std::string& folder, const std::string& skip)
{
    std::map<std::string, std::string> result;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().lexically_relative(folder).string();
        if (name == skip) {
            // Keeps the walk from entering the skipped folder, so nothing under it is recorded.
            it.disable_recursion_pending();
            continue;
        }
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0)
            continue;
        // st_mode holds both the kind and the permission bits, so a permission change alone
        // changes the recorded state.
        std::string state = std::to_string(st.st_mode) + ":";
        if (S_ISREG(st.st_mode)) {
            std::ifstream in(it->path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            state += bytes.str();
        }
        result[name] = state;
    }
    return result;
}

std::string NonRegularEntries(const std::string& folder)
{
    std::string names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec) || entry.is_symlink(ec))
            names += entry.path().filename().string() + " ";
    }
    return names;
}

size_t LineCount(std::string_view text)
{
    text = text.substr(0, text.find('\x1A'));
    size_t lines = 0;
    for (const char c : text)
        lines += c == '\n';
    // The last line counts even without a final LF: "a\nb" gives 1 + 1 = 2, "a\n" gives 1, and ""
    // gives 0.
    return lines + (!text.empty() && text.back() != '\n');
}

void Fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}

}  // namespace fuzz
