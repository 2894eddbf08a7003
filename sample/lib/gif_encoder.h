#pragma once
// GIF89a pictures written with giflib: one global palette, one or more full-size frames.

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

namespace sample {

// Encodes frames of palette indices (row by row, width × height each) into GIF bytes.
// Palette entries are 0xRRGGBB (a higher byte is ignored), 1 to 256 of them. Several frames
// make an endlessly looping animation showing each frame for `delayCentiseconds`; a single
// frame is a still picture and the delay is not written. There is no transparency.
// Raises platform::Error for sizes, palettes or indices that cannot be encoded.
std::string EncodeGif(int width, int height, const std::vector<uint32_t>& palette,
                      const std::vector<std::vector<uint8_t>>& frames, int delayCentiseconds = 0);

// The same for pictures of one size: every pixel takes the palette colour nearest to it.
std::string EncodeGif(const std::vector<QImage>& frames, const std::vector<uint32_t>& palette,
                      int delayCentiseconds = 0);

}  // namespace sample
