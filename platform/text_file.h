#pragma once
// Text files as bytes: a line ends at LF or CR LF, a byte 26 ends the text, lines are written
// with CR LF. Nothing is decoded or re-encoded.

#include "platform/files.h"
#include "platform/whole_file_replacement.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The line end every text file is written with.
inline constexpr std::string_view kLineEnd = "\r\n";

// Reads a text file line by line through a buffer of its own: memory stays bounded by the
// longest line read, and what follows the last line read is never read.
class TextReader {
public:
    // Opens the file (a regular file only, see ByteFile::OpenRead); "File not found" when it is
    // missing.
    // The destructor closes the file.
    explicit TextReader(const std::string& path);

    // True once no line is left (between lines; after ReadPiece it may read the next chunk).
    bool Eof()
    {
        Lookahead();
        return buffer_.empty() && endOfText_ && !pendingCr_;
    }
    // The next line without its line end; empty text once the end is reached.
    std::string ReadLine();
    // The next line a piece at a time, for a reader that keeps only what it needs of a long line:
    // the pieces of one line, joined, are what ReadLine gives, and `lineEnd` is set with its last
    // piece. A piece is valid until the next call of ReadPiece, ReadLine or Eof.
    std::string_view ReadPiece(bool& lineEnd);
    // Reads past the next line as ReadLine does, keeping nothing of it.
    void SkipLine();

    const ByteFile& File() const { return file_; }

private:
    // Reads the next chunk into the buffer; false when no text is left.
    bool Refill();
    // Makes Eof() exact: text is buffered unless the end was reached.
    void Lookahead();

    ByteFile file_;
    std::unique_ptr<char[]> chunk_;
    std::string_view buffer_;  // what is left of the chunk last read
    bool endOfText_ = false;   // the file's end or a byte 26 was reached
    bool pendingCr_ = false;   // a CR ended the last piece: part of the line unless an LF follows
};

class TextWriter {
public:
    // Creates the file, emptying it if it exists.
    explicit TextWriter(const std::string& path);
    // Writes into a file the caller created (ByteFile::RemoveAndCreate, for instance).
    explicit TextWriter(ByteFile file);
    // Writes the replacement of a file: Close puts it in place; a writer destroyed before its
    // Close (by an error) leaves the old file as it was.
    explicit TextWriter(WholeFileReplacement replacement);
    ~TextWriter();
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    // Text of the current line; the line is ended by EndLine.
    void Write(std::string_view text);
    void EndLine() { Write(kLineEnd); }
    void WriteLine(std::string_view line)
    {
        Write(line);
        EndLine();
    }
    // Writes what is buffered and closes the file (or puts the replacement in place); errors are
    // raised.
    void Close();

private:
    ByteFile& Out() { return replacement_ ? replacement_->File() : file_; }
    void Flush();
    ByteFile file_;
    std::optional<WholeFileReplacement> replacement_;
    std::string buffer_;
    bool open_ = true;
};

}  // namespace platform
