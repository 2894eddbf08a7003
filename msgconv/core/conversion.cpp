#include "msgconv/core/conversion.h"

#include "platform/files.h"
#include "platform/text_file.h"

namespace msgconv {

std::string MsgLineToIni(std::string line)
{
    if (!line.empty())
        line.erase(0, 1);
    if (!line.empty())
        line.pop_back();
    const auto brace = line.find('}');
    if (brace != std::string::npos)
        line.replace(brace, 4, "=");  // the brace and up to three characters after it
    return line;
}

std::string IniLineToMsg(std::string line)
{
    if (!line.empty())
        line = "{" + line + "}";
    const auto equals = line.find('=');
    if (equals != std::string::npos)
        line.replace(equals, 1, "}{}{");
    return line;
}

void ConvertMsgToIni(const std::string& msgPath, const std::string& iniPath)
{
    platform::TextReader InFile(msgPath);
    platform::TextWriter OutFile(iniPath);
    OutFile.WriteLine(kIniHeader);
    while (!InFile.Eof()) {
        const std::string CurrentLine = InFile.ReadLine();
        OutFile.WriteLine(MsgLineToIni(CurrentLine));
    }
    OutFile.Close();
}

void ConvertIniToMsg(const std::string& iniPath, const std::string& msgPath)
{
    platform::TextReader InFile(iniPath);
    // Clearing the attribute fails when the message table does not exist yet.
    platform::WithReadOnlySetAgainAfterSuccess(msgPath, [&] {
        platform::TextWriter OutFile(msgPath);
        while (!InFile.Eof()) {
            const std::string CurrentLine = InFile.ReadLine();
            OutFile.WriteLine(IniLineToMsg(CurrentLine));
        }
        OutFile.Close();
    });
}

}  // namespace msgconv
