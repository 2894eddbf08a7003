#include "editor/core/ini_reader.h"

#include "platform/text_file.h"

namespace editor {

std::string UpperCaseText(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (const char c : text)
        result += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return result;
}

std::string ReadIniValue(const std::string& fileName, const std::string& section, const std::string& key)
{
    const std::string path = fileName.find('.') == std::string::npos ? fileName + ".ini" : fileName;
    platform::TextReader reader(path);

    std::string result;
    std::string keyPart;
    std::string line;

    // Section scan: the last line of the file is never taken as the header.
    const std::string header = "[" + UpperCaseText(section) + "]";
    bool inSection = false;
    while (!reader.Eof()) {
        line = reader.ReadLine();
        if (reader.Eof())
            break;
        if (UpperCaseText(line) == header) {
            inSection = true;
            break;
        }
    }

    if (inSection && !reader.Eof()) {
        const std::string wanted = UpperCaseText(key);
        // Key scan: a line without "=" keeps the key part of the last line that had one.
        for (;;) {
            line = reader.ReadLine();
            const auto eq = line.find('=');
            if (eq != std::string::npos)
                keyPart = line.substr(0, eq);
            if (reader.Eof() || (!line.empty() && line[0] == '['))
                break;
            if (wanted == UpperCaseText(keyPart))
                break;
        }
        // The line last read is compared once more, so a key line at the very end is found.
        // Only a line that holds "=" has a value; any other line gives empty text.
        if (wanted == UpperCaseText(keyPart)) {
            const auto eq = line.find('=');
            if (eq != std::string::npos)
                result = line.substr(eq + 1);
        }
    }

    return result;
}

}  // namespace editor
