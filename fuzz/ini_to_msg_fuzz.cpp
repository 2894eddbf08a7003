// Marlisk's INI-to-message conversion on any INI file, and back: no crash, the INI unchanged, only
// the message file written (read-only), one line per INI line; converted back, every line whose
// key holds no "}" is what it was.

#include "fuzz/fuzz_support.h"
#include "msgconv/core/conversion.h"
#include "platform/files.h"
#include "platform/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes = fuzz::Bytes(data, size);
    const std::string ini = fuzz::Scratch() + "/" + msgconv::kIniFileName;
    const std::string msg = fuzz::Scratch() + "/" + msgconv::kMsgFileName;
    const std::string back = fuzz::Scratch() + "/back.ini";
    fuzz::ClearFolder(fuzz::Scratch());
    platform::WriteAllBytes(ini, bytes);
    const auto before = fuzz::Snapshot(fuzz::Scratch());

    msgconv::ConvertIniToMsg(ini, msg);

    auto after = fuzz::Snapshot(fuzz::Scratch());
    fuzz::Require(after.erase(msgconv::kMsgFileName) == 1 && after == before, "only the message file is written");
    fuzz::Require(platform::IsReadOnly(msg), "the message file is left read-only");
    const std::string written = platform::ReadAllBytes(msg);
    fuzz::Require(fuzz::LineCount(written) == fuzz::LineCount(bytes), "one message line per INI line");

    msgconv::ConvertMsgToIni(msg, back);
    platform::TextReader original(ini);
    platform::TextReader converted(back);
    converted.ReadLine();  // the header
    while (!original.Eof()) {
        const std::string line = original.ReadLine();
        const std::string again = converted.ReadLine();
        if (line.substr(0, line.find('=')).find('}') == std::string::npos)
            fuzz::Require(again == line, "an INI line converts back");
    }
    return 0;
}
