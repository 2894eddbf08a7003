#pragma once
// The unzip component: extracts the entries of an archive that match a file mask into a folder,
// and finds what it extracted there by name without regard to ASCII letter case.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The largest entry that is extracted, uncompressed: far beyond any critter picture or picture list.
inline constexpr uint64_t kMaxEntrySize = uint64_t(64) << 20;

// A bound on the bytes that several extractions write together; each byte written is spent
// from it, also of a file that is removed again.
class ExtractionBudget {
public:
    explicit ExtractionBudget(uint64_t total) : total_(total) {}
    uint64_t total() const { return total_; }
    uint64_t left() const { return total_ - spent_; }
    void Spend(uint64_t bytes) { spent_ += bytes; }

private:
    uint64_t total_;
    uint64_t spent_ = 0;
};

// Opens the archive, writes every entry whose bare name (folder part ignored) matches the mask
// into `folder` under that bare name, replacing a file of the same name in any letter case, and
// closes the archive. A missing archive raises "File not found", an empty one "Invalid Stream",
// one that is no ZIP archive "Unhandled Archive Type"; an empty mask matches no entry, so that the
// archive is only opened and closed. An entry that fails to extract is skipped silently. An entry
// is never written anywhere but directly inside `folder`.
// A matching entry larger than `maxEntrySize` raises "Cannot extract ...: Entry larger than ...":
// by its stated size before any entry is written, and by the bytes it gives while it is written
// (the stated size may lie), its partial file then removed. With a budget, the matching entries
// together may write no more than is left of it, or "Cannot extract ...: Entries larger than ...
// in total" is raised for the entry that crosses it, in the same two ways. An entry that crosses
// it by the bytes it gives is read on, writing nothing more, to its end or past `maxEntrySize`,
// and in the latter case its own message is raised.
void ExtractMatching(const std::string& archive, const std::string& folder, const std::string& mask,
                     uint64_t maxEntrySize = kMaxEntrySize, ExtractionBudget* budget = nullptr);

// The part of an entry name after its last "/" or "\"; empty for folders and for "." or "..".
std::string BareEntryName(const std::string& entryName);

// The path of the file (not a folder) directly inside `folder` whose name equals `name` without
// regard to ASCII letter case, the exact name first; empty when there is none. A name holding a
// "/" or "\" names nothing directly inside the folder and is never found.
std::string FindFileIgnoringCase(const std::string& folder, const std::string& name);

// The names starting with "." that this process extracted into `folder` (a folder scan skips
// them as hidden, but they are the program's own files). The record of the folder is emptied.
std::vector<std::string> TakeExtractedDotNames(const std::string& folder);

}  // namespace platform
