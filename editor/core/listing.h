#pragma once
// Prototype folder listing: the folder scan, file numbers and the name cache.

#include "platform/game_files.h"

#include <string>
#include <vector>

namespace editor {

// Mask and attribute rule of every scan of a data folder.
inline constexpr const char* kProtoMask = "*.pro";
using platform::kIniFileName;
using platform::kIniSection;
inline constexpr const char* kNameCacheName = "tmp.txt";

// Files of the data folder as the listing sees them, in file-system order.
std::vector<std::string> ScanPrototypes(const std::string& dataFolder);

// Integer value of the first eight characters of the name (of the whole name when shorter);
// raises the conversion error otherwise.
int FileNumber(const std::string& fileName);

// Key of the file's name in the description INI: file number x 100, wrapping in 32 bits.
std::string NameKey(int fileNumber);

// Text of the "Pid Number" column: file number + 16777216.
std::string PidText(int fileNumber);

// Program folder + "/temp".
std::string TempFolder(const std::string& programFolder);

// Writes the name cache for the data folder programFolder + gameSubfolder: one line per
// prototype in scan order, the INI value of its name key (empty when missing). The temp folder
// is made a folder of its own (a link in its place is replaced), and the cache replaces
// whatever stood under its name, a link included; neither link is followed.
void BuildNameCache(const std::string& programFolder, const std::string& gameSubfolder);

}  // namespace editor
