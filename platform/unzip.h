#pragma once
// The unzip component: extracts the entries of an archive that match a file mask into a folder,
// and finds what it extracted there by name without regard to ASCII letter case.

#include <string>
#include <vector>

namespace platform {

// Opens the archive, writes every entry whose bare name (folder part ignored) matches the mask
// into `folder` under that bare name, replacing a file of the same name in any letter case, and
// closes the archive. A missing archive raises "File not found", an empty one "Invalid Stream",
// one that is no ZIP archive "Unhandled Archive Type". An entry that fails to extract is skipped
// silently. An entry is never written anywhere but directly inside `folder`.
void ExtractMatching(const std::string& archive, const std::string& folder, const std::string& mask);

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
