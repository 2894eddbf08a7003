#pragma once
// Skill and derived-stat rules over the seven primary-stat totals, with their dependency tables.
// All arithmetic is 32-bit two's complement that wraps; "/" truncates toward zero.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace editor {

enum class PrimaryStat : uint8_t { ST, PE, EN, CH, INT, AG, LK };
inline constexpr size_t kPrimaryStatCount = 7;

// In on-screen order.
enum class Skill : uint8_t {
    SmallGuns, BigGuns, EnergyGuns, Unarmed, Melee, Throwing, FirstAid, Doctor, Sneak,
    Lockpick, Steal, Traps, Science, Repair, Speech, Barter, Gambling, Outdoorsman,
};
inline constexpr size_t kSkillCount = 18;

// The derived stats that have a rule ("Unarmed" and "Better crit." have none).
enum class DerivedStat : uint8_t {
    HitPoints, CarryWeight, Melee, Sequence, HealingRate, AC, ActionPoints, CriticalChance,
};
inline constexpr size_t kDerivedStatCount = 8;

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
inline std::span<const PrimaryStat> RuleInputs(const LinearRule& rule)
{
    return {rule.inputs.data(), rule.inputCount};
}

struct PrimaryStatInfo {
    PrimaryStat stat;
    std::string_view caption;   // "ST" .. "LK"
    std::string_view baseBox;   // "EditBaseST"
    std::string_view extraBox;  // "EditExtraST"
    std::string_view totalBox;  // "EditST"; Luck's boxes are named LU
};

struct SkillRule {
    Skill skill;
    std::string_view caption;
    std::string_view baseBox;
    std::string_view extraBox;
    std::string_view totalBox;
    LinearRule fallout1;
    LinearRule fallout2;  // reads the same totals as fallout1
};

enum class FloorKind : uint8_t {
    None,
    BelowZeroToZero,  // raw < 0 shows "0"
    ZeroOrBelowToOne, // raw <= 0 shows "1"
};

struct DerivedRule {
    DerivedStat stat;
    std::string_view caption;
    std::string_view baseBox;
    std::string_view extraBox;
    std::string_view totalBox;
    LinearRule rule;
    FloorKind floor;
};

namespace rule_detail {
constexpr LinearRule One(PrimaryStat a, int32_t fa, int32_t div, int32_t add)
{
    return {1, {a, a}, {fa, 0}, div, add};
}
constexpr LinearRule Two(PrimaryStat a, int32_t fa, PrimaryStat b, int32_t fb, int32_t div, int32_t add)
{
    return {2, {a, b}, {fa, fb}, div, add};
}
}  // namespace rule_detail

inline constexpr std::array<PrimaryStatInfo, kPrimaryStatCount> kPrimaryStats{{
    {PrimaryStat::ST, "ST", "EditBaseST", "EditExtraST", "EditST"},
    {PrimaryStat::PE, "PE", "EditBasePE", "EditExtraPE", "EditPE"},
    {PrimaryStat::EN, "EN", "EditBaseEN", "EditExtraEN", "EditEN"},
    {PrimaryStat::CH, "CH", "EditBaseCH", "EditExtraCH", "EditCH"},
    {PrimaryStat::INT, "INT", "EditBaseINT", "EditExtraINT", "EditINT"},
    {PrimaryStat::AG, "AG", "EditBaseAG", "EditExtraAG", "EditAG"},
    {PrimaryStat::LK, "LK", "EditBaseLU", "EditExtraLU", "EditLU"},
}};

