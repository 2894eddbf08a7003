#include "editor/core/ini_reader.h"

#include "platform/ascii.h"
#include "platform/text_file.h"

#include <utility>

namespace editor {

std::string UpperCaseText(const std::string& text) { return platform::AsciiUpper(text); }

IniSectionReader::IniSectionReader(const std::string& fileName, std::string section, Use use)
    : path_(fileName.find('.') == std::string::npos ? fileName + ".ini" : fileName), section_(std::move(section)),
      keepValues_(use == ManyKeys)
{
}

IniSectionReader::~IniSectionReader() = default;

void IniSectionReader::Open()
{
    reader_ = std::make_unique<platform::TextReader>(path_);
    opened_ = true;
    // Section scan: the last line of the file is never taken as the header.
    const std::string header = "[" + UpperCaseText(section_) + "]";
    while (!reader_->Eof()) {
        const std::string line = reader_->ReadLine();
        if (reader_->Eof())
            break;
        if (platform::AsciiEqualsIgnoringCase(line, header))
            return;  // the key scan reads on from here
    }
    reader_.reset();
}

std::string IniSectionReader::Value(const std::string& key)
{
    if (!opened_)
        Open();
    const std::string wanted = UpperCaseText(key);
    if (const auto known = values_.find(wanted); known != values_.end())
        return known->second;
    // Key scan: a line without "=" keeps the key part of the last line that had one, and gives
    // that key empty text. The first line to give a key decides it; the line that ends the
    // section (the file's last line, or one that begins with "[") is still taken.
    while (reader_) {
        const std::string line = reader_->ReadLine();
        const auto eq = line.find('=');
        if (eq != std::string::npos)
            keyPart_.assign(line, 0, eq);
        if (reader_->Eof() || (!line.empty() && line[0] == '['))
            reader_.reset();
        const bool match = platform::AsciiEqualsIgnoringCase(keyPart_, wanted);
        if (!match && !keepValues_)
            continue;
        std::string value = eq == std::string::npos ? std::string() : line.substr(eq + 1);
        if (!keepValues_)
            return value;
        const auto entry = values_.try_emplace(UpperCaseText(keyPart_), std::move(value));
        if (match)
            return entry.first->second;
    }
    return {};
}

std::string ReadIniValue(const std::string& fileName, const std::string& section, const std::string& key)
{
    return IniSectionReader(fileName, section, IniSectionReader::OneKey).Value(key);
}

}  // namespace editor
