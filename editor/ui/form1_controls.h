#pragma once
// The main window's controls as the handlers reach them: typed pointers found once after the
// form is built, and the table of the two window states.

#include "editor/core/critter_schema.h"

#include <array>
#include <cstdint>
#include <string_view>

class QAction;
class QCheckBox;
class QFrame;
class QPushButton;
class QToolButton;

namespace platform {
class ComboBox;
class EditBox;
class FormBuilder;
class ListView;
class PictureBox;
class RadioGroup;
}  // namespace platform

namespace editor::form1 {

// The "+" and "-" button of one primary stat.
struct StepperPair {
    QPushButton* plus;
    QPushButton* minus;
};

struct Form1Controls {
    QPushButton* BitBtn_Search;
    platform::EditBox* Edit_Search;
    QCheckBox* CheckBox1;
    platform::ListView* ListViewFiles;
    QFrame* Panel11;
    platform::PictureBox* Image1;
    QToolButton* SpeedButton20;
    QToolButton* SpeedButton21;
    QPushButton* BitBtnSave;
    QPushButton* BitBtnCancel;
    platform::ComboBox* ComboBoxGender;
    platform::RadioGroup* RadioGroup1;

    QAction* Zapisz1;
    QAction* Wyj1;
    QAction* KonwertujFO1doFO2412do4161;
    QAction* Enable1;
    QAction* Disable1;
    QAction* About1;
    QAction* SaveImage1;

    // The record's edit boxes by Box; the place of Box::GenderChoice (ComboBoxGender) is empty.
    std::array<platform::EditBox*, kBoxCount> Boxes;
    // By PrimaryStat.
    std::array<StepperPair, kPrimaryStatCount> Steppers;

    platform::EditBox* Edit(Box box) const { return Boxes[size_t(box)]; }
};

// The controls of a form built from this window's tables; raises when one is missing or of
// another kind.
Form1Controls FindControls(const platform::FormBuilder& form);

// ---- The two window states

// The controls the states switch.
enum class StateControl : uint8_t { ListViewFiles, RadioGroup1, BitBtnSave, Zapisz1, BitBtnCancel };
inline constexpr size_t kStateControlCount = 5;

enum class WindowState : uint8_t {
    Browsing,  // the list and the game choice free; nothing to save or cancel
    Modified,  // an edit pending: the list and the game choice locked
    Invalid,   // modified, after a key-up that found no integer: Save locked as well
};

struct StateSetting {
    StateControl control;
    bool enabled;
};

// Each state's settings, in the order the state makes them; indexed by WindowState.
inline constexpr std::array<std::array<StateSetting, kStateControlCount>, 3> kWindowStates = [] {
    using C = StateControl;
    return std::array<std::array<StateSetting, kStateControlCount>, 3>{{
        {{{C::ListViewFiles, true},
          {C::BitBtnSave, false},
          {C::BitBtnCancel, false},
          {C::Zapisz1, false},
          {C::RadioGroup1, true}}},
        {{{C::ListViewFiles, false},
          {C::RadioGroup1, false},
          {C::BitBtnSave, true},
          {C::Zapisz1, true},
          {C::BitBtnCancel, true}}},
        {{{C::ListViewFiles, false},
          {C::RadioGroup1, false},
          {C::BitBtnSave, false},
          {C::Zapisz1, false},
          {C::BitBtnCancel, true}}},
    }};
}();

// Every state sets every control once.
static_assert([] {
    for (const auto& settings : kWindowStates) {
        std::array<bool, kStateControlCount> set{};
        for (const StateSetting& setting : settings) {
            if (set[size_t(setting.control)])
                return false;
            set[size_t(setting.control)] = true;
        }
    }
    return true;
}());

// The control's object name.
constexpr std::string_view NameOf(StateControl control)
{
    constexpr std::array<std::string_view, kStateControlCount> names = {"ListViewFiles", "RadioGroup1", "BitBtnSave",
                                                                        "Zapisz1", "BitBtnCancel"};
    return names[size_t(control)];
}

// Makes the state's settings on the controls.
void EnterState(const Form1Controls& controls, WindowState state);

}  // namespace editor::form1
