// The edit rules without a window: triplet totals, the primary-stat cascade, the steppers and
// the filling flag's scope.
#include "editor/core/edit_rules.h"

#include "platform/errors.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <vector>

namespace {

using editor::EditState;
using testsupport::ErrorOf;

// The cases rely on every name here being known to BoxNamed.
editor::Box B(const char* name) { return editor::BoxNamed(name).value(); }

// Boxes as texts by name (a box not set holds ""), with every read and write recorded.
struct RecordingForm : editor::CritterForm {
    // BoxText reads and SetBoxText changes the same map, so a rule that writes a box and reads it
    // back sees its own write.
    std::map<std::string, std::string> texts;
    std::vector<std::string> writes;  // "name=text"
    // It is mutable because BoxText is const yet records each read; tests compare the order of
    // reads as well as writes.
    mutable std::vector<std::string> reads;

    std::string BoxText(editor::Box box) const override
    {
        const std::string name(editor::BoxName(box));
        reads.push_back(name);
        const auto it = texts.find(name);
        return it == texts.end() ? "" : it->second;
    }
    void SetBoxText(editor::Box box, const std::string& text) override
    {
        texts[std::string(editor::BoxName(box))] = text;
        writes.push_back(std::string(editor::BoxName(box)) + "=" + text);
    }
    // These members fail the test if any rule calls them: no edit rule may fill boxes, change
    // gender, load a picture or set the art text. GenderIndex just answers 0.
    void FillBox(editor::Box, const std::string&) override { ADD_FAILURE() << "only a load fills boxes"; }
    void SelectGender(int32_t) override { ADD_FAILURE() << "no rule selects a gender"; }
    int32_t GenderIndex() const override { return 0; }
    void LoadPicture(const std::string&) override { ADD_FAILURE() << "no rule shows a picture"; }
    void SetArtText(const std::string&) override { ADD_FAILURE() << "no rule writes the art text"; }
};

// All seven primary totals 5, then the given ones.
RecordingForm WithTotals(std::map<std::string, std::string> totals)
{
    // The seven totals start at 5, so a cascade that reads other primaries gets known values;
    // entries in totals then replace them.
    RecordingForm form;
    for (const char* box : {"EditST", "EditPE", "EditEN", "EditCH", "EditINT", "EditAG", "EditLU"})
        form.texts[box] = "5";
    for (const auto& [box, text] : totals)
        form.texts[box] = text;
    return form;
}

TEST(EditRules, WhichBoxesCarryTheTripletRule)
{
    const std::pair<const char*, bool> cases[] = {
        {"EditExtraST", true},
        {"EditBaseST", false},
        {"EditST", false},
        {"EditBaseHP", true},
        {"EditExtraBetterCriticals", true},
        {"EditHP", false},
        {"EditBaseDTfire", false},
        {"EditExtraDRemp", false},
        {"EditCritterDTnormal", false},
        {"EditBaseGender", true},
        {"EditExtraGender", true},
        {"EditGender", false},
        {"EditSkillSmallGunsBase", true},
        {"EditSkillOutdoorsmanExtra", true},
        {"EditSkillSmallguns", false},
        {"EditExpPoints", false},
        {"EditIDNumber", false},
        {"ComboBoxGender", false},
    };
    // Primary stats carry the rule only through Extra; derived stats, gender and skills carry it
    // through both Base and Extra. No total, damage box or combo box carries it.
    for (const auto& [box, carries] : cases)
        EXPECT_EQ(editor::CarriesTripletRule(B(box)), carries) << box;
}

TEST(EditRules, TripletTotalIsBasePlusExtra)
{
    struct Case {
        const char* changed;
        const char* base;
        const char* extra;
        bool filling;
        std::vector<std::string> writes;
    };
    // The first EditState field is the filling flag. '$A' is read as 10, since 10 − 2 gives 8, and
    // 2147483647 + 1 wraps to the lowest 32-bit value. When the changed box holds no integer, or
    // while filling, nothing is written.
    const Case cases[] = {
        {"EditExtraHP", "1", "+5", false, {"EditHP=6"}},
        {"EditBaseHP", "$A", "-2", false, {"EditHP=8"}},
        {"EditExtraHP", "2147483647", "1", false, {"EditHP=-2147483648"}},
        {"EditExtraHP", "1", "-", false, {}},  // the changed box holds no integer
        {"EditBaseHP", "", "4", false, {}},
        {"EditExtraHP", "1", "5", true, {}},  // filling
    };
    for (const Case& c : cases) {
        RecordingForm form;
        form.texts = {{"EditBaseHP", c.base}, {"EditExtraHP", c.extra}};
        editor::ApplyTripletRule(form, {c.filling, true}, B(c.changed));
        EXPECT_EQ(form.writes, c.writes) << c.changed << " " << c.base << " " << c.extra;
    }

    // Skill rows keep their own total; the Base box is read before the Extra box.
    RecordingForm skill;
    skill.texts = {{"EditSkillSmallGunsBase", "25"}, {"EditSkillSmallGunsExtra", "3"}};
    editor::ApplyTripletRule(skill, {}, B("EditSkillSmallGunsExtra"));
    EXPECT_EQ(skill.writes, std::vector<std::string>{"EditSkillSmallguns=28"});
    // The changed box is read first, then both boxes for the sum 25 + 3 = 28, which goes to
    // EditSkillSmallguns with its lower-case g.
    EXPECT_EQ(skill.reads, (std::vector<std::string>{"EditSkillSmallGunsExtra", "EditSkillSmallGunsBase",
                                                     "EditSkillSmallGunsExtra"}));

    RecordingForm bad;
    bad.texts = {{"EditBaseHP", "abc"}, {"EditExtraHP", "1"}};
    // A base that is no integer raises the conversion error and nothing is written; a box outside
    // every triplet raises an error naming it.
    EXPECT_EQ(ErrorOf([&] { editor::ApplyTripletRule(bad, {}, B("EditExtraHP")); }),
              "'abc' is not a valid integer value");
    EXPECT_TRUE(bad.writes.empty());
    bad.texts["EditExtraDTfire"] = "9";
    EXPECT_EQ(ErrorOf([&] { editor::ApplyTripletRule(bad, {}, B("EditExtraDTfire")); }),
              "No triplet for EditExtraDTfire");
}

TEST(EditRules, CascadeWritesEachDependentBaseFromTheTotalsItsRuleNames)
{
    // ST 3 under the Fallout 2 set: no floor for hit points after ST, melee floored to 1.
    RecordingForm st = WithTotals({{"EditST", "3"}});
    // The second EditState field picks the rule set: true here for Fallout 2, false below for
    // Fallout 1.
    editor::ApplyPrimaryCascade(st, {false, true}, B("EditST"));
    // A floored base is first written raw, then read back and written again at its floor:
    // EditBaseMelee gets -2, then 1. This is why the reads end with EditBaseMelee.
    EXPECT_EQ(st.writes, (std::vector<std::string>{"EditSkillUnarmedBase=46", "EditSkillMeleeBase=36", "EditBaseHP=28",
                                                   "EditBaseCarryWeight=100", "EditBaseMelee=-2", "EditBaseMelee=1"}));
    EXPECT_EQ(st.reads, (std::vector<std::string>{"EditST", "EditST", "EditAG", "EditST", "EditAG", "EditEN", "EditST",
                                                  "EditST", "EditST", "EditBaseMelee"}));

    // EN -11 under the Fallout 1 set: hit points and healing rate floored to 0.
    RecordingForm en = WithTotals({{"EditEN", "-11"}});
    editor::ApplyPrimaryCascade(en, {false, false}, B("EditEN"));
    // Here hit points and healing rate each get a raw and a floored write, while the Outdoorsman
    // skill base is written once.
    EXPECT_EQ(en.writes, (std::vector<std::string>{"EditSkillOutdoorsmanBase=2", "EditBaseHP=-2", "EditBaseHP=0",
                                                   "EditBaseHealingRate=-3", "EditBaseHealingRate=0"}));

    // Luck's total is EditLU.
    RecordingForm lk = WithTotals({{"EditLU", "7"}});
    editor::ApplyPrimaryCascade(lk, {false, true}, B("EditLU"));
    // Luck's cascade writes only the gambling base and the critical chance.
    EXPECT_EQ(lk.writes, (std::vector<std::string>{"EditSkillGamblingBase=35", "EditBaseCriticalChance=7"}));

    // Filling, or a total that is no integer: nothing is read beyond it, nothing written.
    RecordingForm filling = WithTotals({});
    // While filling, the cascade returns before reading even the changed box; with a total that is
    // no integer it reads only that box.
    editor::ApplyPrimaryCascade(filling, {true, true}, B("EditAG"));
    EXPECT_TRUE(filling.reads.empty());
    RecordingForm typing = WithTotals({{"EditAG", "-"}});
    editor::ApplyPrimaryCascade(typing, {false, true}, B("EditAG"));
    EXPECT_EQ(typing.reads, std::vector<std::string>{"EditAG"});
    EXPECT_TRUE(filling.writes.empty() && typing.writes.empty());

    RecordingForm base = WithTotals({{"EditBaseST", "5"}});
    // Only a total box has a cascade; a Base box raises this error.
    EXPECT_EQ(ErrorOf([&] { editor::ApplyPrimaryCascade(base, {}, B("EditBaseST")); }), "No cascade for EditBaseST");
}

TEST(EditRules, StepperStepsAndClampsTheBaseThenWritesTheTotal)
{
    struct Case {
        const char* base;
        int32_t step;
        std::vector<std::string> writes;
    };
    // Each step moves the base by one. If the result leaves 1 to 10, a second write brings it
    // back, and then base plus the extra 3 is written: 10 + 1 = 11 is clamped to 10, total 13.
    // Steps past the 32-bit limits wrap first, so 2147483647 + 1 becomes the lowest value and
    // clamps to 1.
    const Case cases[] = {
        {"5", +1, {"EditBaseST=6", "EditST=9"}},
        {"10", +1, {"EditBaseST=11", "EditBaseST=10", "EditST=13"}},
        {"1", -1, {"EditBaseST=0", "EditBaseST=1", "EditST=4"}},
        {"-3", -1, {"EditBaseST=-4", "EditBaseST=1", "EditST=4"}},
        {"15", -1, {"EditBaseST=14", "EditBaseST=10", "EditST=13"}},
        {"2147483647", +1, {"EditBaseST=-2147483648", "EditBaseST=1", "EditST=4"}},
        {"-2147483648", -1, {"EditBaseST=2147483647", "EditBaseST=10", "EditST=13"}},
    };
    for (const Case& c : cases) {
        RecordingForm form;
        form.texts = {{"EditBaseST", c.base}, {"EditExtraST", "3"}};
        editor::StepPrimaryBase(form, editor::PrimaryStat::ST, c.step);
        EXPECT_EQ(form.writes, c.writes) << c.base << " " << c.step;
    }

    // A red extra box: the base steps, the total stays, the conversion error reaches the caller.
    RecordingForm red;
    // PrimaryStat::LK uses the boxes EditBaseLU and EditExtraLU.
    red.texts = {{"EditBaseLU", "5"}, {"EditExtraLU", "k"}};
    EXPECT_EQ(ErrorOf([&] { editor::StepPrimaryBase(red, editor::PrimaryStat::LK, +1); }),
              "'k' is not a valid integer value");
    EXPECT_EQ(red.writes, std::vector<std::string>{"EditBaseLU=6"});
}

TEST(FillingScope, GivesTheFlagBackItsPreviousStateAlsoAfterAnError)
{
    // Both prior states are tried, so the scope must restore the old value rather than simply set
    // false; the throw leaves the scope early.
    for (const bool before : {false, true}) {
        bool flag = before;
        try {
            const editor::FillingScope filling(flag);
            EXPECT_TRUE(flag);
            throw std::runtime_error("step failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(flag, before);
    }
}

}  // namespace
