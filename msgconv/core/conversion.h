#pragma once
// The message table converter: the two line rules and the two whole-file conversions.
// Lines are byte strings; nothing is decoded, re-encoded or trimmed.

#include "platform/game_files.h"

#include <string>

namespace msgconv {

// Fixed file names, taken from the current directory by the window.
inline constexpr const char* kMsgFileName = "pro_crit.msg";
using platform::kIniFileName;

// Header line of the description INI.
using platform::kIniHeader;

// "{" number "}{}{" text "}" becomes number "=" text.
std::string MsgLineToIni(std::string line);

// key "=" text becomes "{" key "}{}{" text "}"; an empty line stays empty.
std::string IniLineToMsg(std::string line);

// Reads the message file, then creates the INI file: the header, then one line per message line.
void ConvertMsgToIni(const std::string& msgPath, const std::string& iniPath);

// Reads the INI file, then rewrites the message file (one line per INI line, the header included)
// and leaves it read-only.
void ConvertIniToMsg(const std::string& iniPath, const std::string& msgPath);

}  // namespace msgconv
