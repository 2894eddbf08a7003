#include "editor/core/ini_reader.h"

#include "editor/core/bounded_text.h"
#include "platform/ascii.h"
#include "platform/text_file.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace editor {

std::string UpperCaseText(const std::string& text) { return platform::AsciiUpper(text); }

namespace {

// Appends as much of the piece as keeps `kept` within `limit` bytes.
void AppendUpTo(std::string& kept, std::string_view piece, size_t limit)
{
    kept += piece.substr(0, limit - kept.size());
}

// The next line, of which no more than `limit` bytes are kept.
std::string ReadLineUpTo(platform::TextReader& reader, size_t limit)
{
    std::string kept;
    for (bool lineEnd = false; !lineEnd;)
        AppendUpTo(kept, reader.ReadPiece(lineEnd), limit);
    return kept;
}

}  // namespace

IniSectionReader::IniSectionReader(const std::string& fileName, std::string section,
                                   const std::vector<std::string>& keys)
    : path_(fileName.find('.') == std::string::npos ? fileName + ".ini" : fileName), section_(std::move(section))
{
    for (const std::string& key : keys) {
        wanted_.try_emplace(UpperCaseText(key));
        longestKey_ = std::max(longestKey_, key.size());
    }
    // The key part starts empty.
    if (const auto empty = wanted_.find(std::string()); empty != wanted_.end())
        keyPart_ = &empty->second;
}

IniSectionReader::~IniSectionReader() = default;

void IniSectionReader::Open()
{
    reader_ = std::make_unique<platform::TextReader>(path_);
    opened_ = true;
    // Section scan: the last line of the file is never taken as the header.
    const std::string header = "[" + UpperCaseText(section_) + "]";
    while (!reader_->Eof()) {
        const std::string line = ReadLineUpTo(*reader_, header.size() + 1);
        if (reader_->Eof())
            break;
        if (platform::AsciiEqualsIgnoringCase(line, header))
            return;  // the key scan reads on from here
    }
    reader_.reset();
}

void IniSectionReader::ScanLine()
{
    // Key scan: a line without "=" keeps the key part of the last line that had one, and gives
    // that key empty text. The first line to give a key decides it; the line that ends the
    // section (the file's last line, or one that begins with "[") is still taken. Of the key part
    // only as much is kept as a wanted key could equal, and only a wanted key's value is kept, up
    // to its bound (the whole value judged for UTF-8, so that a cut splits no character of it).
    std::string keyPart;
    bool keyPartTooLong = false;
    bool hasEquals = false;
    bool first = true;
    bool bracket = false;
    BoundedText value(kMaxIniValueSize);
    for (bool lineEnd = false; !lineEnd;) {
        std::string_view piece = reader_->ReadPiece(lineEnd);
        if (first && !piece.empty()) {
            first = false;
            bracket = piece.front() == '[';
        }
        if (!hasEquals) {
            const auto eq = piece.find('=');
            const std::string_view part = piece.substr(0, eq);
            keyPartTooLong = keyPartTooLong || keyPart.size() + part.size() > longestKey_;
            if (!keyPartTooLong)
                keyPart += part;
            if (eq == std::string_view::npos)
                continue;
            hasEquals = true;
            const auto known = keyPartTooLong ? wanted_.end() : wanted_.find(UpperCaseText(keyPart));
            keyPart_ = known == wanted_.end() ? nullptr : &known->second;
            piece.remove_prefix(eq + 1);
        }
        if (keyPart_ && !keyPart_->found)
            value.Append(piece);
    }
    if (reader_->Eof() || bracket)
        reader_.reset();
    if (keyPart_ && !keyPart_->found) {
        keyPart_->found = true;
        keyPart_->value = value.Text();
    }
}

std::string IniSectionReader::Value(const std::string& key)
{
    const auto entry = wanted_.find(UpperCaseText(key));
    if (entry == wanted_.end())
        throw std::invalid_argument("IniSectionReader: a key not named at construction");
    if (!opened_)
        Open();
    while (!entry->second.found && reader_)
        ScanLine();
    return entry->second.value;
}

std::string ReadIniValue(const std::string& fileName, const std::string& section, const std::string& key)
{
    return IniSectionReader(fileName, section, {key}).Value(key);
}

}  // namespace editor
