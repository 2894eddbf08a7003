// Editing the shown prototype: triplet totals, the primary-stat cascade, key-up validation and
// red fields, the two window states, Cancel, the base-box menu, Save and the steppers.
#include "editor/ui/form1.h"

#include "editor/core/save_critter.h"
#include "editor/core/stat_rules.h"
#include "editor/ui/form1_layout.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/edit_box.h"
#include "platform/errors.h"
#include "platform/int_text.h"
#include "platform/list_view.h"

#include <QAction>
#include <QComboBox>

#include <algorithm>

namespace editor {

namespace {

using platform::EditBox;
using platform::IntToStr;
using platform::StrToInt;
using platform::WrapAdd;

constexpr int kTabKey = 9;
constexpr int kFirstStepper = 2;
constexpr int kLastStepper = 17;
constexpr int kStepperLow = 1;
constexpr int kStepperHigh = 10;

std::string NameOf(const QObject* control)
{
    return control->objectName().toStdString();
}

// A box that carries the triplet rule and the triplet whose total it keeps.
struct TripletRule {
    std::string box;
    form1::Triplet triplet;
};

// 65 boxes: the primary-stat Extra boxes, and Base and Extra of the derived stats, the gender
// and the skills. The damage triplets and the primary Base boxes carry no rule.
std::vector<TripletRule> BuildTripletRules()
{
    std::vector<TripletRule> rules;
    for (const form1::PrimaryStat& stat : form1::kPrimaryStats)
        rules.push_back({form1::Boxes(stat).extra, form1::Boxes(stat)});
    std::vector<form1::Triplet> both;
    for (const form1::DerivedStat& stat : form1::kDerivedStats)
        both.push_back(form1::Boxes(stat));
    both.push_back({"EditGender", "EditBaseGender", "EditExtraGender"});
    for (const form1::Skill& skill : form1::kSkills)
        both.push_back(form1::Boxes(skill));
    for (const form1::Triplet& triplet : both) {
        rules.push_back({triplet.base, triplet});
        rules.push_back({triplet.extra, triplet});
    }
    return rules;
}

const std::vector<TripletRule>& TripletRules()
{
    static const std::vector<TripletRule> rules = BuildTripletRules();
    return rules;
}

// The 54 boxes whose key-up validates them.
const std::vector<std::string>& ValidatedBoxes()
{
    static const std::vector<std::string> boxes = [] {
        std::vector<std::string> list {"EditCritterPID", "EditIDNumber", "EditExpPoints"};
        for (const form1::PrimaryStat& stat : form1::kPrimaryStats)
            list.push_back(form1::Boxes(stat).extra);
        for (const form1::DerivedStat& stat : form1::kDerivedStats)
            list.push_back(form1::Boxes(stat).extra);
        for (const form1::DamageType& type : form1::kDamageTypes)
            for (const char* kind : {"DT", "DR"})
                list.push_back(form1::Boxes(type, kind).extra);
        for (const form1::Skill& skill : form1::kSkills)
            list.push_back(form1::Boxes(skill).extra);
        list.push_back("EditBaseGender");
        list.push_back("EditExtraGender");
        return list;
    }();
    return boxes;
}

// The 49 base boxes of Tools > "Edit BASE values".
const std::vector<std::string>& EditableBaseBoxes()
{
    static const std::vector<std::string> boxes = [] {
        std::vector<std::string> list;
        for (const form1::Skill& skill : form1::kSkills)
            list.push_back(form1::Boxes(skill).base);
        for (const form1::DamageType& type : form1::kDamageTypes)
            for (const char* kind : {"DT", "DR"})
                list.push_back(form1::Boxes(type, kind).base);
        for (const form1::DerivedStat& stat : form1::kDerivedStats)
            list.push_back(form1::Boxes(stat).base);
        for (const form1::PrimaryStat& stat : form1::kPrimaryStats)
            list.push_back(form1::Boxes(stat).base);
        return list;
    }();
    return boxes;
}

// One "+" or "-" button: its number, its statistic and its step.
struct Stepper {
    int button;
    const form1::PrimaryStat* stat;
    int32_t step;
};

const std::vector<Stepper>& Steppers()
{
    static const std::vector<Stepper> steppers = [] {
        std::vector<Stepper> list;
        for (const form1::PrimaryStat& stat : form1::kPrimaryStats) {
            list.push_back({stat.plusButton, &stat, +1});
            list.push_back({stat.minusButton, &stat, -1});
        }
        return list;
    }();
    return steppers;
}

std::string StepperName(int number)
{
    return "BitBtn" + std::to_string(number);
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
        if (auto* button = form.FindControl<QWidget>(StepperName(n)))
            button->setEnabled(enabled);
}

// A red field is a validated box painted red; InvalidInput follows the set of them.
bool AnyRedField(const TForm1& form)
{
    return std::any_of(ValidatedBoxes().begin(), ValidatedBoxes().end(),
                       [&](const std::string& box) { return form.Edit(box)->Color() == form1::clRed; });
}

// The window's boxes as a save reads them.
class Form1Values : public CritterValues {
public:
    explicit Form1Values(const TForm1& form) : form_(form) {}
    std::string BoxText(std::string_view box) const override { return form_.Edit(box)->Text(); }
    int32_t GenderIndex() const override { return form_.Control<QComboBox>("ComboBoxGender")->currentIndex(); }

private:
    const TForm1& form_;
};

}  // namespace

std::vector<Binding> EditingBindings()
{
    std::vector<Binding> bindings;
    // EditExtraSTChange .. EditExtraLUChange, EditBaseHPChange, EditExtraHPChange, ...,
    // EditSkillSmallGunsBaseChange, EditSkillSmallGunsExtraChange, ...
    for (const TripletRule& rule : TripletRules())
        bindings.push_back({rule.box, Event::Change, &TForm1::TripletChange});
    // EditSTChange .. EditLUChange
    for (const PrimaryCascade& cascade : kPrimaryCascades)
        bindings.push_back({std::string(InfoOf(cascade.stat).totalBox), Event::Change, &TForm1::PrimaryTotalChange});
    for (const std::string& box : ValidatedBoxes())
        bindings.push_back({box, Event::KeyUp, &TForm1::EditKeyUp});
    // BitBtn2Click, BitBtn5Click .. BitBtn17Click
    for (const Stepper& stepper : Steppers())
        bindings.push_back({StepperName(stepper.button), Event::Click, &TForm1::StepperClick});
    return bindings;
}

void TForm1::TripletChange(EditBox* sender)
{
    if (FillingForm)
        return;
    if (!platform::IsIntegerText(sender->Text()))
        return;
    const std::string name = NameOf(sender);
    const auto& rules = TripletRules();
    const auto rule = std::find_if(rules.begin(), rules.end(), [&](const TripletRule& r) { return r.box == name; });
    if (rule == rules.end())
        throw platform::Error("No triplet for " + name);
    const int32_t base = StrToInt(Edit(rule->triplet.base)->Text());
    const int32_t extra = StrToInt(Edit(rule->triplet.extra)->Text());
    Edit(rule->triplet.total)->SetText(IntToStr(WrapAdd(base, extra)));
}

void TForm1::PrimaryTotalChange(EditBox* sender)
{
    if (FillingForm)
        return;
    if (!platform::IsIntegerText(sender->Text()))
        return;
    const std::string name = NameOf(sender);
    const auto cascade = std::find_if(kPrimaryCascades.begin(), kPrimaryCascades.end(),
                                      [&](const PrimaryCascade& c) { return InfoOf(c.stat).totalBox == name; });
    if (cascade == kPrimaryCascades.end())
        throw platform::Error("No cascade for " + name);
    const bool fallout2 = IsFallout2;
    // Reads exactly the totals a rule names, in the rule's order.
    const auto readTotals = [this](const LinearRule& rule) {
        PrimaryTotals totals;
        for (PrimaryStat input : RuleInputs(rule))
            totals[input] = StrToInt(Edit(InfoOf(input).totalBox)->Text());
        return totals;
    };
    for (const CascadeStep& step : cascade->steps) {
        if (step.kind == CascadeStep::Kind::Skill) {
            const SkillRule& skill = RuleOf(step.skill);
            const PrimaryTotals totals = readTotals(fallout2 ? skill.fallout2 : skill.fallout1);
            Edit(skill.baseBox)->SetText(IntToStr(ComputeSkillBase(step.skill, fallout2, totals)));
            continue;
        }
        const DerivedRule& derived = RuleOf(step.derived);
        EditBox* base = Edit(derived.baseBox);
        base->SetText(IntToStr(ComputeDerivedBase(step.derived, readTotals(derived.rule))));
        if (!step.applyFloor)
            continue;
        if (const std::optional<std::string> floor = DerivedBaseFloor(step.derived, StrToInt(base->Text())))
            base->SetText(*floor);
    }
}

void TForm1::EditKeyUp(EditBox* sender, int key)
{
    if (!platform::IsIntegerText(sender->Text())) {
        SetEnabled(*this, "ListViewFiles", false);
        SetEnabled(*this, "RadioGroup1", false);
        SetEnabled(*this, "BitBtnSave", false);
        SetEnabled(*this, "Zapisz1", false);
        SetEnabled(*this, "BitBtnCancel", true);
        sender->SetColor(form1::clRed);
        InvalidInput = true;
        SetSteppersEnabled(*this, false);
        return;
    }
    if (key == kTabKey)
        return;
    EnterModifiedState(*this);
    sender->SetColor(form1::clCream);
    InvalidInput = AnyRedField(*this);
    SetSteppersEnabled(*this, true);
}

void TForm1::BitBtnCancelClick()
{
    for (EditBox* box : findChildren<EditBox*>())
        box->SetColor(form1::clCream);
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
    for (const std::string& box : EditableBaseBoxes())
        Edit(box)->setEnabled(true);
}

void TForm1::Disable1Click()
{
    Control<QAction>("Enable1")->setChecked(false);
    Control<QAction>("Disable1")->setChecked(true);
    for (const std::string& box : EditableBaseBoxes())
        Edit(box)->setEnabled(false);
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
    editor::SaveCritter(path, Form1Values(*this));
}

void TForm1::StepperClick(QObject* sender)
{
    const std::string name = NameOf(sender);
    const auto& steppers = Steppers();
    const auto stepper = std::find_if(steppers.begin(), steppers.end(),
                                      [&](const Stepper& s) { return StepperName(s.button) == name; });
    if (stepper == steppers.end())
        throw platform::Error("No statistic for " + name);
    const form1::Triplet boxes = form1::Boxes(*stepper->stat);
    EditBox* base = Edit(boxes.base);
    base->SetText(IntToStr(WrapAdd(StrToInt(base->Text()), stepper->step)));
    if (StrToInt(base->Text()) < kStepperLow)
        base->SetText(IntToStr(kStepperLow));
    if (StrToInt(base->Text()) > kStepperHigh)
        base->SetText(IntToStr(kStepperHigh));
    // The total's change runs the cascade before the window enters the modified state.
    Edit(boxes.total)->SetText(IntToStr(WrapAdd(StrToInt(base->Text()), StrToInt(Edit(boxes.extra)->Text()))));
    EnterModifiedState(*this);
}

}  // namespace editor
