#include "msgconv/core/conversion.h"

#include "platform/errors.h"
#include "platform/text_file.h"
#include "platform/whole_file_replacement.h"

#include <algorithm>

namespace msgconv {

void MsgToIniRule::Feed(std::string_view piece, std::string& out)
{
    if (dropFirst_ && !piece.empty()) {
        piece.remove_prefix(1);
        dropFirst_ = false;
    }
    if (piece.empty())
        return;
    if (held_)
        Convert(std::string_view(&*held_, 1), out);
    Convert(piece.substr(0, piece.size() - 1), out);
    held_ = piece.back();  // dropped unless more of the line follows
}

void MsgToIniRule::Convert(std::string_view text, std::string& out)
{
    while (!text.empty()) {
        if (skip_ < 0) {
            const auto brace = text.find('}');
            out.append(text.substr(0, brace));
            if (brace == std::string_view::npos)
                return;
            out += '=';
            skip_ = 3;  // the brace goes with up to three characters after it
            text.remove_prefix(brace + 1);
        } else if (skip_ > 0) {
            const size_t skipped = std::min(size_t(skip_), text.size());
            skip_ -= int(skipped);
            text.remove_prefix(skipped);
        } else {
            out.append(text);
            return;
        }
    }
}

void IniToMsgRule::Feed(std::string_view piece, std::string& out)
{
    if (piece.empty())
        return;
    if (!opened_) {
        out += '{';
        opened_ = true;
    }
    if (!equalsDone_) {
        const auto equals = piece.find('=');
        out.append(piece.substr(0, equals));
        if (equals == std::string_view::npos)
            return;
        out += "}{}{";
        equalsDone_ = true;
        piece.remove_prefix(equals + 1);
    }
    out.append(piece);
}

void IniToMsgRule::Finish(std::string& out)
{
    if (opened_)
        out += '}';
}

namespace {

template <class Rule>
std::string ConvertLine(std::string_view line)
{
    std::string out;
    Rule rule;
    rule.Feed(line, out);
    rule.Finish(out);
    return out;
}

// The output name must not lead to the input: the conversion would read what it writes.
void RequireOtherFile(const platform::TextReader& input, const std::string& inputPath,
                      const platform::WholeFileReplacement& output)
{
    if (output.Replaces(input.File()))
        throw platform::Error("\"" + output.Path() + "\" is the same file as \"" + inputPath +
                              "\": nothing was converted");
}

// Converts every line of the input a piece at a time, so that no line is ever held whole; a
// header line (when not empty) comes first.
template <class Rule>
void ConvertLines(platform::TextReader& InFile, std::string_view header, platform::TextWriter& OutFile)
{
    if (!header.empty())
        OutFile.WriteLine(header);
    std::string converted;
    while (!InFile.Eof()) {
        Rule CurrentLine;
        for (bool lineEnd = false; !lineEnd;) {
            CurrentLine.Feed(InFile.ReadPiece(lineEnd), converted);
            if (lineEnd)
                CurrentLine.Finish(converted);
            OutFile.Write(converted);
            converted.clear();
        }
        OutFile.EndLine();
    }
}

template <class Rule>
void Convert(const std::string& inputPath, const std::string& outputPath, std::string_view header,
             platform::WholeFileReplacement::ReadOnly readOnly)
{
    platform::TextReader InFile(inputPath);
    platform::WholeFileReplacement output(outputPath, readOnly);
    RequireOtherFile(InFile, inputPath, output);
    platform::TextWriter OutFile{std::move(output)};
    ConvertLines<Rule>(InFile, header, OutFile);
    OutFile.Close();
}

}  // namespace

std::string MsgLineToIni(std::string_view line) { return ConvertLine<MsgToIniRule>(line); }

std::string IniLineToMsg(std::string_view line) { return ConvertLine<IniToMsgRule>(line); }

void ConvertMsgToIni(const std::string& msgPath, const std::string& iniPath)
{
    Convert<MsgToIniRule>(msgPath, iniPath, kIniHeader, platform::WholeFileReplacement::ReadOnly::Refused);
}

void ConvertIniToMsg(const std::string& iniPath, const std::string& msgPath)
{
    // The read-only message table of the last run is replaced, and the new one is left read-only;
    // the old file keeps its attributes until the new one is complete.
    Convert<IniToMsgRule>(iniPath, msgPath, {}, platform::WholeFileReplacement::ReadOnly::Replaced);
}

}  // namespace msgconv
