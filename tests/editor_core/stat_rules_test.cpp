/*
 * Tests the stat rules that compute skill bases and derived stats from the seven primary totals
 * for both games. It covers how results wrap in 32-bit arithmetic and truncate toward zero on
 * division, and when a derived value shows a floor text instead of its raw number. It also checks
 * the cascade of recompute steps that a change to a primary total runs. Helpers build totals in
 * ST, PE, EN, CH, IN, AG, LK order and query rules through their input lists. The last tests tie
 * the rules to the form's box names and to the stored field table.
 */
#include "editor/core/stat_rules.h"

#include "editor/core/prototype_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

using editor::ComputeDerivedBase;
using editor::ComputeSkillBase;
using editor::DerivedBaseFloor;
using editor::DerivedStat;
using editor::PrimaryStat;
using editor::PrimaryTotals;
using editor::Skill;
using P = PrimaryStat;

// Arguments go in ST, PE, EN, CH, IN, AG, LK order, the order in which the PrimaryTotals array
// takes them.
PrimaryTotals Totals(int32_t st, int32_t pe, int32_t en, int32_t ch, int32_t in, int32_t ag, int32_t lk)
{
    return PrimaryTotals{{st, pe, en, ch, in, ag, lk}};
}

// Results come in kSkillRules order, which the expected vectors follow. The flag selects each
// skill's second-game rule.
std::vector<int32_t> SkillBases(bool isFallout2, const PrimaryTotals& totals)
{
    std::vector<int32_t> bases;
    for (const auto& rule : editor::kSkillRules)
        bases.push_back(ComputeSkillBase(rule.skill, isFallout2, totals));
    return bases;
}

// The box text a derived step leaves: the floor text when there is one, else the raw value.
std::string Shown(DerivedStat stat, const PrimaryTotals& totals)
{
    const int32_t raw = ComputeDerivedBase(stat, totals);
    // value_or makes a floored value show its floor text. Melee at ST 5 computes 0 but shows "1".
    return DerivedBaseFloor(stat, raw).value_or(std::to_string(raw));
}

TEST(StatRules, AllTotalsFive)
{
    const auto fives = Totals(5, 5, 5, 5, 5, 5, 5);
    EXPECT_EQ(SkillBases(false, fives),
              (std::vector<int32_t>{40, 15, 15, 70, 60, 45, 35, 20, 30, 25, 25, 25, 35, 25, 35, 30, 35, 10}));
    EXPECT_EQ(SkillBases(true, fives),
              (std::vector<int32_t>{25, 10, 10, 50, 40, 20, 20, 15, 20, 20, 15, 20, 20, 15, 25, 20, 25, 20}));

    std::vector<std::string> derived;
    for (const auto& rule : editor::kDerivedRules)
        derived.push_back(Shown(rule.stat, fives));
    // Hit points give 15 + 5 + 2 * 5 = 30 and carry weight 25 + 25 * 5 = 150. Melee, at ST - 5 =
    // 0, shows its floor "1".
    EXPECT_EQ(derived, (std::vector<std::string>{"30", "150", "1", "10", "1", "5", "7", "5"}));
    // The raw Melee value stays 0; only the shown text takes the floor.
    EXPECT_EQ(ComputeDerivedBase(DerivedStat::Melee, fives), 0);
}

TEST(StatRules, MixedTotalsBothGames)
{
    // The totals are ST 6, PE 7, EN 8, CH 4, IN 9, AG 5, LK 3. Hit points are 15 + 6 + 2 * 8 = 37,
    // carry weight 25 + 25 * 6 = 175, healing rate 8 / 3 = 2, and sequence 2 * 7 = 14.
    const auto t = Totals(6, 7, 8, 4, 9, 5, 3);
    struct Case {
        Skill skill;
        int32_t fallout1;
        int32_t fallout2;
    };
    const Case cases[] = {
        {Skill::Unarmed, 70, 52},  {Skill::FirstAid, 38, 32}, {Skill::Doctor, 23, 21},
        {Skill::Lockpick, 26, 22}, {Skill::Traps, 26, 22},    {Skill::Outdoorsman, 13, 34},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ComputeSkillBase(c.skill, false, t), c.fallout1) << editor::InfoOf(c.skill).caption;
        EXPECT_EQ(ComputeSkillBase(c.skill, true, t), c.fallout2) << editor::InfoOf(c.skill).caption;
    }
    EXPECT_EQ(Shown(DerivedStat::HitPoints, t), "37");
    EXPECT_EQ(Shown(DerivedStat::CarryWeight, t), "175");
    EXPECT_EQ(Shown(DerivedStat::Melee, t), "1");
    EXPECT_EQ(Shown(DerivedStat::Sequence, t), "14");
    EXPECT_EQ(Shown(DerivedStat::HealingRate, t), "2");
    EXPECT_EQ(Shown(DerivedStat::ActionPoints, t), "7");
}

