#include "platform/gif_structure.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace platform {

namespace {

constexpr uint8_t kExtensionIntroducer = 0x21;
constexpr uint8_t kImageSeparator = 0x2C;
constexpr uint8_t kTrailer = 0x3B;

// Reads forward through the bytes; every step fails once the bytes run out.
class Blocks {
public:
    explicit Blocks(std::string_view bytes) : bytes_(bytes) {}

    bool Byte(uint8_t& value)
    {
        if (at_ >= bytes_.size())
            return false;
        value = static_cast<uint8_t>(bytes_[at_++]);
        return true;
    }

    // A 16-bit little-endian number.
    bool Word(int& value)
    {
        uint8_t low = 0, high = 0;
        if (!Byte(low) || !Byte(high))
            return false;
        value = low | high << 8;
        return true;
    }

    bool Skip(size_t count)
    {
        if (bytes_.size() - at_ < count)
            return false;
        at_ += count;
        return true;
    }

    // A colour table follows when the flags' top bit is set; its size is in the low three bits.
    bool SkipColourTable(uint8_t flags) { return (flags & 0x80) == 0 || Skip(size_t(3) << ((flags & 0x07) + 1)); }

    // Data sub-blocks: a length byte and that many bytes each, up to a zero length.
    bool SkipSubBlocks()
    {
        uint8_t length = 0;
        do {
            if (!Byte(length) || !Skip(length))
                return false;
        } while (length != 0);
        return true;
    }

private:
    std::string_view bytes_;
    size_t at_ = 0;
};

}  // namespace

std::optional<GifCanvas> CompleteGifCanvas(std::string_view bytes)
{
    const std::string_view signature = bytes.substr(0, 6);
    if (signature != "GIF87a" && signature != "GIF89a")
        return {};
    Blocks in(bytes.substr(6));
    GifCanvas canvas;
    uint8_t flags = 0;
    // Screen descriptor: width, height, flags, background colour, aspect ratio.
    if (!in.Word(canvas.width) || !in.Word(canvas.height) || !in.Byte(flags) || !in.Skip(2) ||
        !in.SkipColourTable(flags))
        return {};
    bool hasFrame = false;
    for (;;) {
        uint8_t introducer = 0;
        if (!in.Byte(introducer))
            return {};
        switch (introducer) {
        case kTrailer:
            if (!hasFrame)
                return {};
            return canvas;
        case kExtensionIntroducer: {
            uint8_t label = 0;
            if (!in.Byte(label) || !in.SkipSubBlocks())
                return {};
            break;
        }
        case kImageSeparator: {
            // Frame descriptor: left, top, width, height, flags; then the LZW code size and the data.
            int left = 0, top = 0, width = 0, height = 0;
            uint8_t codeSize = 0;
            if (!in.Word(left) || !in.Word(top) || !in.Word(width) || !in.Word(height) || !in.Byte(flags) ||
                !in.SkipColourTable(flags) || !in.Byte(codeSize) || !in.SkipSubBlocks())
                return {};
            canvas.width = std::max(canvas.width, left + width);
            canvas.height = std::max(canvas.height, top + height);
            hasFrame = true;
            break;
        }
        default: return {};
        }
    }
}

bool IsCompleteGif(std::string_view bytes) { return CompleteGifCanvas(bytes).has_value(); }

}  // namespace platform
