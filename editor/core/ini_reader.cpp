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

namespace {

// UpperCaseText(text) == upper, without making the upper-case copy.
bool UpperCaseEquals(const std::string& text, const std::string& upper)
{
    if (text.size() != upper.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (((c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c) != upper[i])
            return false;
    }
    return true;
}

}  // namespace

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
        if (UpperCaseEquals(line, header)) {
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
                keyPart.assign(line, 0, eq);
            if (reader.Eof() || (!line.empty() && line[0] == '['))
                break;
            if (UpperCaseEquals(keyPart, wanted))
                break;
        }
        // The line last read is compared once more, so a key line at the very end is found.
        // Only a line that holds "=" has a value; any other line gives empty text.
        if (UpperCaseEquals(keyPart, wanted)) {
            const auto eq = line.find('=');
            if (eq != std::string::npos)
                result = line.substr(eq + 1);
        }
    }

    return result;
}

}  // namespace editor
