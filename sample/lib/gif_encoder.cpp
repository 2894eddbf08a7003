#include "sample/lib/gif_encoder.h"

#include "platform/errors.h"

#include <unordered_map>

namespace sample {

namespace {

constexpr int kMaxCodeBits = 12;
constexpr int kMaxCodes = 1 << kMaxCodeBits;

void PutByte(std::string& out, int value)
{
    out.push_back(static_cast<char>(value & 0xFF));
}

void PutWord(std::string& out, int value)
{
    PutByte(out, value);
    PutByte(out, value >> 8);
}

// Packs codes of varying width, least significant bit first, into 255-byte data sub-blocks.
class CodeWriter {
public:
    explicit CodeWriter(std::string& out) : out_(out) {}

    void Write(int code, int bits)
    {
        accumulator_ |= static_cast<uint32_t>(code) << pending_;
        pending_ += bits;
        while (pending_ >= 8) {
            PushByte(static_cast<uint8_t>(accumulator_ & 0xFF));
            accumulator_ >>= 8;
            pending_ -= 8;
        }
    }

    // Flushes the last partial byte and block and writes the block terminator.
    void Finish()
    {
        if (pending_ > 0)
            PushByte(static_cast<uint8_t>(accumulator_ & 0xFF));
        accumulator_ = 0;
        pending_ = 0;
        FlushBlock();
        PutByte(out_, 0);
    }

private:
    void PushByte(uint8_t byte)
    {
        block_.push_back(static_cast<char>(byte));
        if (block_.size() == 255)
            FlushBlock();
    }

    void FlushBlock()
    {
        if (block_.empty())
            return;
        PutByte(out_, static_cast<int>(block_.size()));
        out_ += block_;
        block_.clear();
    }

    std::string& out_;
    std::string block_;
    uint32_t accumulator_ = 0;
    int pending_ = 0;
};

// LZW image data as GIF wants it: minimum code size byte, then the sub-blocks.
// The code width follows the decoder: a code is written with the smallest width that can hold
// the next table entry the decoder will have made by then. A full table is reset with a clear code.
// `pixels` is never empty.
void WriteLzw(std::string& out, const std::vector<uint8_t>& pixels, int minCodeSize)
{
    PutByte(out, minCodeSize);
    CodeWriter writer(out);

    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    std::unordered_map<uint32_t, int> table;  // (prefix code << 8 | pixel) -> code
    int nextCode = endCode + 1;
    int bits = minCodeSize + 1;

    auto emit = [&](int code, int entriesAtDecoder) {
        while (entriesAtDecoder > (1 << bits) && bits < kMaxCodeBits)
            ++bits;
        writer.Write(code, bits);
    };
    auto reset = [&] {
        table.clear();
        nextCode = endCode + 1;
        bits = minCodeSize + 1;
    };

    emit(clearCode, nextCode);
    int prefix = pixels[0];
    for (size_t i = 1; i < pixels.size(); ++i) {
        const uint32_t key = static_cast<uint32_t>(prefix) << 8 | pixels[i];
        const auto found = table.find(key);
        if (found != table.end()) {
            prefix = found->second;
            continue;
        }
        emit(prefix, nextCode);
        if (nextCode < kMaxCodes) {
            table.emplace(key, nextCode++);
        } else {
            emit(clearCode, nextCode);
            reset();
        }
        prefix = pixels[i];
    }
    emit(prefix, nextCode);
    // The decoder adds one more entry on reading the last code before it reads the end code.
    emit(endCode, nextCode < kMaxCodes ? nextCode + 1 : nextCode);
    writer.Finish();
}

}  // namespace

std::string EncodeGif(int width, int height, const std::vector<uint32_t>& palette,
                      const std::vector<std::vector<uint8_t>>& frames, int delayCentiseconds)
{
    if (width < 1 || width > 0xFFFF || height < 1 || height > 0xFFFF)
        throw platform::Error("GIF size out of range");
    if (palette.empty() || palette.size() > 256)
        throw platform::Error("GIF palette must hold 1 to 256 colours");
    if (frames.empty())
        throw platform::Error("GIF needs at least one frame");
    if (delayCentiseconds < 0 || delayCentiseconds > 0xFFFF)
        throw platform::Error("GIF frame delay out of range");
    const size_t pixelCount = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (const auto& frame : frames) {
        if (frame.size() != pixelCount)
            throw platform::Error("GIF frame does not match the picture size");
        for (const uint8_t index : frame)
            if (index >= palette.size())
                throw platform::Error("GIF pixel outside the palette");
    }

    // The colour table holds 2^(sizeField + 1) entries.
    int sizeField = 0;
    while ((2u << sizeField) < palette.size())
        ++sizeField;
    const int tableSize = 2 << sizeField;
    const int minCodeSize = sizeField + 1 < 2 ? 2 : sizeField + 1;
    const bool animated = frames.size() > 1;

    std::string out = "GIF89a";
    PutWord(out, width);
    PutWord(out, height);
    PutByte(out, 0x80 | 0x70 | sizeField);  // global table, 8-bit colour resolution
    PutByte(out, 0);                        // background colour index
    PutByte(out, 0);                        // no aspect ratio
    for (int i = 0; i < tableSize; ++i) {
        const uint32_t rgb = i < static_cast<int>(palette.size()) ? palette[static_cast<size_t>(i)] : 0;
        PutByte(out, static_cast<int>(rgb >> 16));
        PutByte(out, static_cast<int>(rgb >> 8));
        PutByte(out, static_cast<int>(rgb));
    }

    if (animated) {
        out += "\x21\xFF\x0BNETSCAPE2.0";
        PutByte(out, 3);
        PutByte(out, 1);
        PutWord(out, 0);  // loop for ever
        PutByte(out, 0);
    }

    for (const auto& frame : frames) {
        if (animated) {
            out += "\x21\xF9";
            PutByte(out, 4);
            PutByte(out, 1 << 2);  // leave the frame in place, no transparency
            PutWord(out, delayCentiseconds);
            PutByte(out, 0);
            PutByte(out, 0);
        }
        PutByte(out, 0x2C);
        PutWord(out, 0);
        PutWord(out, 0);
        PutWord(out, width);
        PutWord(out, height);
        PutByte(out, 0);  // no local table, not interlaced
        WriteLzw(out, frame, minCodeSize);
    }
    PutByte(out, 0x3B);
    return out;
}

}  // namespace sample
