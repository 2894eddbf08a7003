#pragma once
// Integer text: the one syntax every number in a box is read with.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Value of integer text, or nothing: blanks (code 32), one optional sign, then decimal digits
// within the 32-bit range, or "$", "x", "X", "0x", "0X" and at most FFFFFFFF in hexadecimal
// (a two's-complement pattern, negated after "-"); nothing may follow.
std::optional<int32_t> ParseIntegerText(std::string_view text);

bool IsIntegerText(std::string_view text);

// The value of integer text; raises ConvertError "'%s' is not a valid integer value" otherwise.
int32_t StrToInt(std::string_view text);

// Plain decimal: "-" for negative values, no "+", no leading zeros.
std::string IntToStr(int64_t value);

// 32-bit two's-complement arithmetic that wraps instead of overflowing.
inline int32_t WrapAdd(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t WrapSub(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t WrapMul(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

}  // namespace platform
