#pragma once
// The games' own file names and sizes that the editor, the message table converter and the
// sample generator share.

#include <cstdint>
#include <string_view>

namespace platform {

// The description INI of a game folder and its one section.
inline constexpr const char* kIniFileName = "pro_crit.ini";
inline constexpr const char* kIniSection = "Description";
inline constexpr const char* kIniHeader = "[Description]";  // the section's header line
static_assert(std::string_view(kIniHeader).size() == std::string_view(kIniSection).size() + 2 &&
              std::string_view(kIniHeader).substr(1).starts_with(kIniSection) &&
              std::string_view(kIniHeader).front() == '[' && std::string_view(kIniHeader).back() == ']');

// The two sizes of a critter prototype file; every field lies at the same offset in both.
inline constexpr int64_t kFallout1ProtoSize = 412;
inline constexpr int64_t kFallout2ProtoSize = 416;

}  // namespace platform
