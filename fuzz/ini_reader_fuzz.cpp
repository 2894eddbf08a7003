// The description INI reader on any file: no crash, the file unchanged, nothing else written, and
// a value that is text of one line of the file.

#include "editor/core/ini_reader.h"
#include "fuzz/fuzz_support.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes = fuzz::Bytes(data, size);
    const std::string path = fuzz::Scratch() + "/pro_crit.ini";
    platform::WriteAllBytes(path, bytes);
    const auto before = fuzz::Snapshot(fuzz::Scratch());

    const std::string value = editor::ReadIniValue(path, "Description", "100");
    fuzz::Require(editor::ReadIniValue(path, "dEsCrIpTiOn", "100") == value, "section and key ignore letter case");
    fuzz::Require(bytes.find(value) != std::string::npos, "the value is text of the file");
    fuzz::Require(value.find_first_of("\n\x1A") == std::string::npos, "the value lies within one line");
    editor::ReadIniValue(path, "", "");

    fuzz::Require(fuzz::Snapshot(fuzz::Scratch()) == before, "reading changes no file");
    return 0;
}
