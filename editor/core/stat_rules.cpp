#include "editor/core/stat_rules.h"

#include "platform/int_text.h"

namespace editor {

int32_t Evaluate(const LinearRule& rule, const PrimaryTotals& totals)
{
    int32_t sum = 0;
    for (uint8_t i = 0; i < rule.inputCount; ++i)
        sum = platform::WrapAdd(sum, platform::WrapMul(rule.factors[i], totals[rule.inputs[i]]));
    // The divisor is a positive constant, so the quotient cannot overflow; C++ truncates toward zero.
    return platform::WrapAdd(sum / rule.divisor, rule.addend);
}

int32_t ComputeSkillBase(Skill skill, bool isFallout2, const PrimaryTotals& totals)
{
    const SkillRule& rule = RuleOf(skill);
    return Evaluate(isFallout2 ? rule.fallout2 : rule.fallout1, totals);
}

int32_t ComputeDerivedBase(DerivedStat stat, const PrimaryTotals& totals)
{
    return Evaluate(RuleOf(stat).rule, totals);
}

std::optional<std::string> DerivedBaseFloor(DerivedStat stat, int32_t raw)
{
    switch (RuleOf(stat).floor) {
    case FloorKind::None: break;
    case FloorKind::BelowZeroToZero:
        if (raw < 0)
            return "0";
        break;
    case FloorKind::ZeroOrBelowToOne:
        if (raw <= 0)
            return "1";
        break;
    }
    return std::nullopt;
}

}  // namespace editor

namespace editor {
namespace {

// The rule tables are indexed by their enums, and every derived step of a cascade has a rule.
constexpr bool TablesInEnumOrder()
{
    for (size_t i = 0; i < kPrimaryStatCount; ++i) {
        if (static_cast<size_t>(kPrimaryCascades[i].stat) != i)
            return false;
        for (const CascadeStep& step : kPrimaryCascades[i].steps)
            if (step.kind == CascadeStep::Kind::Derived)
                RuleOf(step.derived);  // no rule: not a constant expression
    }
    for (size_t i = 0; i < kSkillCount; ++i)
        if (static_cast<size_t>(kSkillRules[i].skill) != i)
            return false;
    return true;
}
static_assert(TablesInEnumOrder());

}  // namespace
}  // namespace editor