// Skill rules in on-screen order (the order the loader writes the bases in).
inline constexpr std::array<SkillRule, kSkillCount> kSkillRules = [] {
    using P = PrimaryStat;
    using rule_detail::One;
    using rule_detail::Two;
    return std::array<SkillRule, kSkillCount>{{
        {Skill::SmallGuns, "Small guns", "EditSkillSmallGunsBase", "EditSkillSmallGunsExtra",
         "EditSkillSmallguns", One(P::AG, 1, 1, 35), One(P::AG, 4, 1, 5)},
        {Skill::BigGuns, "Big guns", "EditSkillBigGunsBase", "EditSkillBigGunsExtra", "EditSkillBigGuns",
         One(P::AG, 1, 1, 10), One(P::AG, 2, 1, 0)},
        {Skill::EnergyGuns, "Energy guns", "EditSkillEnergyGunsBase", "EditSkillEnergyGunsExtra",
         "EditSkillEnergyGuns", One(P::AG, 1, 1, 10), One(P::AG, 2, 1, 0)},
        {Skill::Unarmed, "Unarmed", "EditSkillUnarmedBase", "EditSkillUnarmedExtra", "EditSkillUnarmed",
         Two(P::ST, 1, P::AG, 1, 2, 65), Two(P::ST, 2, P::AG, 2, 1, 30)},
        {Skill::Melee, "Melee", "EditSkillMeleeBase", "EditSkillMeleeExtra", "EditSkillMelee",
         Two(P::ST, 1, P::AG, 1, 2, 55), Two(P::ST, 2, P::AG, 2, 1, 20)},
        {Skill::Throwing, "Throwing", "EditSkillThrowingBase", "EditSkillThrowingExtra", "EditSkillThrowing",
         One(P::AG, 1, 1, 40), One(P::AG, 4, 1, 0)},
        {Skill::FirstAid, "First aid", "EditSkillFirstAidBase", "EditSkillFirstAidExtra", "EditSkillFirstAid",
         Two(P::PE, 1, P::INT, 1, 2, 30), Two(P::PE, 2, P::INT, 2, 1, 0)},
        {Skill::Doctor, "Doctor", "EditSkillDoctorBase", "EditSkillDoctorExtra", "EditSkillDoctor",
         Two(P::PE, 1, P::INT, 1, 2, 15), Two(P::PE, 1, P::INT, 1, 1, 5)},
        {Skill::Sneak, "Sneak", "EditSkillSneakBase", "EditSkillSneakExtra", "EditSkillSneak",
         One(P::AG, 1, 1, 25), One(P::AG, 3, 1, 5)},
        {Skill::Lockpick, "Lockpick", "EditSkillLockpickBase", "EditSkillLockpickExtra", "EditSkillLockpick",
         Two(P::PE, 1, P::AG, 1, 2, 20), Two(P::PE, 1, P::AG, 1, 1, 10)},
        {Skill::Steal, "Steal", "EditSkillStealBase", "EditSkillStealExtra", "EditSkillSteal",
         One(P::AG, 1, 1, 20), One(P::AG, 3, 1, 0)},
        {Skill::Traps, "Traps", "EditSkillTrapsBase", "EditSkillTrapsExtra", "EditSkillTraps",
         Two(P::PE, 1, P::AG, 1, 2, 20), Two(P::PE, 1, P::AG, 1, 1, 10)},
        {Skill::Science, "Science", "EditSkillScienceBase", "EditSkillScienceExtra", "EditSkillScience",
         One(P::INT, 2, 1, 25), One(P::INT, 4, 1, 0)},
        {Skill::Repair, "Repair", "EditSkillRepairBase", "EditSkillRepairExtra", "EditSkillRepair",
         One(P::INT, 1, 1, 20), One(P::INT, 3, 1, 0)},
        {Skill::Speech, "Speech", "EditSkillSpeechBase", "EditSkillSpeechExtra", "EditSkillSpeech",
         One(P::CH, 2, 1, 25), One(P::CH, 5, 1, 0)},
        {Skill::Barter, "Barter", "EditSkillBarterBase", "EditSkillBarterExtra", "EditSkillBarter",
         One(P::CH, 2, 1, 20), One(P::CH, 4, 1, 0)},
        {Skill::Gambling, "Gambling", "EditSkillGamblingBase", "EditSkillGamblingExtra", "EditSkillGambling",
         One(P::LK, 3, 1, 20), One(P::LK, 5, 1, 0)},
        {Skill::Outdoorsman, "Outdoorsman", "EditSkillOutdoorsmanBase", "EditSkillOutdoorsmanExtra",
         "EditSkillOutdoorsman", Two(P::EN, 1, P::INT, 1, 2, 5), Two(P::EN, 2, P::INT, 2, 1, 0)},
    }};
}();

