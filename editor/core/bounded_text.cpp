#include "editor/core/bounded_text.h"

#include <cstring>

namespace editor {

void Utf8Check::Feed(std::string_view bytes)
{
    const size_t size = bytes.size();
    for (size_t i = 0; i < size && !failed_;) {
        if (needed_ > 0) {
            const auto byte = static_cast<unsigned char>(bytes[i++]);
            failed_ = byte < low_ || byte > high_;
            --needed_;
            low_ = 0x80;
            high_ = 0xBF;
            continue;
        }
        // Plain ASCII eight bytes at a time: a long line is mostly that.
        for (uint64_t word = 0; i + sizeof word <= size; i += sizeof word) {
            std::memcpy(&word, bytes.data() + i, sizeof word);
            if (word & 0x8080808080808080u)
                break;
        }
        if (i == size)
            break;
        const auto lead = static_cast<unsigned char>(bytes[i++]);
        if (lead < 0x80)
            continue;
        if (lead >= 0xC2 && lead <= 0xDF) {
            needed_ = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            needed_ = 2;
            low_ = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong form
            high_ = lead == 0xED ? 0x9F : 0xBF;  // no surrogate
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            needed_ = 3;
            low_ = lead == 0xF0 ? 0x90 : 0x80;   // no overlong form
            high_ = lead == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
        } else {
            failed_ = true;  // a continuation byte, an overlong lead or no lead at all
        }
    }
}

namespace {

// The length of `bytes`, the start of a valid UTF-8 text, less a character held only in part at
// its end.
size_t WholeCharacters(std::string_view bytes)
{
    // The last character starts within the last four bytes.
    for (size_t start = bytes.size(); start > 0 && bytes.size() - start < 4;) {
        const auto byte = static_cast<unsigned char>(bytes[--start]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        return start + length <= bytes.size() ? bytes.size() : start;
    }
    return bytes.size();
}

}  // namespace

std::string CutToBound(std::string_view start, uint64_t size, size_t bound, bool utf8)
{
    std::string_view kept = start.substr(0, size < bound ? size_t(size) : bound);
    if (size > bound && utf8)
        kept = kept.substr(0, WholeCharacters(kept));
    return std::string(kept);
}

void BoundedText::Append(std::string_view piece)
{
    kept_ += piece.substr(0, bound_ - kept_.size());
    size_ += piece.size();
    utf8_.Feed(piece);
}

std::string BoundedText::Text() const { return CutToBound(kept_, size_, bound_, utf8_.Valid()); }

}  // namespace editor
