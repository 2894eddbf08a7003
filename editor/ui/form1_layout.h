#pragma once
// The stored form of Tolvane's main window: its tables of controls, list columns, menus and tab
// order, and the lists of statistics from which the triplet blocks are generated.

#include "platform/form_builder.h"

#include <QSize>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace editor::form1 {

// Client area of the window as designed; also its minimum.
inline constexpr QSize kClientSize {984, 680};

// Colour values of the form (0x00BBGGRR).
inline constexpr uint32_t clCream = 15793151;
inline constexpr uint32_t clSilver = 12632256;
inline constexpr uint32_t clSkyBlue = 15780518;
inline constexpr uint32_t clBlue = 16711680;
inline constexpr uint32_t clRed = 255;
inline constexpr uint32_t clBlack = 0;
inline constexpr uint32_t clMaroon = 128;
// Colour start-up gives the picture panel.
inline constexpr uint32_t kPictureBackground = 11829835;

// The three boxes of one statistic.
struct Triplet {
    std::string total;
    std::string base;
    std::string extra;
};

struct PrimaryStat {
    const char* label;
    const char* suffix;  // part of the box names: EditST, EditBaseST, EditExtraST
    int plusButton;      // BitBtn number of "+"
    int minusButton;     // BitBtn number of "-"
};

struct DerivedStat {
    const char* label;
    const char* suffix;
};

struct DamageType {
    const char* suffix;       // normal, laser, ...
    const char* labelPrefix;  // N, L, ...: labels N_DT and N_DR
};

struct Skill {
    const char* label;
    const char* suffix;  // SmallGuns: EditSkillSmallGunsBase, EditSkillSmallGunsExtra
};

// In the order of the window's rows.
extern const std::array<PrimaryStat, 7> kPrimaryStats;
extern const std::array<DerivedStat, 10> kDerivedStats;
extern const std::array<DamageType, 7> kDamageTypes;
extern const std::array<Skill, 18> kSkills;

Triplet Boxes(const PrimaryStat& stat);
Triplet Boxes(const DerivedStat& stat);
// kind is "DT" (threshold) or "DR" (resistance).
Triplet Boxes(const DamageType& type, const char* kind);
Triplet Boxes(const Skill& skill);

std::vector<platform::ControlDef> Controls();
std::vector<platform::ColumnDef> Columns();
std::vector<platform::MenuDef> MainMenu();
std::vector<platform::MenuDef> PopupMenus();
std::vector<std::string> TabOrder();

}  // namespace editor::form1
