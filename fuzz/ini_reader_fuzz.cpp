// The description INI reader on any file: no crash, the file unchanged, nothing else written, a
// value that is text of one line of the file, and the reader, for one key and for many, agreeing
// with the reader's steps done on the whole file in memory.

#include "editor/core/bounded_text.h"
#include "editor/core/ini_reader.h"
#include "fuzz/fuzz_support.h"
#include "platform/files.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// Lines as the text reader splits them: cut at byte 26, a line ends at LF or CR LF.
std::vector<std::string> LinesOf(const std::string& bytes)
{
    const std::string text = bytes.substr(0, bytes.find('\x1A'));
    std::vector<std::string> lines;
    for (size_t pos = 0; pos < text.size();) {
        const size_t lf = std::min(text.find('\n', pos), text.size());
        std::string line = text.substr(pos, lf - pos);
        if (lf < text.size() && !line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        pos = lf + 1;
    }
    return lines;
}

// The look-up's steps over the lines held whole; a value gives at most its bound, cut as one is.
std::string ReferenceValue(const std::vector<std::string>& lines, const std::string& section, const std::string& key)
{
    const std::string header = "[" + editor::UpperCaseText(section) + "]";
    size_t next = 0;
    for (;;) {  // the section scan; the last line is never the header
        if (next + 1 >= lines.size())
            return {};
        if (editor::UpperCaseText(lines[next++]) == header)
            break;
    }
    std::string keyPart;
    for (;;) {  // the key scan; the line that ends it is still compared
        const std::string& line = lines[next++];
        const size_t eq = line.find('=');
        if (eq != std::string::npos)
            keyPart = line.substr(0, eq);
        if (editor::UpperCaseText(keyPart) == editor::UpperCaseText(key)) {
            if (eq == std::string::npos)
                return {};
            editor::BoundedText value(editor::kMaxIniValueSize);
            value.Append(std::string_view(line).substr(eq + 1));
            return value.Text();
        }
        if (next == lines.size() || (!line.empty() && line[0] == '['))
            return {};
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes = fuzz::Bytes(data, size);
    const std::string path = fuzz::Scratch() + "/pro_crit.ini";
    platform::WriteAllBytes(path, bytes);
    const auto before = fuzz::Snapshot(fuzz::Scratch());
    const std::vector<std::string> lines = LinesOf(bytes);

    const std::string value = editor::ReadIniValue(path, "Description", "100");
    fuzz::Require(value == ReferenceValue(lines, "Description", "100"), "one look-up follows the steps");
    fuzz::Require(editor::ReadIniValue(path, "dEsCrIpTiOn", "100") == value, "section and key ignore letter case");
    fuzz::Require(bytes.find(value) != std::string::npos, "the value is text of the file");
    fuzz::Require(value.find_first_of("\n\x1A") == std::string::npos, "the value lies within one line");
    fuzz::Require(editor::ReadIniValue(path, "", "") == ReferenceValue(lines, "", ""),
                  "the empty key follows the steps");
    // One reader for many keys answers each as the steps do, whatever came before.
    editor::IniSectionReader names(path, "Description", {"200", "100", "", "A"});
    for (const char* key : {"200", "100", "", "200", "A"})
        fuzz::Require(names.Value(key) == ReferenceValue(lines, "Description", key), "many keys follow the steps");

    fuzz::Require(fuzz::Snapshot(fuzz::Scratch()) == before, "reading changes no file");
    return 0;
}
