#include "platform/unzip.h"

#include "platform/ascii.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/zip_handles.h"

#include <cerrno>
#include <climits>
#include <filesystem>
#include <map>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <zip.h>

namespace platform {

namespace {

// Names of the folder's entries that equal `name` in any letter case.
std::vector<std::string> CaseVariants(const std::string& folder, const std::string& name)
{
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder.empty() ? "." : folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string entryName = entry->path().filename().native();
        if (AsciiEqualsIgnoringCase(entryName, name))
            names.push_back(entryName);
    }
    return names;
}

std::string FolderKey(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// Names starting with "." extracted by this process, by folder.
std::map<std::string, std::set<std::string>>& ExtractedDotNames()
{
    static std::map<std::string, std::set<std::string>> names;
    return names;
}

// Clears the way for an entry: the name in every letter case goes, as on a file system that
// ignores case; a folder of that name stops the entry.
bool ClearTarget(const std::string& folder, const std::string& bare)
{
    for (const std::string& name : CaseVariants(folder, bare)) {
        const std::string path = JoinPath(folder, name);
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode) || ::unlink(path.c_str()) != 0)
            return false;
    }
    return true;
}

std::string SizeText(uint64_t bytes)
{
    constexpr uint64_t kMiB = uint64_t(1) << 20;
    return bytes % kMiB == 0 ? std::to_string(bytes / kMiB) + " MiB" : std::to_string(bytes) + " bytes";
}

[[noreturn]] void ThrowCannotExtract(const std::string& archive, const std::string& bare, const std::string& reason)
{
    throw Error("Cannot extract \"" + bare + "\" from \"" + archive + "\": " + reason);
}

[[noreturn]] void ThrowTooLarge(const std::string& archive, const std::string& bare, uint64_t maxEntrySize)
{
    ThrowCannotExtract(archive, bare, "Entry larger than " + SizeText(maxEntrySize));
}

[[noreturn]] void ThrowOverBudget(const std::string& archive, const std::string& bare, const ExtractionBudget& budget)
{
    ThrowCannotExtract(archive, bare, "Entries larger than " + SizeText(budget.total()) + " in total");
}

struct Match {
    zip_uint64_t index;
    std::string bare;
    uint64_t statedSize = 0;  // 0 when the archive states none
};

// Writes one entry; false when anything fails (the entry is then skipped). An entry that gives
// more than `maxEntrySize` bytes, or more than is left of the budget, is removed again and raises.
// Past the budget it is read on, writing nothing, up to its end or the entry limit, so that an
// entry too large by itself is refused as that.
bool ExtractEntry(zip_t* archive, const Match& match, const std::string& folder, uint64_t maxEntrySize,
                  ExtractionBudget* budget, const std::string& archivePath)
{
    ZipEntry entry(zip_fopen_index(archive, match.index, 0));
    if (!entry)
        return false;
    // Replace whatever stands at the target, never following a link out of the folder: the
    // exclusive create fails on a link left under the name.
    if (!ClearTarget(folder, match.bare))
        return false;
    const std::string target = JoinPath(folder, match.bare);
    bool created = false;
    bool tooLarge = false;
    bool overBudget = false;
    try {
        ByteFile file = ByteFile::CreateNew(target);
        created = true;
        char buffer[65536];
        zip_int64_t got = 0;
        uint64_t given = 0;
        while ((got = zip_fread(entry.get(), buffer, sizeof buffer)) > 0) {
            const auto bytes = static_cast<uint64_t>(got);
            given += bytes;
            if (given > maxEntrySize) {
                tooLarge = true;
                break;
            }
            if (overBudget)
                continue;
            if (budget) {
                if (bytes > budget->left()) {
                    overBudget = true;
                    continue;
                }
                budget->Spend(bytes);
            }
            file.Write(buffer, static_cast<size_t>(got));
        }
        file.Close();
        if (got == 0 && !overBudget)
            return true;
    } catch (const IoError&) {
        if (!created)
            return false;
    }
    ::unlink(target.c_str());
    if (tooLarge)
        ThrowTooLarge(archivePath, match.bare, maxEntrySize);
    if (overBudget)
        ThrowOverBudget(archivePath, match.bare, *budget);
    return false;
}

}  // namespace

