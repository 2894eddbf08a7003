#pragma once
// The unzip component: extracts the entries of an archive that match a file mask into a folder.

#include <string>

namespace platform {

// Opens the archive, writes every entry whose bare name (folder part ignored) matches the mask
// into `folder` under that bare name, replacing a file of the same name, and closes the archive.
// A missing archive raises "File not found", an empty one "Invalid Stream", one that is no ZIP
// archive "Unhandled Archive Type". An entry that fails to extract is skipped silently.
// An entry is never written anywhere but directly inside `folder`.
void ExtractMatching(const std::string& archive, const std::string& folder, const std::string& mask);

// The part of an entry name after its last "/" or "\"; empty for folders and for "." or "..".
std::string BareEntryName(const std::string& entryName);

}  // namespace platform
