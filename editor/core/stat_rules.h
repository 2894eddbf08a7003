#pragma once
// Skill and derived-stat rules over the seven primary-stat totals, with their dependency tables.
// All arithmetic is 32-bit two's complement that wraps; "/" truncates toward zero.

#include "editor/core/critter_schema.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace editor {

// The derived stats that have a rule: all but Unarmed and BetterCriticals.
inline constexpr size_t kDerivedRuleCount = 8;

// Values of the seven primary-stat Total boxes, indexed by PrimaryStat.
struct PrimaryTotals {
    std::array<int32_t, kPrimaryStatCount> values{};
    int32_t& operator[](PrimaryStat stat) { return values[static_cast<size_t>(stat)]; }
    int32_t operator[](PrimaryStat stat) const { return values[static_cast<size_t>(stat)]; }
};

// (factor1 * input1 + factor2 * input2) / divisor + addend; inputCount is 1 or 2.
// The inputs are listed in the order a caller reads their boxes.
struct LinearRule {
    uint8_t inputCount;
    std::array<PrimaryStat, 2> inputs;
    std::array<int32_t, 2> factors;
    int32_t divisor;  // 1, 2 or 3
    int32_t addend;
};

int32_t Evaluate(const LinearRule& rule, const PrimaryTotals& totals);

// The totals a rule reads, in reading order.
inline std::span<const PrimaryStat> RuleInputs(const LinearRule& rule) { return {rule.inputs.data(), rule.inputCount}; }

struct SkillRule {
    Skill skill;
    LinearRule fallout1;
    LinearRule fallout2;  // reads the same totals as fallout1
};

enum class FloorKind : uint8_t {
    None,
    BelowZeroToZero,   // raw < 0 shows "0"
    ZeroOrBelowToOne,  // raw <= 0 shows "1"
};

struct DerivedRule {
    DerivedStat stat;
    LinearRule rule;
    FloorKind floor;
};

namespace rule_detail {
constexpr LinearRule One(PrimaryStat a, int32_t fa, int32_t div, int32_t add) { return {1, {a, a}, {fa, 0}, div, add}; }
constexpr LinearRule Two(PrimaryStat a, int32_t fa, PrimaryStat b, int32_t fb, int32_t div, int32_t add)
{
    return {2, {a, b}, {fa, fb}, div, add};
}
}  // namespace rule_detail

// Skill rules in on-screen order (the order the loader writes the bases in).
inline constexpr std::array<SkillRule, kSkillCount> kSkillRules = [] {
    using P = PrimaryStat;
    using rule_detail::One;
    using rule_detail::Two;
    return std::array<SkillRule, kSkillCount>{{
        {Skill::SmallGuns, One(P::AG, 1, 1, 35), One(P::AG, 4, 1, 5)},
        {Skill::BigGuns, One(P::AG, 1, 1, 10), One(P::AG, 2, 1, 0)},
        {Skill::EnergyGuns, One(P::AG, 1, 1, 10), One(P::AG, 2, 1, 0)},
        {Skill::Unarmed, Two(P::ST, 1, P::AG, 1, 2, 65), Two(P::ST, 2, P::AG, 2, 1, 30)},
        {Skill::Melee, Two(P::ST, 1, P::AG, 1, 2, 55), Two(P::ST, 2, P::AG, 2, 1, 20)},
        {Skill::Throwing, One(P::AG, 1, 1, 40), One(P::AG, 4, 1, 0)},
        {Skill::FirstAid, Two(P::PE, 1, P::INT, 1, 2, 30), Two(P::PE, 2, P::INT, 2, 1, 0)},
        {Skill::Doctor, Two(P::PE, 1, P::INT, 1, 2, 15), Two(P::PE, 1, P::INT, 1, 1, 5)},
        {Skill::Sneak, One(P::AG, 1, 1, 25), One(P::AG, 3, 1, 5)},
        {Skill::Lockpick, Two(P::PE, 1, P::AG, 1, 2, 20), Two(P::PE, 1, P::AG, 1, 1, 10)},
        {Skill::Steal, One(P::AG, 1, 1, 20), One(P::AG, 3, 1, 0)},
        {Skill::Traps, Two(P::PE, 1, P::AG, 1, 2, 20), Two(P::PE, 1, P::AG, 1, 1, 10)},
        {Skill::Science, One(P::INT, 2, 1, 25), One(P::INT, 4, 1, 0)},
        {Skill::Repair, One(P::INT, 1, 1, 20), One(P::INT, 3, 1, 0)},
        {Skill::Speech, One(P::CH, 2, 1, 25), One(P::CH, 5, 1, 0)},
        {Skill::Barter, One(P::CH, 2, 1, 20), One(P::CH, 4, 1, 0)},
        {Skill::Gambling, One(P::LK, 3, 1, 20), One(P::LK, 5, 1, 0)},
        {Skill::Outdoorsman, Two(P::EN, 1, P::INT, 1, 2, 5), Two(P::EN, 2, P::INT, 2, 1, 0)},
    }};
}();