std::string BareEntryName(const std::string& entryName)
{
    const auto cut = entryName.find_last_of("/\\");
    std::string bare = cut == std::string::npos ? entryName : entryName.substr(cut + 1);
    if (bare == "." || bare == "..")
        return {};
    return bare;
}

void ExtractMatching(const std::string& archive, const std::string& folder, const std::string& mask,
                     uint64_t maxEntrySize, ExtractionBudget* budget)
{
    struct stat st {};
    if (archive.empty())
        throw IoError(kInvalidHandle);
    RequireRegularFile(archive);  // a FIFO or a device would block the archive's open
    if (::stat(archive.c_str(), &st) != 0)
        ThrowIoFromErrno(errno, archive);
    if (S_ISREG(st.st_mode) && st.st_size == 0)
        throw Error("Invalid Stream");

    int err = 0;
    ZipArchive zip(zip_open(archive.c_str(), ZIP_RDONLY, &err));
    if (!zip) {
        if (err == ZIP_ER_OPEN || err == ZIP_ER_READ)
            throw IoError(kAccessDenied);
        throw Error("Unhandled Archive Type");
    }
    std::vector<Match> matches;
    const zip_int64_t count = mask.empty() ? 0 : zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* rawName = zip_get_name(zip.get(), index, ZIP_FL_ENC_RAW);
        if (!rawName)
            continue;
        std::string bare = BareEntryName(rawName);
        if (bare.empty() || !MatchesMask(bare, mask))
            continue;
        zip_stat_t entryStat;
        uint64_t statedSize = 0;
        if (zip_stat_index(zip.get(), index, 0, &entryStat) == 0 && (entryStat.valid & ZIP_STAT_SIZE))
            statedSize = entryStat.size;
        if (statedSize > maxEntrySize)
            ThrowTooLarge(archive, bare, maxEntrySize);
        matches.push_back({index, std::move(bare), statedSize});
    }
    // The stated sizes against the budget, before anything is written.
    if (budget) {
        uint64_t stated = 0;
        for (const Match& match : matches) {
            stated += match.statedSize;
            if (stated > budget->left())
                ThrowOverBudget(archive, match.bare, *budget);
        }
    }
    for (const Match& match : matches)
        if (ExtractEntry(zip.get(), match, folder, maxEntrySize, budget, archive) && match.bare[0] == '.')
            ExtractedDotNames()[FolderKey(folder)].insert(match.bare);
}

std::string FindFileIgnoringCase(const std::string& folder, const std::string& name)
{
    // A separator of either kind names another folder, and a NUL would cut the path short.
    static const std::string kNotInName("/\\\0", 3);
    // No file has a name longer than NAME_MAX; a long name is not even joined to the folder.
    if (name.empty() || name.size() > NAME_MAX || name == "." || name == ".." ||
        name.find_first_of(kNotInName) != std::string::npos)
        return {};
    if (FileExists(JoinPath(folder, name)))
        return JoinPath(folder, name);
    std::string found;
    for (const std::string& variant : CaseVariants(folder, name))
        if (FileExists(JoinPath(folder, variant)) && (found.empty() || variant < found))
            found = variant;
    return found.empty() ? found : JoinPath(folder, found);
}

std::vector<std::string> TakeExtractedDotNames(const std::string& folder)
{
    const auto record = ExtractedDotNames().find(FolderKey(folder));
    if (record == ExtractedDotNames().end())
        return {};
    std::vector<std::string> names(record->second.begin(), record->second.end());
    ExtractedDotNames().erase(record);
    return names;
}

}  // namespace platform
