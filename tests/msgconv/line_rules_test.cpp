// The two line rules, both directions in one table, on whole lines and on lines given in pieces.
#include "msgconv/core/conversion.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// What a rule makes of a line given in the pieces that `cuts` (ascending offsets) mark.
template <class Rule>
std::string ConvertPieces(std::string_view line, const std::vector<size_t>& cuts)
{
    std::string out;
    Rule rule;
    size_t start = 0;
    for (const size_t cut : cuts) {
        rule.Feed(line.substr(start, cut - start), out);
        start = cut;
    }
    rule.Feed(line.substr(start), out);
    rule.Finish(out);
    return out;
}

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
        const bool msgToIni = c.direction == Direction::MsgToIni;
        EXPECT_EQ(msgToIni ? msgconv::MsgLineToIni(c.input) : msgconv::IniLineToMsg(c.input), c.expected);

        // Every split into two pieces (an empty piece at either end included), and one byte a piece.
        std::vector<std::vector<size_t>> splits;
        std::vector<size_t> everyByte;
        for (size_t cut = 0; cut <= c.input.size(); ++cut) {
            splits.push_back({cut});
            everyByte.push_back(cut);
        }
        splits.push_back(everyByte);
        for (const auto& cuts : splits) {
            SCOPED_TRACE("pieces cut at " + testing::PrintToString(cuts));
            EXPECT_EQ(msgToIni ? ConvertPieces<msgconv::MsgToIniRule>(c.input, cuts)
                               : ConvertPieces<msgconv::IniToMsgRule>(c.input, cuts),
                      c.expected);
        }
    }
}

}  // namespace
