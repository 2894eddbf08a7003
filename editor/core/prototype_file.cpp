/*
 * Reads and writes one big-endian prototype field per call. Each call checks the width, opens the
 * file for reading and writing, seeks to the offset, transfers the bytes and closes the file.
 * RequirePrototypeSize uses the same kind of open to test the file's size.
 */
#include "editor/core/prototype_file.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/int_text.h"

#include <stdexcept>

namespace editor {

namespace {

// Widths outside 1..4 are a caller's mistake; refuse them before the file is touched.
void RequireWidth(uint8_t width)
{
    if (width < 1 || width > 4)
        throw std::invalid_argument("field width must be 1 to 4, not " + std::to_string(width));
}

}  // namespace

int32_t ReadBigEndian(const std::string& path, int32_t offset, uint8_t width)
{
    RequireWidth(width);
    platform::ByteFile file = platform::ByteFile::OpenReadWrite(path);
    file.Seek(offset);
    unsigned char bytes[4];
    file.Read(bytes, width);
    file.Close();

    // Bytes are shifted in most significant first. Width 2 with bytes 0x01 0x2C gives 300; width 4
    // with FF FF FF FE gives -2 after the cast.
    uint32_t value = 0;
    for (uint8_t i = 0; i < width; ++i)
        value = (value << 8) | bytes[i];
    // Widths below 4 never reach bit 31, so only width 4 can come out negative.
    return static_cast<int32_t>(value);
}

void WriteBigEndian(const std::string& path, int32_t offset, uint8_t width, std::string_view valueText)
{
    RequireWidth(width);
    // The int is reinterpreted as unsigned, so -2 becomes 0xFFFFFFFE; bytes above the width are
    // dropped.
    const auto value = static_cast<uint32_t>(platform::StrToInt(valueText));

    unsigned char bytes[4];
    // Byte i takes the bits from the top of the width downward. For example, width 2 and value 300
    // give 0x01 then 0x2C.
    for (uint8_t i = 0; i < width; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * (width - 1 - i)));

    platform::ByteFile file = platform::ByteFile::OpenReadWrite(path);
    file.Seek(offset);
    file.Write(bytes, width);
    file.Close();
}

void RequirePrototypeSize(const std::string& path)
{
    platform::ByteFile file = platform::ByteFile::OpenReadWrite(path);
    const int64_t size = file.Size();
    file.Close();
    // The same error is raised whether the file shrank or grew.
    if (!IsPrototypeSize(size))
        throw platform::IoError(platform::kReadBeyondEof);
}

}  // namespace editor
