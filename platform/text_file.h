#pragma once
// Text files as bytes: a line ends at LF or CR LF, a byte 26 ends the text, lines are written
// with CR LF. Nothing is decoded or re-encoded.

#include "platform/files.h"

#include <string>

namespace platform {

class TextReader {
public:
    // Opens and reads the file; "File not found" when it is missing.
    explicit TextReader(const std::string& path);

    bool Eof() const { return pos_ >= text_.size(); }
    // The next line without its line end; empty text once the end is reached.
    std::string ReadLine();
    void Close() {}

private:
    std::string text_;
    size_t pos_ = 0;
};

class TextWriter {
public:
    // Creates the file, emptying it if it exists.
    explicit TextWriter(const std::string& path);
    ~TextWriter();
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    void WriteLine(const std::string& line);
    // Writes what is buffered and closes the file; errors are raised.
    void Close();

private:
    void Flush();
    ByteFile file_;
    std::string buffer_;
    bool open_ = true;
};

}  // namespace platform
