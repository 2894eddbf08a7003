// Editing the shown prototype: triplet totals, the primary-stat cascade, key-up validation and
// red fields, the two window states, Cancel, the base-box menu, Save and the steppers.
#include "editor/ui/form1.h"

#include "editor/core/box_traits.h"
#include "editor/core/edit_rules.h"
#include "editor/core/save_critter.h"
#include "editor/core/stat_rules.h"
#include "editor/ui/critter_view.h"
#include "editor/ui/form1_layout.h"
#include "platform/dialogs.h"
#include "platform/edit_box.h"
#include "platform/events.h"
#include "platform/int_text.h"
#include "platform/list_view.h"

#include <QAction>
#include <QPushButton>

#include <algorithm>

namespace editor {

namespace {

using platform::EditBox;

constexpr int kTabKey = 9;

// The buttons BitBtn2 to BitBtn17, in the order of their numbers.
void SetSteppersEnabled(const form1::Form1Controls& controls, bool enabled)
{
    for (const form1::StepperPair& pair : controls.Steppers) {
        pair.plus->setEnabled(enabled);
        pair.minus->setEnabled(enabled);
    }
}

// A red field is a validated box painted red; InvalidInput follows the set of them.
bool AnyRedField(const form1::Form1Controls& controls)
{
    return std::any_of(kValidatedBoxes.begin(), kValidatedBoxes.end(),
                       [&](Box box) { return controls.Edit(box)->color() == form1::clRed; });
}

}  // namespace

void TForm1::ConnectEditingHandlers()
{
    const form1::Form1Controls& c = controls_;
    // EditExtraSTChange .. EditExtraLUChange, EditBaseHPChange, EditExtraHPChange, ...,
    // EditSkillSmallGunsBaseChange, EditSkillSmallGunsExtraChange, ...
    for (Box box : kTripletRuleBoxes)
        platform::OnChange(c.Edit(box), this, [this, box] { TripletChange(box); });
    // EditSTChange .. EditLUChange
    for (const PrimaryCascade& cascade : kPrimaryCascades) {
        const Box total = TotalBox(RowOf(cascade.stat));
        platform::OnChange(c.Edit(total), this, [this, total] { PrimaryTotalChange(total); });
    }
    for (Box box : kValidatedBoxes) {
        EditBox* sender = c.Edit(box);
        platform::OnKeyUp(sender, this, [this, sender](int key) { EditKeyUp(sender, key); });
    }
    // BitBtn2Click, BitBtn5Click .. BitBtn17Click
    for (const auto& stat : kPrimaryStats) {
        const form1::StepperPair& pair = c.Steppers[size_t(stat.stat)];
        platform::OnClick(pair.plus, this, [this, s = stat.stat] { StepperClick(s, +1); });
        platform::OnClick(pair.minus, this, [this, s = stat.stat] { StepperClick(s, -1); });
    }
}

void TForm1::TripletChange(Box changed)
{
    Form1CritterView view(controls_);
    ApplyTripletRule(view, {FillingForm, IsFallout2}, changed);
}

void TForm1::PrimaryTotalChange(Box changed)
{
    Form1CritterView view(controls_);
    ApplyPrimaryCascade(view, {FillingForm, IsFallout2}, changed);
}

void TForm1::EditKeyUp(EditBox* sender, int key)
{
    if (!platform::IsIntegerText(sender->utf8Text())) {
        form1::EnterState(controls_, form1::WindowState::Invalid);
        sender->setColor(form1::clRed);
        InvalidInput = true;
        SetSteppersEnabled(controls_, false);
        return;
    }
    if (key == kTabKey)
        return;
    form1::EnterState(controls_, form1::WindowState::Modified);
    sender->setColor(form1::clCream);
    InvalidInput = AnyRedField(controls_);
    SetSteppersEnabled(controls_, true);
}

void TForm1::BitBtnCancelClick()
{
    for (EditBox* box : findChildren<EditBox*>())
        box->setColor(form1::clCream);
    InvalidInput = false;
    SetSteppersEnabled(controls_, true);
    form1::EnterState(controls_, form1::WindowState::Browsing);
    // A reload that fails is shown; Cancel still ends with the list focused.
    platform::Guarded([this] { FillFileList(); });
    platform::FocusControl(controls_.ListViewFiles);
}

void TForm1::ComboBoxGenderChange()
{
    if (FillingForm)
        return;
    form1::EnterState(controls_, form1::WindowState::Modified);
}

void TForm1::Enable1Click()
{
    controls_.Enable1->setChecked(true);
    controls_.Disable1->setChecked(false);
    for (Box box : kEditableBaseBoxes)
        controls_.Edit(box)->setEnabled(true);
}

void TForm1::Disable1Click()
{
    controls_.Enable1->setChecked(false);
    controls_.Disable1->setChecked(true);
    for (Box box : kEditableBaseBoxes)
        controls_.Edit(box)->setEnabled(false);
}

void TForm1::BitBtnSaveClick()
{
    if (InvalidInput) {
        platform::ShowMessage("Check red fields!");
        return;
    }
    SaveCritter(CurrentFile);
    form1::EnterState(controls_, form1::WindowState::Browsing);
    FillFileList();
    platform::FocusControl(controls_.ListViewFiles);
}

void TForm1::SaveCritter(const std::string& path) { editor::SaveCritter(path, Form1CritterView(controls_)); }

void TForm1::StepperClick(PrimaryStat stat, int32_t step)
{
    // The total's change runs the cascade before the window enters the modified state.
    Form1CritterView view(controls_);
    StepPrimaryBase(view, stat, step);
    form1::EnterState(controls_, form1::WindowState::Modified);
}

}  // namespace editor
