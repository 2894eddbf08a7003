#pragma once
// Critter prototype files (.pro): big-endian access to one field at a time and the attribute rule.
// The field table is in critter_schema.h.

#include "editor/core/critter_schema.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace editor {

// True for the sizes of a prototype file, the only files that loading accepts.
constexpr bool IsPrototypeSize(int64_t size) { return size == kFallout1ProtoSize || size == kFallout2ProtoSize; }

// Raises "Read beyond end of file" (100) unless the file still has a prototype size, so that a
// save into a file another program cut or extended writes nothing and never changes its size.
// Opens the file for reading and writing, like every field access, and closes it again.
void RequirePrototypeSize(const std::string& path);

// Reads one field: width 1 to 4 bytes at the offset, big-endian; widths 1 to 3 are unsigned,
// width 4 is signed. Opens the file for reading and writing and closes it again.
int32_t ReadBigEndian(const std::string& path, int32_t offset, uint8_t width);

// Writes the low width bytes of the integer text's value at the offset, big-endian. The text is
// converted before the file is opened, so a text that is no integer leaves the file untouched.
void WriteBigEndian(const std::string& path, int32_t offset, uint8_t width, std::string_view valueText);

}  // namespace editor
