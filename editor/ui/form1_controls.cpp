/*
 * Resolves the main window's controls by object name into typed pointers once after the form is
 * built, and switches the window between states by applying one row of kWindowStates. FindControls
 * must run after every table has been added to the builder, and EnterState relies on the pointers
 * it filled.
 */
#include "editor/ui/form1_controls.h"

#include "editor/ui/form1_layout.h"
#include "platform/controls.h"
#include "platform/edit_box.h"
#include "platform/form_builder.h"
#include "platform/list_view.h"
#include "platform/picture_box.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QToolButton>

namespace editor::form1 {

namespace {

// The control of that name into the slot's type.
template <class T>
void Take(const platform::FormBuilder& form, T*& slot, std::string_view name)
{
    // Form.Control<T> does the name lookup; per the header, FindControls raises when a control is
    // missing or of another kind.
    slot = form.Control<T>(name);
}

}  // namespace

Form1Controls FindControls(const platform::FormBuilder& form)
{
    // Value-initialised, so any slot left untaken, such as Boxes at GenderChoice, stays null.
    Form1Controls c{};
    Take(form, c.BitBtn_Search, "BitBtn_Search");
    Take(form, c.Edit_Search, "Edit_Search");
    Take(form, c.CheckBox1, "CheckBox1");
    Take(form, c.ListViewFiles, "ListViewFiles");
    Take(form, c.Panel11, "Panel11");
    Take(form, c.Image1, "Image1");
    Take(form, c.SpeedButton20, "SpeedButton20");
    Take(form, c.SpeedButton21, "SpeedButton21");
    Take(form, c.BitBtnSave, "BitBtnSave");
    Take(form, c.BitBtnCancel, "BitBtnCancel");
    Take(form, c.ComboBoxGender, BoxName(Box::GenderChoice));
    Take(form, c.RadioGroup1, "RadioGroup1");
    Take(form, c.Zapisz1, "Zapisz1");
    Take(form, c.Wyj1, "Wyj1");
    Take(form, c.KonwertujFO1doFO2412do4161, "KonwertujFO1doFO2412do4161");
    Take(form, c.Enable1, "Enable1");
    Take(form, c.Disable1, "Disable1");
    Take(form, c.About1, "About1");
    Take(form, c.SaveImage1, "SaveImage1");
    // GenderChoice is a combo box already held in ComboBoxGender, so its slot in Boxes is skipped.
    for (size_t i = 0; i < kBoxCount; ++i)
        if (Box(i) != Box::GenderChoice)
            Take(form, c.Boxes[i], BoxName(Box(i)));
    // kStepperButtons is indexed by PrimaryStat, giving each stat's plus and minus buttons the
    // same index in Steppers.
    for (size_t i = 0; i < kPrimaryStatCount; ++i) {
        Take(form, c.Steppers[i].plus, StepperName(kStepperButtons[i].plus));
        Take(form, c.Steppers[i].minus, StepperName(kStepperButtons[i].minus));
    }
    return c;
}

void EnterState(const Form1Controls& controls, WindowState state)
{
    // The settings are applied in table order; the static_assert in the header guarantees that
    // each control is set exactly once per state.
    for (const StateSetting& setting : kWindowStates[size_t(state)]) {
        // There is one case for each of the five StateControl values.
        switch (setting.control) {
        case StateControl::ListViewFiles: controls.ListViewFiles->setEnabled(setting.enabled); break;
        case StateControl::RadioGroup1: controls.RadioGroup1->setEnabled(setting.enabled); break;
        case StateControl::BitBtnSave: controls.BitBtnSave->setEnabled(setting.enabled); break;
        case StateControl::Zapisz1: controls.Zapisz1->setEnabled(setting.enabled); break;
        case StateControl::BitBtnCancel: controls.BitBtnCancel->setEnabled(setting.enabled); break;
        }
    }
}

}  // namespace editor::form1
