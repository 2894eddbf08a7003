// The GIF completeness test on any bytes: no crash, and answers that agree with the block structure.

#include "fuzz/fuzz_support.h"
#include "platform/gif_structure.h"

#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes = fuzz::Bytes(data, size);
    const bool complete = platform::IsCompleteGif(bytes);
    const std::optional<platform::GifCanvas> canvas = platform::CompleteGifCanvas(bytes);
    fuzz::Require(canvas.has_value() == complete, "a canvas exactly for a complete file");
    if (canvas)
        fuzz::Require(canvas->width >= (uint8_t(bytes[6]) | uint8_t(bytes[7]) << 8) &&
                          canvas->height >= (uint8_t(bytes[8]) | uint8_t(bytes[9]) << 8),
                      "the canvas holds the screen");
    if (complete) {
        fuzz::Require(bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a"), "a complete file has a GIF header");
        fuzz::Require(bytes.find('\x3B') != std::string::npos, "a complete file holds a trailer");
        fuzz::Require(platform::IsCompleteGif(bytes + "\x3B trailing bytes"), "bytes after the trailer are ignored");
    }
    // Cutting a file never makes an incomplete one complete: every prefix of an incomplete file is incomplete.
    if (!complete && size > 0)
        fuzz::Require(!platform::IsCompleteGif(std::string_view(bytes).substr(0, size / 2)),
                      "a prefix of an incomplete file is incomplete");
    return 0;
}
