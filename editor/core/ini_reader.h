#pragma once
// The description INI reader: one value of one section, read line by line as bytes.

#include <string>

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

}  // namespace editor
