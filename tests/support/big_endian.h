#pragma once
// Big-endian integers in byte strings, written and read by the tests themselves, so that the
// expected bytes of a prototype never come from the code under test.

#include <cstddef>
#include <cstdint>
#include <string>

namespace testsupport {

// The low `width` bytes of `value` in two's complement, most significant first.
inline std::string BigEndian(int64_t value, int width = 4)
{
    std::string bytes(size_t(width), '\0');
    for (int i = 0; i < width; ++i)
        bytes[size_t(i)] = char((uint64_t(value) >> (8 * (width - 1 - i))) & 0xFF);
    return bytes;
}

// Writes BigEndian(value, width) over the bytes from `offset` on.
inline void PutBigEndian(std::string& bytes, size_t offset, int64_t value, int width = 4)
{
    bytes.replace(offset, size_t(width), BigEndian(value, width));
}

// The value of `width` bytes from `offset` on, most significant first: four bytes are a signed
// 32-bit value, fewer an unsigned one.
inline int32_t GetBigEndian(const std::string& bytes, size_t offset, int width = 4)
{
    uint32_t value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | uint8_t(bytes.at(offset + size_t(i)));
    return int32_t(value);
}

}  // namespace testsupport
