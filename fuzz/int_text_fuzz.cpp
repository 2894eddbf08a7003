// Integer text against a reference built on std::from_chars, and back through IntToStr.

#include "fuzz/fuzz_support.h"
#include "platform/errors.h"
#include "platform/int_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

namespace {

// Blanks, an optional sign, a decimal or "$" / "x" / "0x" hexadecimal number, nothing after it.
std::optional<int32_t> Reference(std::string_view text)
{
    // Only spaces are skipped; on all-space text find gives npos, and min clamps it to leave an
    // empty view.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        text.remove_prefix(1);
    int base = 10;
    // At most one prefix is taken, after the sign: "-$10" reads as hexadecimal 16, then negated to
    // -16.
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (text.starts_with(prefix)) {
            text.remove_prefix(prefix.size());
            base = 16;
            break;
        }
    }
    // A lone sign or prefix, such as "-" or "0x", is no number.
    if (text.empty())
        return std::nullopt;
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Every remaining character must be a digit of the base, so "+-5" or "12 " fail, and anything
    // above 32 bits is refused.
    if (error != std::errc() || end != text.data() + text.size() || value > 0xFFFFFFFFull)
        return std::nullopt;
    if (base == 16)
        return static_cast<int32_t>(negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value));
    const int64_t signedValue = negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
    // Decimal must fit int32_t: "-2147483648" is taken, "2147483648" is refused.
    if (signedValue < INT32_MIN || signedValue > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(signedValue);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text = fuzz::Bytes(data, size);
    const std::optional<int32_t> value = platform::ParseIntegerText(text);
    fuzz::Require(value == Reference(text), "the value is the reference's");
    fuzz::Require(platform::IsIntegerText(text) == value.has_value(), "IsIntegerText agrees");
    try {
        const int32_t converted = platform::StrToInt(text);
        fuzz::Require(value == converted, "StrToInt gives the value");
    } catch (const platform::ConvertError& error) {
        fuzz::Require(!value, "StrToInt raises only for text that is no integer");
        // what() ends at a NUL byte of the text.
        const std::string message = "'" + text + "' is not a valid integer value";
        fuzz::Require(std::string_view(error.what()) == message.c_str(), "the conversion message");
    }
    if (value) {
        // Round trip: the text IntToStr shows must parse back to the same value.
        const std::string shown = platform::IntToStr(*value);
        fuzz::Require(platform::ParseIntegerText(shown) == value, "IntToStr reads back");
    }
    return 0;
}
