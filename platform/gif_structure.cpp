#include "platform/gif_structure.h"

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

bool IsCompleteGif(std::string_view bytes)
{
    const std::string_view signature = bytes.substr(0, 6);
    if (signature != "GIF87a" && signature != "GIF89a")
        return false;
    Blocks in(bytes.substr(6));
    uint8_t flags = 0;
    // Screen descriptor: width, height, flags, background colour, aspect ratio.
    if (!in.Skip(4) || !in.Byte(flags) || !in.Skip(2) || !in.SkipColourTable(flags))
        return false;
    bool hasFrame = false;
    for (;;) {
        uint8_t introducer = 0;
        if (!in.Byte(introducer))
            return false;
        switch (introducer) {
        case kTrailer: return hasFrame;
        case kExtensionIntroducer: {
            uint8_t label = 0;
            if (!in.Byte(label) || !in.SkipSubBlocks())
                return false;
            break;
        }
        case kImageSeparator: {
            // Frame descriptor: left, top, width, height, flags; then the LZW code size and the data.
            uint8_t codeSize = 0;
            if (!in.Skip(8) || !in.Byte(flags) || !in.SkipColourTable(flags) || !in.Byte(codeSize) ||
                !in.SkipSubBlocks())
                return false;
            hasFrame = true;
            break;
        }
        default: return false;
        }
    }
}

}  // namespace platform
