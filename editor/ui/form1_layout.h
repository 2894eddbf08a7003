#pragma once
// The stored form of Tolvane's main window: its tables of controls, list columns, menus and tab
// order. The triplet blocks are generated from the critter schema.

#include "editor/core/box_traits.h"
#include "editor/core/critter_schema.h"
#include "platform/form_builder.h"

#include <QSize>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace editor::form1 {

// Client area of the window as designed; also its minimum.
inline constexpr QSize kClientSize{984, 680};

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

// The numbers of the "+" and "-" buttons (BitBtn2 .. BitBtn17) of each primary stat's row.
struct StepperButtons {
    int plus;
    int minus;
};
inline constexpr std::array<StepperButtons, kPrimaryStatCount> kStepperButtons = {{
    {2, 5},
    {6, 7},
    {8, 9},
    {10, 11},
    {12, 13},
    {14, 15},
    {16, 17},
}};

std::string StepperName(int number);  // "BitBtn" + number

// A box's control name.
std::string Name(Box box);

std::vector<platform::ControlDef> Controls();
std::vector<platform::ColumnDef> Columns();
std::vector<platform::MenuDef> MainMenu();
std::vector<platform::MenuDef> PopupMenus();
std::vector<std::string> TabOrder();

}  // namespace editor::form1