// Derived-base rules, the same for both games. Hit points read EN before ST.
inline constexpr std::array<DerivedRule, kDerivedRuleCount> kDerivedRules = [] {
    using P = PrimaryStat;
    using rule_detail::One;
    using rule_detail::Two;
    using D = DerivedStat;
    return std::array<DerivedRule, kDerivedRuleCount>{{
        {D::HitPoints, Two(P::EN, 2, P::ST, 1, 1, 15), FloorKind::BelowZeroToZero},
        {D::CarryWeight, One(P::ST, 25, 1, 25), FloorKind::None},
        {D::Melee, One(P::ST, 1, 1, -5), FloorKind::ZeroOrBelowToOne},
        {D::Sequence, One(P::PE, 2, 1, 0), FloorKind::BelowZeroToZero},
        {D::HealingRate, One(P::EN, 1, 3, 0), FloorKind::BelowZeroToZero},
        {D::AC, One(P::AG, 1, 1, 0), FloorKind::BelowZeroToZero},
        {D::ActionPoints, One(P::AG, 1, 2, 5), FloorKind::BelowZeroToZero},
        {D::CriticalChance, One(P::LK, 1, 1, 0), FloorKind::BelowZeroToZero},
    }};
}();

constexpr const SkillRule& RuleOf(Skill skill) { return kSkillRules[size_t(skill)]; }

// The rule of a derived stat; Unarmed and BetterCriticals have none.
constexpr const DerivedRule& RuleOf(DerivedStat stat)
{
    for (const DerivedRule& rule : kDerivedRules)
        if (rule.stat == stat)
            return rule;
    throw std::logic_error("no rule for this derived stat");
}

// Skill base under the Fallout 1 (false) or Fallout 2 (true) rules.
int32_t ComputeSkillBase(Skill skill, bool isFallout2, const PrimaryTotals& totals);

// Raw (unfloored) derived base.
int32_t ComputeDerivedBase(DerivedStat stat, const PrimaryTotals& totals);

// "0" or "1" when the raw value meets the stat's floor condition, else nothing.
std::optional<std::string> DerivedBaseFloor(DerivedStat stat, int32_t raw);

// One step of the recompute that follows a change of a primary-stat total.
struct CascadeStep {
    enum class Kind : uint8_t { Skill, Derived };
    Kind kind;
    Skill skill;          // when kind is Skill
    DerivedStat derived;  // when kind is Derived
    bool applyFloor;      // derived steps only: write the floor text after the raw value
};

// What a change of one primary-stat total recomputes: skill steps first, then derived steps.
struct PrimaryCascade {
    PrimaryStat stat;
    std::span<const CascadeStep> steps;
};

namespace rule_detail {
constexpr CascadeStep S(Skill s) { return {CascadeStep::Kind::Skill, s, DerivedStat::HitPoints, false}; }
constexpr CascadeStep D(DerivedStat d, bool floor) { return {CascadeStep::Kind::Derived, Skill::SmallGuns, d, floor}; }

using K = Skill;
using R = DerivedStat;
// Hit points are floored after a change of EN but not after a change of ST.
inline constexpr CascadeStep kStSteps[] = {S(K::Unarmed), S(K::Melee), D(R::HitPoints, false), D(R::CarryWeight, false),
                                           D(R::Melee, true)};
inline constexpr CascadeStep kPeSteps[] = {S(K::FirstAid), S(K::Doctor), S(K::Lockpick), S(K::Traps),
                                           D(R::Sequence, true)};
inline constexpr CascadeStep kEnSteps[] = {S(K::Outdoorsman), D(R::HitPoints, true), D(R::HealingRate, true)};
inline constexpr CascadeStep kChSteps[] = {S(K::Speech), S(K::Barter)};
inline constexpr CascadeStep kIntSteps[] = {S(K::FirstAid), S(K::Doctor), S(K::Science), S(K::Repair),
                                            S(K::Outdoorsman)};
inline constexpr CascadeStep kAgSteps[] = {S(K::SmallGuns), S(K::BigGuns),  S(K::EnergyGuns), S(K::Unarmed),
                                           S(K::Melee),     S(K::Throwing), S(K::Sneak),      S(K::Lockpick),
                                           S(K::Steal),     S(K::Traps),    D(R::AC, true),   D(R::ActionPoints, true)};
inline constexpr CascadeStep kLkSteps[] = {S(K::Gambling), D(R::CriticalChance, true)};
}  // namespace rule_detail

inline constexpr std::array<PrimaryCascade, kPrimaryStatCount> kPrimaryCascades{{
    {PrimaryStat::ST, rule_detail::kStSteps},
    {PrimaryStat::PE, rule_detail::kPeSteps},
    {PrimaryStat::EN, rule_detail::kEnSteps},
    {PrimaryStat::CH, rule_detail::kChSteps},
    {PrimaryStat::INT, rule_detail::kIntSteps},
    {PrimaryStat::AG, rule_detail::kAgSteps},
    {PrimaryStat::LK, rule_detail::kLkSteps},
}};

constexpr const PrimaryCascade& CascadeOf(PrimaryStat stat) { return kPrimaryCascades[static_cast<size_t>(stat)]; }

}  // namespace editor
