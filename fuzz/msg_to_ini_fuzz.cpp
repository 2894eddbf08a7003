// Marlisk's message-to-INI conversion on any message file: no crash, the message file unchanged,
// only the INI written: the header and one line per message line; a well-formed line converts back.

#include "fuzz/fuzz_support.h"
#include "msgconv/core/conversion.h"
#include "platform/files.h"
#include "platform/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes = fuzz::Bytes(data, size);
    const std::string msg = fuzz::Scratch() + "/" + msgconv::kMsgFileName;
    const std::string ini = fuzz::Scratch() + "/" + msgconv::kIniFileName;
    fuzz::ClearFolder(fuzz::Scratch());
    platform::WriteAllBytes(msg, bytes);
    const auto before = fuzz::Snapshot(fuzz::Scratch());

    msgconv::ConvertMsgToIni(msg, ini);

    auto after = fuzz::Snapshot(fuzz::Scratch());
    fuzz::Require(after.erase(msgconv::kIniFileName) == 1 && after == before, "only the INI file is written");
    const std::string written = platform::ReadAllBytes(ini);
    fuzz::Require(written.starts_with(std::string(msgconv::kIniHeader) + "\r\n"), "the INI starts with its header");
    fuzz::Require(fuzz::LineCount(written) == 1 + fuzz::LineCount(bytes), "one INI line per message line");

    // "{key}{}{text}" with no "=" in the key comes back from the INI line unchanged.
    platform::TextReader lines(msg);
    while (!lines.Eof()) {
        const std::string line = lines.ReadLine();
        const auto brace = line.find('}');
        if (line.size() < 5 || line.front() != '{' || line.back() != '}' || line.compare(brace, 4, "}{}{") != 0 ||
            line.find('=') < brace)
            continue;
        fuzz::Require(msgconv::IniLineToMsg(msgconv::MsgLineToIni(line)) == line, "a message line converts back");
    }
    return 0;
}
