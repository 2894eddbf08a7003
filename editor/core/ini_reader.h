#pragma once
// The description INI reader: one value of one section, read line by line as bytes.

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {
class TextReader;
}

namespace editor {

// Copy of the text with "a" to "z" replaced by "A" to "Z"; every other byte unchanged.
std::string UpperCaseText(const std::string& text);

// The most bytes of a value that a look-up gives: the rest of its line is read past, never held.
// Far beyond any name, and as long as the longest text the reader's upper-casing counts.
inline constexpr size_t kMaxIniValueSize = 65535;

// Value of the first line of the section whose key part (the text before the first "=") equals
// the key, ignoring the case of a-z; empty text when there is no such section or line. The
// section's header must fill its line and only its first occurrence is searched; it ends at the
// next line that begins with "[". A file name without any "." gets ".ini" appended. A missing
// file raises "File not found"; other I/O failures raise the platform's I/O error. A longer value
// gives its first kMaxIniValueSize bytes, less a character cut there when the whole value is valid
// UTF-8 (see BoundedText). The file is read only up to the line that decides the result, and of
// the lines passed on the way no more is kept than the comparison needs.
std::string ReadIniValue(const std::string& fileName, const std::string& section, const std::string& key);

// One section of one file for many look-ups: Value(key) gives what ReadIniValue gives for the
// file, the section and that key, in any order of the keys named at construction (any other key
// is refused with std::invalid_argument). The file is opened at the first look-up (its errors are
// raised there) and read once from the front, only as far as the look-ups so far needed. Only the
// values of the named keys are kept, and of any other line no more than a key comparison needs.
class IniSectionReader {
public:
    IniSectionReader(const std::string& fileName, std::string section, const std::vector<std::string>& keys);
    ~IniSectionReader();
    IniSectionReader(const IniSectionReader&) = delete;
    IniSectionReader& operator=(const IniSectionReader&) = delete;

    std::string Value(const std::string& key);

private:
    struct Wanted {
        bool found = false;  // its first line has been read
        std::string value;
    };
    void Open();
    // Reads one line of the key scan; the line that ends the section closes the file.
    void ScanLine();

    std::string path_;
    std::string section_;
    bool opened_ = false;
    std::unique_ptr<platform::TextReader> reader_;    // within the section; none once it has ended
    std::unordered_map<std::string, Wanted> wanted_;  // by upper-case key
    size_t longestKey_ = 0;
    Wanted* keyPart_ = nullptr;  // the wanted key that the last key part equals, if any
};

}  // namespace editor
