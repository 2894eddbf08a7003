#pragma once
// The block structure of a GIF file, checked without decoding any picture data.

#include <string_view>

namespace platform {

// True when the bytes are a GIF87a or GIF89a file with every block present: the screen
// descriptor and its colour table, each extension, each frame (descriptor, colour table and
// data sub-blocks up to their terminator), at least one frame, and the trailer (0x3B).
// Bytes after the trailer are ignored.
bool IsCompleteGif(std::string_view bytes);

}  // namespace platform
