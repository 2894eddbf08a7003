/*
 * Describes the main window as data for the platform form builder instead of building widgets. It
 * returns the controls, the list columns, the menus and the tab order, each as a vector by value.
 * The statistic blocks come from loops over the schema tables: each row's y is computed from its
 * index, and AddTriplet places the row's Total, Base and Extra boxes. The search row, the identity
 * column and the radio group are fixed entries. The tables refer to each other only by control
 * name, so a name given in Controls must match the one used by TabOrder, a parent field or a
 * popupMenu field.
 */
#include "editor/ui/form1_layout.h"

#include "platform/controls.h"

namespace editor::form1 {

using platform::ColumnDef;
using platform::ControlDef;
using platform::FontDef;
using platform::Kind;
using platform::MenuDef;

// Builds a stepper's control name from its number, so 5 gives BitBtn5; Controls and TabOrder both
// use it, so the two tables agree on these names.
std::string StepperName(int number) { return "BitBtn" + std::to_string(number); }

// Each statistic control is named from the schema through this, in Controls and TabOrder alike.
std::string Name(Box box) { return std::string(BoxName(box)); }

namespace {

// Fonts given to single controls; a control that sets none keeps a default-constructed FontDef.
constexpr FontDef kTahoma11{"Tahoma", 11};
constexpr FontDef kTahoma13{"Tahoma", 13};
constexpr FontDef kTahoma16{"Tahoma", 16};
constexpr FontDef kSansSerif13{"MS Sans Serif", 13};
constexpr FontDef kArial11{"Arial", 11};

// Every statistic box has this size, and row labels reuse the height so that a label and its boxes
// line up on one 21-high row.
constexpr int kBoxWidth = 35;
constexpr int kBoxHeight = 21;

// The flags of the box's traits: its design state, its visibility and whether Tab reaches it.
unsigned TraitFlags(Box box)
{
    const BoxTraits traits = TraitsOf(box);
    unsigned flags = 0;
    if (traits.Has(BoxTraits::kDisabled))
        flags |= platform::kDisabled;
    if (traits.Has(BoxTraits::kReadOnly))
        flags |= platform::kReadOnly;
    if (traits.Has(BoxTraits::kHidden))
        flags |= platform::kHidden;
    // Tab stop is the one inverted trait: a box is reached by Tab unless kNoTabStop is set, so
    // only a box whose traits lack kTabStop gets the flag.
    if (!traits.Has(BoxTraits::kTabStop))
        flags |= platform::kNoTabStop;
    return flags;
}

// The form's tables keep their entries packed, a control a few lines:
// clang-format off
// A statistic box: Total black bold, Base blue, Extra blue bold.
ControlDef StatEdit(Box box, int x, int y)
{
    // The box keeps its trait flags, and kBold is ORed on for any part but Base; the typing limit
    // is read from the same traits.
    const bool bold = PartOf(box) != Part::Base;
    return {.kind = Kind::Edit, .name = Name(box), .x = x, .y = y, .w = kBoxWidth, .h = kBoxHeight,
            .flags = TraitFlags(box) | (bold ? platform::kBold : 0u),
            .textColor = PartOf(box) == Part::Total ? clBlack : clBlue, .color = clCream,
            .maxLength = TraitsOf(box).typingLimit};
}

// The row's three boxes at the columns' x.
void AddTriplet(std::vector<ControlDef>& form, Row row, int y, std::array<int, 3> x)
{
    // x is indexed by the part's enum value, so its three entries must follow the order of Part's
    // values. Every row of a block passes the same x array, which keeps the columns aligned.
    for (Part part : {Part::Total, Part::Base, Part::Extra})
        form.push_back(StatEdit(BoxOf(row, part), x[size_t(part)], y));
}

// Row label of the statistic blocks: sunken, centred, bold, silver.
ControlDef RowLabel(const std::string& name, int x, int y, int w, const std::string& caption, FontDef font = {})
{
    // The height matches the boxes. The caller gives the width, and an empty FontDef leaves the
    // default font.
    return {.kind = Kind::Label, .name = name, .x = x, .y = y, .w = w, .h = kBoxHeight, .caption = caption,
            .flags = platform::kSunken | platform::kCentred | platform::kBold, .color = clSilver, .font = font};
}

ControlDef Header(const std::string& name, int x, int y, const std::string& caption, unsigned flags)
{
    return {.kind = Kind::Label, .name = name, .x = x, .y = y, .caption = caption, .flags = platform::kAutoSize | flags,
            .textColor = clBlack};
}

void AddSearchRow(std::vector<ControlDef>& form)
{
    form.push_back({Kind::Button, "BitBtn_Search", 8, 8, 75, 25, "Search"});
    form.push_back({Kind::Edit, "Edit_Search", 96, 8, 209, 21, ""});
    form.push_back({Kind::CheckBox, "CheckBox1", 176, 32, 129, 17, "Search by Pid Number"});
    // The list runs from y 56 to 56 + 614 = 670, inside the 680-high client area, and carries
    // kAnchorBottom.
    form.push_back({.kind = Kind::ListView, .name = "ListViewFiles", .x = 8, .y = 56, .w = 321, .h = 614,
                    .flags = platform::kAnchorBottom, .textColor = clBlack, .font = kTahoma11});
}

void AddIdentityColumn(std::vector<ControlDef>& form)
{
    // Positional entries follow ControlDef's field order, so the string after the size is the
    // caption (here the control name again) and the trait flags come after it.
    form.push_back(
        {Kind::Edit, Name(Box::CritterName), 352, 0, 145, 21, "EditCritterName", TraitFlags(Box::CritterName)});
    form.push_back({.kind = Kind::Panel, .name = "Panel11", .x = 352, .y = 24, .w = 141, .h = 133,
                    .flags = platform::kBevelled, .color = clSkyBlue});
    // Image1's position is inside Panel11: at 2,2 and 137 by 129, it leaves a 2-pixel margin on
    // every side of the 141 by 133 panel. Its context menu is PopupMenu1 from PopupMenus.
    form.push_back({.kind = Kind::Image, .name = "Image1", .x = 2, .y = 2, .w = 137, .h = 129,
                    .flags = platform::kCentred, .parent = "Panel11", .popupMenu = "PopupMenu1"});
    // Both facing buttons are also Panel11's children and sit near its bottom edge; SpeedButton20
    // steps to the previous direction and SpeedButton21 to the next.
    form.push_back({.kind = Kind::SpeedButton, .name = "SpeedButton20", .x = 8, .y = 106, .w = 23, .h = 22,
                    .caption = "<", .parent = "Panel11"});
    form.push_back({.kind = Kind::SpeedButton, .name = "SpeedButton21", .x = 112, .y = 106, .w = 23, .h = 22,
                    .caption = ">", .parent = "Panel11"});
    form.push_back({.kind = Kind::Edit, .name = Name(Box::ArtText), .x = 352, .y = 160, .w = 137, .h = 24,
                    .flags = TraitFlags(Box::ArtText), .textColor = clBlack, .font = kTahoma13});
    form.push_back(
        {Kind::Label, "LabelIDNumber", 352, 184, 57, 21, "ID number", platform::kSunken | platform::kCentred});
    form.push_back({Kind::Edit, Name(Box::IDNumber), 352, 208, 57, 21, "EditIDNumber", TraitFlags(Box::IDNumber)});
    form.push_back(
        {Kind::Label, "LabelPIDNumber", 416, 184, 81, 21, "PID number", platform::kSunken | platform::kCentred});
    form.push_back({.kind = Kind::Edit, .name = Name(Box::CritterPID), .x = 416, .y = 208, .w = 81, .h = 21,
                    .flags = platform::kBold | TraitFlags(Box::CritterPID), .color = platform::clInfoBk,
                    .font = kSansSerif13});
    // SAVE and CANCEL are created disabled.
    form.push_back({.kind = Kind::Button, .name = "BitBtnSave", .x = 344, .y = 234, .w = 81, .h = 31, .caption = "SAVE",
                    .flags = platform::kDisabled | platform::kBold | platform::kHandCursor, .textColor = clRed,
                    .font = kTahoma16});
    form.push_back({.kind = Kind::Button, .name = "BitBtnCancel", .x = 432, .y = 234, .w = 81, .h = 31,
                    .caption = "CANCEL", .flags = platform::kDisabled | platform::kBold | platform::kHandCursor,
                    .textColor = clBlue, .font = kTahoma16});
}

void AddDamageBlock(std::vector<ControlDef>& form)
{
    form.push_back({Kind::Label, "LabelDamageTotal", 392, 271, 33, 17, "Total", platform::kBold});
    form.push_back({Kind::Label, "LabelDamageBase", 432, 271, 33, 17, "Base"});
    form.push_back({Kind::Label, "LabelDamageExtra", 472, 271, 33, 17, "Extra"});
    for (const auto& type : kDamageTypes) {
        for (const auto& kind : kDamageKinds) {
            const Row row = RowOf(type.stat, kind.stat);
            // Each damage type takes two rows 24 apart, the second for Resistance, and the types
            // are 56 apart. Type 0's first row is at 288, just under the headers at 271; type 1's
            // Resistance row is at 288 + 56 + 24 = 368.
            const int y = 288 + 56 * int(type.stat) + (kind.stat == DamageKind::Resistance ? 24 : 0);
            // The label's name is the kind's part followed by the type's part, while its caption
            // puts the type first, then an underscore and the kind.
            form.push_back(RowLabel("Label" + std::string(kind.part) + std::string(type.part), 344, y, 49,
                                    std::string(type.caption) + "_" + std::string(kind.caption)));
            AddTriplet(form, row, y, {392, 432, 472});
        }
    }
}

void AddPrimaryBlock(std::vector<ControlDef>& form)
{
    form.push_back(Header("LabelPrimaryTotal", 616, 8, "Total", platform::kBold));
    form.push_back(Header("LabelPrimaryBase", 664, 8, "Base", 0));
    form.push_back(Header("LabelPrimaryExtra", 712, 8, "Extra", 0));
    for (const auto& stat : kPrimaryStats) {
        const Row row = RowOf(stat.stat);
        // The stepper numbers are found by the stat's enum value, which must stay below
        // kPrimaryStatCount, the array's size.
        const StepperButtons& buttons = kStepperButtons[size_t(stat.stat)];
        // Rows are 24 apart starting at 24, so the stat with value 6 sits at 168, below the
        // derived block's start at 200.
        const int y = 24 + 24 * int(stat.stat);
        form.push_back(RowLabel("Label" + std::string(stat.part), 528, y, 73, std::string(stat.caption), kArial11));
        AddTriplet(form, row, y, {616, 664, 704});
        // Both 15 by 10 buttons share x 648: the plus sits at the row's y and the minus 10 below
        // it, so together they fill 20 of the row's 21.
        form.push_back({Kind::Button, StepperName(buttons.plus), 648, y, 15, 10, "+"});
        form.push_back({Kind::Button, StepperName(buttons.minus), 648, y + 10, 15, 10, "-"});
    }
}

void AddDerivedBlock(std::vector<ControlDef>& form)
{
    for (size_t i = 0; i < kDerivedRows.size(); ++i) {
        const auto& stat = InfoOf(kDerivedRows[i]);
        const Row row = RowOf(stat.stat);
        // Here y comes from the position in kDerivedRows, not from the stat's value, so the entry
        // at i = 3 sits at 200 + 72 = 272.
        const int y = 200 + 24 * int(i);
        form.push_back(RowLabel("Label" + std::string(stat.part), 528, y, 73, std::string(stat.caption), kArial11));
        AddTriplet(form, row, y, {616, 664, 704});
    }
}

void AddGenderAndExperience(std::vector<ControlDef>& form)
{
    form.push_back(RowLabel("LabelGender", 528, 448, 73, "Gender", kArial11));
    // Three boxes behind the gender list that are never shown.
    AddTriplet(form, kGenderRow, 448, {616, 664, 704});
    // The gender list sits at the same x and y as the triplet's Total box and starts on its first
    // item, Male.
    form.push_back({.kind = Kind::ComboBox, .name = Name(Box::GenderChoice), .x = 616, .y = 448, .w = 121, .h = 21,
                    .flags = platform::kBold | TraitFlags(Box::GenderChoice), .textColor = clBlack,
                    .items = {"Male", "Female"}, .itemIndex = 0});

    form.push_back(RowLabel("LabelExpPoints", 528, 480, 73, "Exp pts", kArial11));
    form.push_back({.kind = Kind::Edit, .name = Name(Box::ExpPoints), .x = 616, .y = 480, .w = 49, .h = 21,
                    .flags = platform::kBold | TraitFlags(Box::ExpPoints), .textColor = clBlack, .color = clCream});
}

void AddSkillBlock(std::vector<ControlDef>& form)
{
    form.push_back(Header("LabelSkillTotal", 840, 8, "Total", platform::kBold));
    form.push_back(Header("LabelSkillBase", 888, 8, "Base", 0));
    form.push_back(Header("LabelSkillExtra", 928, 8, "Extra", 0));
    for (const auto& skill : kSkills) {
        const Row row = RowOf(skill.stat);
        const int i = int(skill.stat);
        // Skill boxes start at y 21, while each label is placed 3 lower at 24 + 24 * i; skill 0
        // has its boxes at 21 and its label at 24.
        const int y = 21 + 24 * i;
        form.push_back({.kind = Kind::Label, .name = "LabelSkill" + std::string(skill.part), .x = 764, .y = 24 + 24 * i,
                        .caption = std::string(skill.caption), .flags = platform::kAutoSize | platform::kBold});
        AddTriplet(form, row, y, {840, 888, 928});
    }
}

}  // namespace

// The blocks are appended in a fixed order, with the radio group last, so Panel11 comes before the
// children that name it as their parent.
std::vector<ControlDef> Controls()
{
    std::vector<ControlDef> form;
    AddSearchRow(form);
    AddIdentityColumn(form);
    AddDamageBlock(form);
    AddPrimaryBlock(form);
    AddDerivedBlock(form);
    AddGenderAndExperience(form);
    AddSkillBlock(form);
    // itemIndex 1 selects the second item, so the Fallout 2 set is chosen at start.
    form.push_back({.kind = Kind::RadioGroup, .name = "RadioGroup1", .x = 768, .y = 565, .w = 201, .h = 105,
                    .caption = "Choose Fallout game",
                    .items = {"Fallout 1 critters (\\FO1\\ directory)", "Fallout 2 critters (\\FO2\\ directory)"},
                    .itemIndex = 1});
    return form;
}
// clang-format on

std::vector<ColumnDef> Columns()
{
    // The widths add up to 85 + 143 + 70 = 298, which fits the 321-wide list. Only the first
    // column sets the fourth field.
    return {
        {"ListViewFiles", "File Name", 85, true},
        {"ListViewFiles", "Item Name", 143},
        {"ListViewFiles", "Pid Number", 70},
    };
}

// Each item names its parent, and an empty parent marks a top-level menu; every submenu here is
// listed before its items. Disable starts checked, and Enable1Click and Disable1Click keep exactly
// one of the pair checked.
std::vector<MenuDef> MainMenu()
{
    using platform::kMenuCheckable;
    using platform::kMenuChecked;
    using platform::kMenuDisabled;
    using platform::kSeparator;
    using platform::kSubmenu;
    return {
        {"", "Plik1", "File", kSubmenu},
        {"Plik1", "Zapisz1", "Save", 0, "F2"},
        {"Plik1", "Wyj1", "Exit"},
        {"", "ools1", "Tools", kSubmenu},
        {"ools1", "KonwertujFO1doFO2412do4161", "Convert FO1 to FO2 (412 do 416)", kMenuDisabled},
        {"ools1", "", kSeparator},
        {"ools1", "Zapiszdoplikutxt1", "Save to file *.txt", kMenuDisabled},
        {"ools1", "ExtratoBase1", "Extra values to Base", kMenuDisabled},
        {"ools1", "", kSeparator},
        {"ools1", "EditBASEvalues1", "Edit BASE values", kSubmenu},
        {"EditBASEvalues1", "Enable1", "Enable", kMenuCheckable},
        {"EditBASEvalues1", "Disable1", "Disable", kMenuCheckable | kMenuChecked},
        {"", "Help1", "Help", kSubmenu},
        {"Help1", "About1", "About"},
    };
}

// PopupMenu1 is the name that Image1's popupMenu field refers to.
std::vector<MenuDef> PopupMenus()
{
    return {
        {"", "PopupMenu1", "", platform::kSubmenu},
        {"PopupMenu1", "SaveImage1", "Save Image"},
    };
}

// The order is the four search controls, then each box of kTabStopBoxes in turn, with two
// insertions keyed on particular boxes. Moving those boxes in the schema therefore moves the
// buttons too.
std::vector<std::string> TabOrder()
{
    std::vector<std::string> order = {"BitBtn_Search", "Edit_Search", "CheckBox1", "ListViewFiles"};
    for (Box box : kTabStopBoxes) {
        // The steppers and the game choice come before the gender list, the last tab stop.
        if (box == Box::GenderChoice) {
            // Each row adds its plus and then its minus, giving BitBtn2, BitBtn5, BitBtn6, BitBtn7
            // and so on up to BitBtn17.
            for (const StepperButtons& buttons : kStepperButtons) {
                order.push_back(StepperName(buttons.plus));
                order.push_back(StepperName(buttons.minus));
            }
            order.push_back("RadioGroup1");
        }
        // The box is added after what is inserted before it and before what is inserted after it.
        // This puts GenderChoice after the radio group and SAVE right after CritterPID.
        order.push_back(Name(box));
        // SAVE and CANCEL follow the identity column.
        if (box == Box::CritterPID) {
            order.push_back("BitBtnSave");
            order.push_back("BitBtnCancel");
        }
    }
    return order;
}

}  // namespace editor::form1