// Derived-base rules, the same for both games. Hit points read EN before ST.
inline constexpr std::array<DerivedRule, kDerivedStatCount> kDerivedRules = [] {
    using P = PrimaryStat;
    using rule_detail::One;
    using rule_detail::Two;
    return std::array<DerivedRule, kDerivedStatCount>{{
        {DerivedStat::HitPoints, "Hit points", "EditBaseHP", "EditExtraHP", "EditHP",
         Two(P::EN, 2, P::ST, 1, 1, 15), FloorKind::BelowZeroToZero},
        {DerivedStat::CarryWeight, "Carry weight", "EditBaseCarryWeight", "EditExtraCarryWeight",
         "EditCarryWeight", One(P::ST, 25, 1, 25), FloorKind::None},
        {DerivedStat::Melee, "Melee", "EditBaseMelee", "EditExtraMelee", "EditMelee", One(P::ST, 1, 1, -5),
         FloorKind::ZeroOrBelowToOne},
        {DerivedStat::Sequence, "Sequence", "EditBaseSequence", "EditExtraSequence", "EditSequence",
         One(P::PE, 2, 1, 0), FloorKind::BelowZeroToZero},
        {DerivedStat::HealingRate, "Healing rate", "EditBaseHealingRate", "EditExtraHealingRate",
         "EditHealingRate", One(P::EN, 1, 3, 0), FloorKind::BelowZeroToZero},
        {DerivedStat::AC, "AC", "EditBaseAC", "EditExtraAC", "EditAC", One(P::AG, 1, 1, 0), FloorKind::BelowZeroToZero},
        {DerivedStat::ActionPoints, "Ac. points", "EditBaseAP", "EditExtraAP", "EditAP", One(P::AG, 1, 2, 5),
         FloorKind::BelowZeroToZero},
        {DerivedStat::CriticalChance, "Crit chance", "EditBaseCriticalChance", "EditExtraCriticalChance",
         "EditCriticalChance", One(P::LK, 1, 1, 0), FloorKind::BelowZeroToZero},
    }};
}();

inline const PrimaryStatInfo& InfoOf(PrimaryStat stat) { return kPrimaryStats[static_cast<size_t>(stat)]; }
inline const SkillRule& RuleOf(Skill skill) { return kSkillRules[static_cast<size_t>(skill)]; }
inline const DerivedRule& RuleOf(DerivedStat stat) { return kDerivedRules[static_cast<size_t>(stat)]; }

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
    Skill skill;         // when kind is Skill
    DerivedStat derived; // when kind is Derived
    bool applyFloor;     // derived steps only: write the floor text after the raw value
};

// What a change of one primary-stat total recomputes: skill steps first, then derived steps.
struct PrimaryCascade {
    PrimaryStat stat;
    std::string_view handler;  // change handler of the total box, e.g. "EditSTChange"
    std::span<const CascadeStep> steps;
};

namespace rule_detail {
constexpr CascadeStep S(Skill s) { return {CascadeStep::Kind::Skill, s, DerivedStat::HitPoints, false}; }
constexpr CascadeStep D(DerivedStat d, bool floor) { return {CascadeStep::Kind::Derived, Skill::SmallGuns, d, floor}; }

using K = Skill;
using R = DerivedStat;
// Hit points are floored after a change of EN but not after a change of ST.
inline constexpr CascadeStep kStSteps[] = {S(K::Unarmed), S(K::Melee), D(R::HitPoints, false),
                                           D(R::CarryWeight, false), D(R::Melee, true)};
inline constexpr CascadeStep kPeSteps[] = {S(K::FirstAid), S(K::Doctor), S(K::Lockpick), S(K::Traps),
                                           D(R::Sequence, true)};
inline constexpr CascadeStep kEnSteps[] = {S(K::Outdoorsman), D(R::HitPoints, true), D(R::HealingRate, true)};
inline constexpr CascadeStep kChSteps[] = {S(K::Speech), S(K::Barter)};
inline constexpr CascadeStep kIntSteps[] = {S(K::FirstAid), S(K::Doctor), S(K::Science), S(K::Repair),
                                            S(K::Outdoorsman)};
inline constexpr CascadeStep kAgSteps[] = {S(K::SmallGuns), S(K::BigGuns), S(K::EnergyGuns), S(K::Unarmed),
                                           S(K::Melee), S(K::Throwing), S(K::Sneak), S(K::Lockpick),
                                           S(K::Steal), S(K::Traps), D(R::AC, true), D(R::ActionPoints, true)};
inline constexpr CascadeStep kLkSteps[] = {S(K::Gambling), D(R::CriticalChance, true)};
}  // namespace rule_detail

inline constexpr std::array<PrimaryCascade, kPrimaryStatCount> kPrimaryCascades{{
    {PrimaryStat::ST, "EditSTChange", rule_detail::kStSteps},
    {PrimaryStat::PE, "EditPEChange", rule_detail::kPeSteps},
    {PrimaryStat::EN, "EditENChange", rule_detail::kEnSteps},
    {PrimaryStat::CH, "EditCHChange", rule_detail::kChSteps},
    {PrimaryStat::INT, "EditINTChange", rule_detail::kIntSteps},
    {PrimaryStat::AG, "EditAGChange", rule_detail::kAgSteps},
    {PrimaryStat::LK, "EditLUChange", rule_detail::kLkSteps},
}};

inline const PrimaryCascade& CascadeOf(PrimaryStat stat) { return kPrimaryCascades[static_cast<size_t>(stat)]; }

}  // namespace editor
