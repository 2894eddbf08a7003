// The two line rules, both directions in one table.
#include "msgconv/core/conversion.h"

#include <gtest/gtest.h>

namespace {

enum class Direction { MsgToIni, IniToMsg };

struct LineCase {
    Direction direction;
    std::string input;
    std::string expected;
};

TEST(msgconvLineRules, ConvertEachLineByTheCharacterRules)
{
    const LineCase cases[] = {
        {Direction::MsgToIni, "{100}{}{A critter}", "100=A critter"},
        {Direction::MsgToIni, "{100}{}{}", "100="},
        {Direction::MsgToIni, "{101}{voice}{Hello}", "101=ice}{Hello"},
        {Direction::MsgToIni, "{100}{}{A critter} ", "100=A critter}"},
        {Direction::MsgToIni, "{100}{}{a}b}", "100=a}b"},
        {Direction::MsgToIni, "#abc", "ab"},
        {Direction::MsgToIni, "x", ""},
        {Direction::MsgToIni, "", ""},
        {Direction::MsgToIni, "{7}{}", "7="},  // fewer than three characters after the brace
        {Direction::MsgToIni, "{100}{}{\xC4\x8D\xAD}", "100=\xC4\x8D\xAD"},  // bytes pass unchanged
        {Direction::IniToMsg, "100=A critter", "{100}{}{A critter}"},
        {Direction::IniToMsg, "100=a=b", "{100}{}{a=b}"},
        {Direction::IniToMsg, "100=", "{100}{}{}"},
        {Direction::IniToMsg, "=x", "{}{}{x}"},
        {Direction::IniToMsg, "abc", "{abc}"},
        {Direction::IniToMsg, "[Description]", "{[Description]}"},
        {Direction::IniToMsg, "", ""},
        {Direction::IniToMsg, " 100 = x ", "{ 100 }{}{ x }"},  // nothing trimmed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const std::string actual =
            c.direction == Direction::MsgToIni ? msgconv::MsgLineToIni(c.input) : msgconv::IniLineToMsg(c.input);
        EXPECT_EQ(actual, c.expected);
    }
}

}  // namespace
