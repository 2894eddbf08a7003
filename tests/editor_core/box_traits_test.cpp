// The box lists made from the table of box traits: the boxes each one holds, in its order.
#include "editor/core/box_traits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Name parts of the rows, from the top of the window.
const Names kPrimary = {"ST", "PE", "EN", "CH", "INT", "AG", "LU"};
// kDerived and kSkills both hold Unarmed and Melee; the prefixes keep them apart, as
// EditBaseUnarmed and EditSkillUnarmedBase.
const Names kDerived = {"HP",    "AC",       "AP",          "CarryWeight",    "Unarmed",
                        "Melee", "Sequence", "HealingRate", "CriticalChance", "BetterCriticals"};
const Names kDamage = {"DTnormal", "DRnormal",     "DTlaser",      "DRlaser", "DTfire", "DRfire",    "DTplasma",
                       "DRplasma", "DTelectrical", "DRelectrical", "DTemp",   "DRemp",  "DTexplode", "DRexplode"};
const Names kSkills = {"SmallGuns", "BigGuns", "EnergyGuns", "Unarmed",  "Melee",    "Throwing",
                       "FirstAid",  "Doctor",  "Sneak",      "Lockpick", "Steal",    "Traps",
                       "Science",   "Repair",  "Speech",     "Barter",   "Gambling", "Outdoorsman"};

// Turns a box list into its BoxName texts in order, so EXPECT_EQ shows a wrong or misplaced box by
// name.
template <size_t N>
Names NamesOf(const std::array<editor::Box, N>& boxes)
{
    Names names;
    for (editor::Box box : boxes)
        names.emplace_back(editor::BoxName(box));
    return names;
}

// Appends prefix + part + suffix for every part.
void Add(Names& names, const std::string& prefix, const Names& parts, const std::string& suffix = "")
{
    for (const std::string& part : parts)
        names.push_back(prefix + part + suffix);
}

TEST(BoxTraits, EachListHoldsItsBoxesInItsOrder)
{
    // Primary stats carry only their Extra box here, while derived stats, gender and skills carry
    // Base and Extra in pairs: 7 + 20 + 2 + 36 = 65 names.
    Names triplet;
    Add(triplet, "EditExtra", kPrimary);
    for (const std::string& stat : kDerived)
        triplet.insert(triplet.end(), {"EditBase" + stat, "EditExtra" + stat});
    triplet.insert(triplet.end(), {"EditBaseGender", "EditExtraGender"});
    for (const std::string& skill : kSkills)
        triplet.insert(triplet.end(), {"EditSkill" + skill + "Base", "EditSkill" + skill + "Extra"});
    EXPECT_EQ(NamesOf(editor::kTripletRuleBoxes), triplet);

    // Besides the three identity boxes and the gender pair, only Extra boxes are validated: 3 + 7
    // + 10 + 14 + 18 + 2 = 54.
    Names validated = {"EditCritterPID", "EditIDNumber", "EditExpPoints"};
    Add(validated, "EditExtra", kPrimary);
    Add(validated, "EditExtra", kDerived);
    Add(validated, "EditExtra", kDamage);
    Add(validated, "EditSkill", kSkills, "Extra");
    validated.insert(validated.end(), {"EditBaseGender", "EditExtraGender"});
    EXPECT_EQ(NamesOf(editor::kValidatedBoxes), validated);

    // Editable bases run in group order skills, damage, derived, primary, which is the reverse of
    // the window's top-down order: 18 + 14 + 10 + 7 = 49 boxes.
    Names bases;
    Add(bases, "EditSkill", kSkills, "Base");
    Add(bases, "EditBase", kDamage);
    Add(bases, "EditBase", kDerived);
    Add(bases, "EditBase", kPrimary);
    EXPECT_EQ(NamesOf(editor::kEditableBaseBoxes), bases);

    // The tab order moves between groups and ends on the gender combo box, 64 stops in all.
    Names tabStops = {"EditCritterName", "Edit1", "EditIDNumber", "EditCritterPID"};
    Add(tabStops, "EditExtra", kDamage);
    Add(tabStops, "EditExtra", kPrimary);
    Add(tabStops, "EditBase", kPrimary);
    Add(tabStops, "EditExtra", kDerived);
    tabStops.insert(tabStops.end(), {"EditBaseGender", "EditExtraGender", "EditExpPoints"});
    Add(tabStops, "EditSkill", kSkills, "Extra");
    tabStops.push_back("ComboBoxGender");
    EXPECT_EQ(NamesOf(editor::kTabStopBoxes), tabStops);
}

}  // namespace