TEST(StatRules, TrapsEqualsLockpickAndHalvesTruncateTowardZero)
{
    // Traps must match Lockpick for every PE and AG from -7 to 7 in both games, negative sums
    // included.
    for (int32_t pe = -7; pe <= 7; ++pe)
        for (int32_t ag = -7; ag <= 7; ++ag)
            for (const bool fo2 : {false, true}) {
                const auto t = Totals(5, pe, 5, 5, 5, ag, 5);
                EXPECT_EQ(ComputeSkillBase(Skill::Traps, fo2, t), ComputeSkillBase(Skill::Lockpick, fo2, t));
            }
    const auto negative = Totals(5, -1, 5, 5, 5, -2, 5);  // PE + AG = -3
    // The expected 19 depends on -3 / 2 truncating to -1, as C++ integer division does. Rounding
    // down to -2 would give 18 instead.
    EXPECT_EQ(ComputeSkillBase(Skill::Lockpick, false, negative), 19);
    EXPECT_EQ(ComputeSkillBase(Skill::Traps, false, negative), 19);
    EXPECT_EQ(ComputeSkillBase(Skill::Unarmed, false, Totals(-1, 5, 5, 5, 5, 0, 5)), 65);  // -1 / 2 = 0
    // AG -1 halves to 0, so action points stay at 5 + 0 = 5.
    EXPECT_EQ(ComputeDerivedBase(DerivedStat::ActionPoints, Totals(5, 5, 5, 5, 5, -1, 5)), 5);
    EXPECT_EQ(ComputeDerivedBase(DerivedStat::HealingRate, Totals(5, 5, -4, 5, 5, 5, 5)), -1);  // -4 / 3
    EXPECT_EQ(ComputeDerivedBase(DerivedStat::HealingRate, Totals(5, 5, -2, 5, 5, 5, 5)), 0);   // -2 / 3
}

TEST(StatRules, Floors)
{
    struct Case {
        DerivedStat stat;
        P input;
        int32_t value;
        int32_t raw;
        const char* floor;  // nullptr: no floor
    };
    // The cases sit on each side of a floor's edge. Melee floors to "1" once ST - 5 drops below 1,
    // and action points floor to "0" at -1 but not at 0. Carry weight at 25 + 25 * -100 = -2475
    // never floors.
    const Case cases[] = {
        {DerivedStat::HealingRate, P::EN, 7, 2, nullptr},  {DerivedStat::HealingRate, P::EN, -2, 0, nullptr},
        {DerivedStat::HealingRate, P::EN, -4, -1, "0"},    {DerivedStat::Melee, P::ST, 7, 2, nullptr},
        {DerivedStat::Melee, P::ST, 6, 1, nullptr},        {DerivedStat::Melee, P::ST, 5, 0, "1"},
        {DerivedStat::Melee, P::ST, 1, -4, "1"},           {DerivedStat::ActionPoints, P::AG, -11, 0, nullptr},
        {DerivedStat::ActionPoints, P::AG, -12, -1, "0"},  {DerivedStat::Sequence, P::PE, 0, 0, nullptr},
        {DerivedStat::Sequence, P::PE, -1, -2, "0"},       {DerivedStat::AC, P::AG, -1, -1, "0"},
        {DerivedStat::CriticalChance, P::LK, -1, -1, "0"}, {DerivedStat::CarryWeight, P::ST, -100, -2475, nullptr},
    };
    for (const auto& c : cases) {
        // Each case changes a single total from all fives, so the raw value depends on that input
        // alone.
        auto t = Totals(5, 5, 5, 5, 5, 5, 5);
        t[c.input] = c.value;
        const int32_t raw = ComputeDerivedBase(c.stat, t);
        EXPECT_EQ(raw, c.raw) << editor::InfoOf(c.stat).caption << " " << c.value;
        const auto floor = DerivedBaseFloor(c.stat, raw);
        EXPECT_EQ(floor.has_value(), c.floor != nullptr) << editor::InfoOf(c.stat).caption << " " << c.value;
        // The text is compared only when both sides expect a floor; a mismatch in whether a floor
        // exists is already reported by the line above.
        if (floor && c.floor) {
            EXPECT_EQ(*floor, c.floor);
        }
    }

    // Hit points: ST 1, EN -10 is raw -4, floored where the floor applies.
    const auto hp = Totals(1, 5, -10, 5, 5, 5, 5);
    EXPECT_EQ(ComputeDerivedBase(DerivedStat::HitPoints, hp), -4);
    // Hit points floor a negative value to "0" but leave 0 as it is.
    EXPECT_EQ(DerivedBaseFloor(DerivedStat::HitPoints, -4), "0");
    EXPECT_EQ(DerivedBaseFloor(DerivedStat::HitPoints, 0), std::nullopt);
}

