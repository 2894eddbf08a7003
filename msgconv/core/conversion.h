#pragma once
// The message table converter: the two line rules and the two whole-file conversions.
// Lines are byte strings; nothing is decoded, re-encoded or trimmed.

#include "platform/game_files.h"

#include <optional>
#include <string>
#include <string_view>

namespace msgconv {

// Fixed file names, taken from the current directory by the window.
inline constexpr const char* kMsgFileName = "pro_crit.msg";
using platform::kIniFileName;

// Header line of the description INI.
using platform::kIniHeader;

// The two line rules over one line given in pieces (as a text reader gives a long line): Feed
// appends what the pieces so far convert to, Finish what the line's end adds. Neither holds more
// of the line than one character.

// The first and the last character go; the first "}" of what is left and up to three characters
// after it become "=". So "{" number "}{}{" text "}" becomes number "=" text.
class MsgToIniRule {
public:
    void Feed(std::string_view piece, std::string& out);
    void Finish(std::string&) {}  // the held last character is dropped

private:
    void Convert(std::string_view text, std::string& out);
    bool dropFirst_ = true;
    std::optional<char> held_;  // the last character so far
    int skip_ = -1;             // characters still dropped after the brace; -1 before it
};

// A line that is not empty is put in braces, and its first "=" becomes "}{}{". So key "=" text
// becomes "{" key "}{}{" text "}".
class IniToMsgRule {
public:
    void Feed(std::string_view piece, std::string& out);
    void Finish(std::string& out);

private:
    bool opened_ = false;
    bool equalsDone_ = false;
};

std::string MsgLineToIni(std::string_view line);
std::string IniLineToMsg(std::string_view line);

// Reads the message file and writes the INI file in its place: the header, then one line per
// message line. The INI file is replaced whole, once complete (see platform::WholeFileReplacement,
// also for where it is written in place); on an error it stays as it was.
// An output that is the input itself (through a link) is refused and neither file touched.
void ConvertMsgToIni(const std::string& msgPath, const std::string& iniPath);

// Reads the INI file and writes the message file in its place (one line per INI line, the header
// included), replaced whole once complete, and leaves it read-only. On an error the old message
// file stays as it was, its attributes included; an output that is the input is refused.
void ConvertIniToMsg(const std::string& iniPath, const std::string& msgPath);

}  // namespace msgconv
