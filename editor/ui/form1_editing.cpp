// Editing the shown prototype: triplet totals, the primary-stat cascade, key-up validation and
// red fields, the two window states, Cancel, the base-box menu, Save and the steppers.
#include "editor/ui/form1.h"

#include "editor/core/edit_rules.h"
#include "editor/core/save_critter.h"
#include "editor/core/stat_rules.h"
#include "editor/ui/critter_view.h"
#include "editor/ui/form1_layout.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/edit_box.h"
#include "platform/errors.h"
#include "platform/int_text.h"
#include "platform/list_view.h"

#include <QAction>

#include <algorithm>

namespace editor {

namespace {

using platform::EditBox;

constexpr int kTabKey = 9;
constexpr int kFirstStepper = 2;
constexpr int kLastStepper = 17;

std::string NameOf(const QObject* control)
{
    return control->objectName().toStdString();
}

// The box that sent a change; every bound box is one of the record's.
Box SenderBox(const QObject* sender, const char* missing)
{
    const std::string name = NameOf(sender);
    if (const std::optional<Box> box = BoxNamed(name))
        return *box;
    throw platform::Error(missing + name);
}

// The 65 boxes that carry the triplet rule, row by row from the top: the primary-stat Extra
// boxes, then Base and Extra of the derived stats, the gender and the skills.
std::vector<Box> TripletRuleBoxes()
{
    std::vector<Row> rows;
    for (const auto& stat : kPrimaryStats)
        rows.push_back(RowOf(stat.stat));
    for (DerivedStat stat : form1::kDerivedRows)
        rows.push_back(RowOf(stat));
    rows.push_back(kGenderRow);
    rows.insert(rows.end(), kSkillRows.begin(), kSkillRows.end());
    std::vector<Box> boxes;
    for (Row row : rows)
        for (Box box : {BaseBox(row), ExtraBox(row)})
            if (CarriesTripletRule(box))
                boxes.push_back(box);
    return boxes;
}

// The 54 boxes whose key-up validates them.
const std::vector<Box>& ValidatedBoxes()
{
    static const std::vector<Box> boxes = [] {
        std::vector<Box> list {Box::CritterPID, Box::IDNumber, Box::ExpPoints};
        for (const auto& stat : kPrimaryStats)
            list.push_back(ExtraBox(RowOf(stat.stat)));
        for (DerivedStat stat : form1::kDerivedRows)
            list.push_back(ExtraBox(RowOf(stat)));
        for (const auto& type : kDamageTypes)
            for (const auto& kind : kDamageKinds)
                list.push_back(ExtraBox(RowOf(type.stat, kind.stat)));
        for (Row row : kSkillRows)
            list.push_back(ExtraBox(row));
        list.push_back(BaseBox(kGenderRow));
        list.push_back(ExtraBox(kGenderRow));
        return list;
    }();
    return boxes;
}

// The 49 base boxes of Tools > "Edit BASE values".
const std::vector<Box>& EditableBaseBoxes()
{
    static const std::vector<Box> boxes = [] {
        std::vector<Box> list;
        for (Row row : kSkillRows)
            list.push_back(BaseBox(row));
        for (const auto& type : kDamageTypes)
            for (const auto& kind : kDamageKinds)
                list.push_back(BaseBox(RowOf(type.stat, kind.stat)));
        for (DerivedStat stat : form1::kDerivedRows)
            list.push_back(BaseBox(RowOf(stat)));
        for (const auto& stat : kPrimaryStats)
            list.push_back(BaseBox(RowOf(stat.stat)));
        return list;
    }();
    return boxes;
}

// One "+" or "-" button: its number, its statistic and its step.
struct Stepper {
    int button;
    PrimaryStat stat;
    int32_t step;
};

const std::vector<Stepper>& Steppers()
{
    static const std::vector<Stepper> steppers = [] {
        std::vector<Stepper> list;
        for (const auto& stat : kPrimaryStats) {
            const form1::StepperButtons& buttons = form1::kStepperButtons[size_t(stat.stat)];
            list.push_back({buttons.plus, stat.stat, +1});
            list.push_back({buttons.minus, stat.stat, -1});
        }
        return list;
    }();
    return steppers;
}

void SetEnabled(const TForm1& form, const char* name, bool enabled)
{
    if (auto* action = form.FindControl<QAction>(name))
        action->setEnabled(enabled);
    else
        form.Control<QWidget>(name)->setEnabled(enabled);
}

// File list and game choice locked; Save, the menu Save and Cancel offered.
void EnterModifiedState(const TForm1& form)
{
    SetEnabled(form, "ListViewFiles", false);
    SetEnabled(form, "RadioGroup1", false);
    SetEnabled(form, "BitBtnSave", true);
    SetEnabled(form, "Zapisz1", true);
    SetEnabled(form, "BitBtnCancel", true);
}

void EnterBrowsingState(const TForm1& form)
{
    SetEnabled(form, "ListViewFiles", true);
    SetEnabled(form, "BitBtnSave", false);
    SetEnabled(form, "BitBtnCancel", false);
    SetEnabled(form, "Zapisz1", false);
    SetEnabled(form, "RadioGroup1", true);
}

// The buttons named BitBtn2 to BitBtn17, where one exists.
void SetSteppersEnabled(const TForm1& form, bool enabled)
{
    for (int n = kFirstStepper; n <= kLastStepper; ++n)
        if (auto* button = form.FindControl<QWidget>(form1::StepperName(n)))
            button->setEnabled(enabled);
}

// A red field is a validated box painted red; InvalidInput follows the set of them.
bool AnyRedField(const TForm1& form)
{
    return std::any_of(ValidatedBoxes().begin(), ValidatedBoxes().end(),
                       [&](Box box) { return form.Edit(BoxName(box))->color() == form1::clRed; });
}

}  // namespace

std::vector<Binding> EditingBindings()
{
    std::vector<Binding> bindings;
    // EditExtraSTChange .. EditExtraLUChange, EditBaseHPChange, EditExtraHPChange, ...,
    // EditSkillSmallGunsBaseChange, EditSkillSmallGunsExtraChange, ...
    for (Box box : TripletRuleBoxes())
        bindings.push_back({form1::Name(box), Event::Change, &TForm1::TripletChange});
    // EditSTChange .. EditLUChange
    for (const PrimaryCascade& cascade : kPrimaryCascades)
        bindings.push_back({form1::Name(TotalBox(RowOf(cascade.stat))), Event::Change, &TForm1::PrimaryTotalChange});
    for (Box box : ValidatedBoxes())
        bindings.push_back({form1::Name(box), Event::KeyUp, &TForm1::EditKeyUp});
    // BitBtn2Click, BitBtn5Click .. BitBtn17Click
    for (const Stepper& stepper : Steppers())
        bindings.push_back({form1::StepperName(stepper.button), Event::Click, &TForm1::StepperClick});
    return bindings;
}

void TForm1::TripletChange(EditBox* sender)
{
    Form1CritterView view(*this);
    ApplyTripletRule(view, {FillingForm, IsFallout2}, SenderBox(sender, "No triplet for "));
}

void TForm1::PrimaryTotalChange(EditBox* sender)
{
    Form1CritterView view(*this);
    ApplyPrimaryCascade(view, {FillingForm, IsFallout2}, SenderBox(sender, "No cascade for "));
}

void TForm1::EditKeyUp(EditBox* sender, int key)
{
    if (!platform::IsIntegerText(sender->utf8Text())) {
        SetEnabled(*this, "ListViewFiles", false);
        SetEnabled(*this, "RadioGroup1", false);
        SetEnabled(*this, "BitBtnSave", false);
        SetEnabled(*this, "Zapisz1", false);
        SetEnabled(*this, "BitBtnCancel", true);
        sender->setColor(form1::clRed);
        InvalidInput = true;
        SetSteppersEnabled(*this, false);
        return;
    }
    if (key == kTabKey)
        return;
    EnterModifiedState(*this);
    sender->setColor(form1::clCream);
    InvalidInput = AnyRedField(*this);
    SetSteppersEnabled(*this, true);
}

void TForm1::BitBtnCancelClick()
{
    for (EditBox* box : findChildren<EditBox*>())
        box->setColor(form1::clCream);
    InvalidInput = false;
    SetSteppersEnabled(*this, true);
    EnterBrowsingState(*this);
    // A reload that fails is shown; Cancel still ends with the list focused.
    platform::Guarded([this] { FillFileList(); });
    platform::FocusControl(Control<QWidget>("ListViewFiles"));
}

void TForm1::ComboBoxGenderChange()
{
    if (FillingForm)
        return;
    EnterModifiedState(*this);
}

void TForm1::Enable1Click()
{
    Control<QAction>("Enable1")->setChecked(true);
    Control<QAction>("Disable1")->setChecked(false);
    for (Box box : EditableBaseBoxes())
        Edit(BoxName(box))->setEnabled(true);
}

void TForm1::Disable1Click()
{
    Control<QAction>("Enable1")->setChecked(false);
    Control<QAction>("Disable1")->setChecked(true);
    for (Box box : EditableBaseBoxes())
        Edit(BoxName(box))->setEnabled(false);
}

void TForm1::BitBtnSaveClick()
{
    if (InvalidInput) {
        platform::ShowMessage("Check red fields!");
        return;
    }
    SaveCritter(CurrentFile);
    EnterBrowsingState(*this);
    FillFileList();
    platform::FocusControl(Control<QWidget>("ListViewFiles"));
}

void TForm1::SaveCritter(const std::string& path)
{
    editor::SaveCritter(path, Form1CritterView(*this));
}

void TForm1::StepperClick(QObject* sender)
{
    const std::string name = NameOf(sender);
    const auto& steppers = Steppers();
    const auto stepper = std::find_if(steppers.begin(), steppers.end(),
                                      [&](const Stepper& s) { return form1::StepperName(s.button) == name; });
    if (stepper == steppers.end())
        throw platform::Error("No statistic for " + name);
    // The total's change runs the cascade before the window enters the modified state.
    Form1CritterView view(*this);
    StepPrimaryBase(view, stepper->stat, stepper->step);
    EnterModifiedState(*this);
}

}  // namespace editor