TEST(StatRules, ArithmeticWrapsIn32Bits)
{
    const auto max = Totals(INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX);
    const auto min = Totals(INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN);
    // INT_MAX + 35 wraps to INT_MIN + 34.
    EXPECT_EQ(ComputeSkillBase(Skill::SmallGuns, false, max), INT_MIN + 34);     // AG + 35
    // 4 * INT_MAX wraps to -4, and adding 5 gives 1.
    EXPECT_EQ(ComputeSkillBase(Skill::SmallGuns, true, max), 1);                 // 4 * AG + 5
    // INT_MAX + INT_MAX wraps to -2 before the halving.
    EXPECT_EQ(ComputeSkillBase(Skill::Unarmed, false, max), 64);                 // (-2) / 2 + 65
    EXPECT_EQ(ComputeSkillBase(Skill::Unarmed, false, min), 65);                 // 0 / 2 + 65
    // 5 * INT_MAX is 5 * 2^31 - 5. Modulo 2^32 that is 2^31 - 5, which is INT_MAX - 4.
    EXPECT_EQ(ComputeSkillBase(Skill::Gambling, true, max), INT_MAX - 4);        // 5 * LK
    // 3 * INT_MAX wraps to INT_MAX - 2, and adding 15 wraps again to INT_MIN + 12.
    EXPECT_EQ(ComputeDerivedBase(DerivedStat::HitPoints, max), INT_MIN + 12);    // 15 + ST + 2 * EN
    EXPECT_EQ(ComputeDerivedBase(DerivedStat::Melee, min), INT_MAX - 4);         // ST - 5
    // 25 * INT_MIN wraps to INT_MIN, since 25 is odd, so adding 25 gives INT_MIN + 25.
    EXPECT_EQ(ComputeDerivedBase(DerivedStat::CarryWeight, min), INT_MIN + 25);  // 25 + 25 * ST
    // INT_MIN / 3 is -715827882.67, which truncates toward zero to -715827882.
    EXPECT_EQ(ComputeDerivedBase(DerivedStat::HealingRate, min), -715827882);
}

// True when the rule's input list contains the stat. The expected cascade steps are derived from
// this check.
bool Reads(const editor::LinearRule& rule, P stat)
{
    const auto inputs = editor::RuleInputs(rule);
    return std::find(inputs.begin(), inputs.end(), stat) != inputs.end();
}

