/*
 * Carries out the edit rules using only CritterForm reads and writes. Each SetBoxText runs the
 * written box's change handler before the next line, so one write can set off further rules. The
 * triplet rule and the cascade return at once while filling or on non-integer text. They throw
 * platform::Error for a box that has no rule.
 */
#include "editor/core/edit_rules.h"

#include "editor/core/stat_rules.h"
#include "platform/errors.h"
#include "platform/int_text.h"

namespace editor {

namespace {

using platform::IntToStr;
using platform::StrToInt;
using platform::WrapAdd;

// Every value is taken from the box text as it stands, so it reflects any handler that has already
// run.
int32_t Value(const CritterForm& form, Box box) { return StrToInt(form.BoxText(box)); }

}  // namespace

void ApplyTripletRule(CritterForm& form, const EditState& state, Box changed)
{
    if (state.fillingForm)
        return;
    if (!platform::IsIntegerText(form.BoxText(changed)))
        return;
    // This check comes after the early returns, so a foreign box is reported only outside filling
    // and only when it holds an integer.
    if (!CarriesTripletRule(changed))
        throw platform::Error("No triplet for " + std::string(BoxName(changed)));
    const Row row = *RowOfBox(changed);
    const int32_t base = Value(form, BaseBox(row));
    const int32_t extra = Value(form, ExtraBox(row));
    // The sum uses WrapAdd, so it wraps instead of overflowing.
    form.SetBoxText(TotalBox(row), IntToStr(WrapAdd(base, extra)));
}

void ApplyPrimaryCascade(CritterForm& form, const EditState& state, Box changedTotal)
{
    if (state.fillingForm)
        return;
    if (!platform::IsIntegerText(form.BoxText(changedTotal)))
        return;
    const std::optional<Row> row = RowOfBox(changedTotal);
    if (!row || GroupOf(*row) != RowGroup::Primary || PartOf(changedTotal) != Part::Total)
        throw platform::Error("No cascade for " + std::string(BoxName(changedTotal)));
    // Reads exactly the totals a rule names, in the rule's order.
    const auto readTotals = [&form](const LinearRule& rule) {
        PrimaryTotals totals;
        for (PrimaryStat input : RuleInputs(rule))
            totals[input] = Value(form, TotalBox(RowOf(input)));
        return totals;
    };
    for (const CascadeStep& step : CascadeOf(PrimaryStat(IndexInGroup(*row))).steps) {
        if (step.kind == CascadeStep::Kind::Skill) {
            const SkillRule& skill = RuleOf(step.skill);
            // The totals are read from the formula set that state.isFallout2 picks.
            const PrimaryTotals totals = readTotals(state.isFallout2 ? skill.fallout2 : skill.fallout1);
            const int32_t base = ComputeSkillBase(step.skill, state.isFallout2, totals);
            form.SetBoxText(BaseBox(RowOf(step.skill)), IntToStr(base));
            continue;
        }
        const Box base = BaseBox(RowOf(step.derived));
        form.SetBoxText(base, IntToStr(ComputeDerivedBase(step.derived, readTotals(RuleOf(step.derived).rule))));
        if (!step.applyFloor)
            continue;
        // The floor is judged on the base box's text as it stands after the write and after its
        // handler has run.
        if (const std::optional<std::string> floor = DerivedBaseFloor(step.derived, Value(form, base)))
            form.SetBoxText(base, *floor);
    }
}

void StepPrimaryBase(CritterForm& form, PrimaryStat stat, int32_t step)
{
    const Row row = RowOf(stat);
    const Box base = BaseBox(row);
    form.SetBoxText(base, IntToStr(WrapAdd(Value(form, base), step)));
    // Each clamp is a separate write. For example, base 10 with step +1 writes 11, then 10.
    if (Value(form, base) < kStepperLow)
        form.SetBoxText(base, IntToStr(kStepperLow));
    if (Value(form, base) > kStepperHigh)
        form.SetBoxText(base, IntToStr(kStepperHigh));
    // This write runs the Total's handler, which may start the cascade.
    form.SetBoxText(TotalBox(row), IntToStr(WrapAdd(Value(form, base), Value(form, ExtraBox(row)))));
}

}  // namespace editor
