#pragma once
// The block structure of a GIF file, checked without decoding any picture data.

#include <optional>
#include <string_view>

namespace platform {

// The area a GIF file is drawn on: its logical screen, grown to the right and bottom edge of
// every frame (a reader sizes its canvas from the frames when the screen gives no size).
struct GifCanvas {
    int width = 0;
    int height = 0;
};

// The canvas when the bytes are a GIF87a or GIF89a file with every block present: the screen
// descriptor and its colour table, each extension, each frame (descriptor, colour table and
// data sub-blocks up to their terminator), at least one frame, and the trailer (0x3B); nothing
// otherwise. Bytes after the trailer are ignored.
std::optional<GifCanvas> CompleteGifCanvas(std::string_view bytes);

// True when CompleteGifCanvas finds a complete file.
bool IsCompleteGif(std::string_view bytes);

}  // namespace platform