// The recompute steps of each primary stat are exactly the rules that read it: skills in
// screen order, then derived stats, with the floor everywhere but for hit points after ST.
TEST(StatRules, CascadeFollowsTheRuleInputs)
{
    using Kind = editor::CascadeStep::Kind;
    for (const auto& info : editor::kPrimaryStats) {
        std::vector<Skill> skills;
        for (const auto& rule : editor::kSkillRules) {
            // A skill's first-game and second-game rules must read the same stats. CascadeOf takes
            // only the stat, so one step list has to serve both games.
            EXPECT_EQ(Reads(rule.fallout1, info.stat), Reads(rule.fallout2, info.stat))
                << editor::InfoOf(rule.skill).caption;
            if (Reads(rule.fallout1, info.stat))
                skills.push_back(rule.skill);
        }
        std::vector<DerivedStat> derived;
        for (const auto& rule : editor::kDerivedRules)
            if (Reads(rule.rule, info.stat))
                derived.push_back(rule.stat);

        const auto& cascade = editor::CascadeOf(info.stat);
        EXPECT_EQ(cascade.stat, info.stat);
        std::vector<Skill> stepSkills;
        std::vector<DerivedStat> stepDerived;
        // Collects the steps while checking that no skill step comes after a derived step.
        for (const auto& step : cascade.steps) {
            if (step.kind == Kind::Skill) {
                EXPECT_TRUE(stepDerived.empty()) << "skill step after a derived step, " << info.caption;
                stepSkills.push_back(step.skill);
                continue;
            }
            stepDerived.push_back(step.derived);
            const bool hasFloor = editor::RuleOf(step.derived).floor != editor::FloorKind::None;
            // Hit points reached from ST are the one case where a rule with a floor runs without
            // applyFloor.
            const bool hpAfterSt = info.stat == P::ST && step.derived == DerivedStat::HitPoints;
            EXPECT_EQ(step.applyFloor, hasFloor && !hpAfterSt) << info.caption << " " << int(step.derived);
        }
        EXPECT_EQ(stepSkills, skills) << info.caption;
        EXPECT_EQ(stepDerived, derived) << info.caption;
    }
    // These counts pin how many rules read AG (12), CH (2) and INT (5).
    EXPECT_EQ(editor::CascadeOf(P::AG).steps.size(), 12u);
    EXPECT_TRUE(editor::CascadeOf(P::CH).steps.size() == 2 && editor::CascadeOf(P::INT).steps.size() == 5);
}

// The change handler of each primary total, by the total box's name, runs that stat's cascade.
TEST(StatRules, CascadeHandlersByTotalBox)
{
    // Luck's handler is EditLUChange because its total box is named EditLU.
    const std::pair<P, std::string_view> handlers[] = {
        {P::ST, "EditSTChange"},   {P::PE, "EditPEChange"}, {P::EN, "EditENChange"}, {P::CH, "EditCHChange"},
        {P::INT, "EditINTChange"}, {P::AG, "EditAGChange"}, {P::LK, "EditLUChange"},
    };
    for (const auto& [stat, handler] : handlers)
        EXPECT_EQ(std::string(editor::BoxName(editor::TotalBox(editor::RowOf(stat)))) + "Change", handler);
}

// The stored field shown in the box of that name, or nullptr.
const editor::ProtoField* FieldShownIn(std::string_view box)
{
    // Linear search that returns the first field whose box has this name.
    for (const auto& field : editor::kProtoFields)
        if (editor::BoxName(field.box) == box)
            return &field;
    return nullptr;
}

std::string NameOf(editor::Row row, editor::Part part)
{
    return std::string(editor::BoxName(editor::BoxOf(row, part)));
}

// Every base and extra box of a stat with a rule is a stored field, except the skill bases.
TEST(StatRules, BoxNamesMeetTheFieldTable)
{
    using editor::Part;
    using editor::RowOf;
    for (const auto& info : editor::kPrimaryStats) {
        EXPECT_NE(FieldShownIn(NameOf(RowOf(info.stat), Part::Base)), nullptr) << info.caption;
        EXPECT_NE(FieldShownIn(NameOf(RowOf(info.stat), Part::Extra)), nullptr) << info.caption;
    }
    for (const auto& rule : editor::kSkillRules) {
        const std::string base = NameOf(RowOf(rule.skill), Part::Base), extra = NameOf(RowOf(rule.skill), Part::Extra);
        // Skill base boxes show computed values, so no stored field belongs to them. Their extra
        // boxes are stored fields.
        EXPECT_EQ(FieldShownIn(base), nullptr) << base;
        EXPECT_NE(FieldShownIn(extra), nullptr) << extra;
    }
    for (const auto& rule : editor::kDerivedRules) {
        const std::string base = NameOf(RowOf(rule.stat), Part::Base), extra = NameOf(RowOf(rule.stat), Part::Extra);
        EXPECT_NE(FieldShownIn(base), nullptr) << base;
        EXPECT_NE(FieldShownIn(extra), nullptr) << extra;
    }
    EXPECT_EQ(NameOf(RowOf(P::LK), Part::Total), "EditLU");
    // The skill total box name writes Smallguns with a lower-case g, so box names must be used
    // exactly as they stand.
    EXPECT_EQ(NameOf(RowOf(Skill::SmallGuns), Part::Total), "EditSkillSmallguns");
}

}  // namespace
