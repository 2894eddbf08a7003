#pragma once
// Texts of which only the first bytes are held: a long line of a file is read a piece at a time
// and read past. A text is shown as UTF-8 when the whole of it is valid UTF-8, else in the ANSI
// code page (platform/text_codec.h); a cut keeps the part it holds shown the same way.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace editor {

// Whether the bytes fed so far are valid UTF-8 as the display takes it: no overlong form,
// surrogate, code point above U+10FFFF or stray continuation byte, and the last character whole.
class Utf8Check {
public:
    void Feed(std::string_view bytes);
    bool Valid() const { return !failed_ && needed_ == 0; }

private:
    int needed_ = 0;             // continuation bytes that the current character still needs
    unsigned char low_ = 0x80;   // the range of the next continuation byte
    unsigned char high_ = 0xBF;  //
    bool failed_ = false;
};

// A text of `size` bytes cut to its first `bound` bytes, from `start`, which holds at least as
// many of its first bytes as are kept. When the text is longer, the cut falls at the bound, or at
// the last whole character within it when the whole text is valid UTF-8 (`utf8`).
std::string CutToBound(std::string_view start, uint64_t size, size_t bound, bool utf8);

// The first bytes of a text given in pieces: at most `bound` of them are kept, and a text longer
// than that is cut at the bound, at its last whole character when the whole text is valid UTF-8.
class BoundedText {
public:
    explicit BoundedText(size_t bound) : bound_(bound) {}
    void Append(std::string_view piece);
    // What is kept of the text given so far, cut as above.
    std::string Text() const;

private:
    size_t bound_;
    std::string kept_;
    uint64_t size_ = 0;
    Utf8Check utf8_;
};

}  // namespace editor
