// The description INI reader on any file: no crash, the file unchanged, nothing else written, a
// value that is text of one line of the file, and the reader for many keys agreeing with it.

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
    // One reader for many keys agrees with a fresh look-up of each, whatever came before.
    editor::IniSectionReader names(path, "Description");
    for (const char* key : {"200", "100", "", "200", "A"})
        fuzz::Require(names.Value(key) == editor::ReadIniValue(path, "Description", key), "many keys agree with one");

    fuzz::Require(fuzz::Snapshot(fuzz::Scratch()) == before, "reading changes no file");
    return 0;
}
