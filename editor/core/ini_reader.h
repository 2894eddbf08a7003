#pragma once
// The description INI reader: one value of one section, read line by line as bytes.

#include <memory>
#include <string>
#include <unordered_map>

namespace platform {
class TextReader;
}

namespace editor {

// Copy of the text with "a" to "z" replaced by "A" to "Z"; every other byte unchanged.
std::string UpperCaseText(const std::string& text);

// Value of the first line of the section whose key part (the text before the first "=") equals
// the key, ignoring the case of a-z; empty text when there is no such section or line. The
// section's header must fill its line and only its first occurrence is searched; it ends at the
// next line that begins with "[". A file name without any "." gets ".ini" appended. A missing
// file raises "File not found"; other I/O failures raise the platform's I/O error. The file is
// read a line at a time and only up to the line that decides the result.
std::string ReadIniValue(const std::string& fileName, const std::string& section, const std::string& key);

// One section of one file for many look-ups: Value(key) gives what ReadIniValue gives for the
// file, the section and that key, in any order of keys. The file is opened at the first look-up
// (its errors are raised there) and read once from the front, only as far as the look-ups so far
// needed; for ManyKeys each key part met on the way is kept, for OneKey nothing is (a second
// look-up then finds only what lies after the first one's line).
class IniSectionReader {
public:
    enum Use { ManyKeys, OneKey };
    IniSectionReader(const std::string& fileName, std::string section, Use use = ManyKeys);
    ~IniSectionReader();
    IniSectionReader(const IniSectionReader&) = delete;
    IniSectionReader& operator=(const IniSectionReader&) = delete;

    std::string Value(const std::string& key);

private:
    void Open();

    std::string path_;
    std::string section_;
    bool keepValues_;
    bool opened_ = false;
    std::unique_ptr<platform::TextReader> reader_;  // within the section; none once it has ended
    std::string keyPart_;
    std::unordered_map<std::string, std::string> values_;  // upper-case key part -> first value
};

}  // namespace editor
