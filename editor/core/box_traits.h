#pragma once
// What every box of the record is for, in one table: which handlers it carries, how the user
// reaches it and what it takes. The window's box flags, the triplet rule, the key-up
// validation, the base-box menu and the tab order all read it; the lists they walk are made
// from it here, each checked to hold exactly the boxes of its trait.

#include "editor/core/critter_schema.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>

namespace editor {

struct BoxTraits {
    enum Trait : uint8_t {
        kValidated = 1u << 0,     // its key-up validates it: no integer makes it a red field
        kEditableBase = 1u << 1,  // enabled and disabled by Tools > "Edit BASE values"
        kTripletRule = 1u << 2,   // a change of its text recomputes its row's Total
        kTabStop = 1u << 3,       // in the tab order (reached only while enabled and shown)
        kReadOnly = 1u << 4,
        kDisabled = 1u << 5,  // as designed
        kHidden = 1u << 6,
    };

    uint8_t traits = 0;
    uint8_t typingLimit = 0;  // characters the user may type; 0: any number

    constexpr bool Has(Trait trait) const { return (traits & trait) != 0; }
};

// The derived rows from top to bottom.
inline constexpr std::array<DerivedStat, kDerivedStatCount> kDerivedRows = [] {
    using D = DerivedStat;
    return std::array<D, kDerivedStatCount>{
        D::HitPoints, D::AC,       D::ActionPoints, D::CarryWeight,    D::Unarmed,
        D::Melee,     D::Sequence, D::HealingRate,  D::CriticalChance, D::BetterCriticals};
}();

namespace traits_detail {

inline constexpr size_t kRowBoxKinds = size_t{5} * 3;  // the row groups times Total, Base and Extra

struct SingleTraits {
    Box box;
    BoxTraits traits;
};

struct RowBoxTraits {
    RowGroup group;
    Part part;
    BoxTraits traits;
};

// Indexed by Box.
inline constexpr std::array<SingleTraits, kSingleBoxCount> kSingleTraits = [] {
    using T = BoxTraits;
    return std::array<SingleTraits, kSingleBoxCount>{{
        {Box::IDNumber, {T::kValidated | T::kTabStop}},
        {Box::CritterName, {T::kTabStop | T::kDisabled}},
        {Box::CritterPID, {T::kValidated | T::kTabStop}},
        {Box::ArtText, {T::kTabStop | T::kReadOnly}},
        {Box::ExpPoints, {T::kValidated | T::kTabStop}},
        {Box::GenderChoice, {T::kTabStop}},
    }};
}();

// The boxes of the rows by group and part, indexed by 3 * group + part. Totals only show what
// the rules write. Every Extra box is validated and a tab stop; the rule sits on the primary
// Extra boxes and on Base and Extra of the derived, gender and skill rows, never on damage. The
// 49 visible base boxes are the menu's, read-only but for the damage ones, and only the primary
// ones are tab stops. Nothing shows the gender boxes.
inline constexpr std::array<RowBoxTraits, kRowBoxKinds> kRowTraits = [] {
    using G = RowGroup;
    using P = Part;
    using T = BoxTraits;
    constexpr uint8_t kPrimaryLimit = 3;
    constexpr uint8_t kSkillLimit = 4;
    return std::array<RowBoxTraits, kRowBoxKinds>{{
        {G::Primary, P::Total, {T::kDisabled, kPrimaryLimit}},
        {G::Primary, P::Base, {T::kEditableBase | T::kTabStop | T::kReadOnly | T::kDisabled, kPrimaryLimit}},
        {G::Primary, P::Extra, {T::kValidated | T::kTripletRule | T::kTabStop, kPrimaryLimit}},
        {G::Derived, P::Total, {T::kDisabled}},
        {G::Derived, P::Base, {T::kEditableBase | T::kTripletRule | T::kReadOnly | T::kDisabled}},
        {G::Derived, P::Extra, {T::kValidated | T::kTripletRule | T::kTabStop}},
        {G::Damage, P::Total, {T::kDisabled}},
        {G::Damage, P::Base, {T::kEditableBase | T::kDisabled}},
        {G::Damage, P::Extra, {T::kValidated | T::kTabStop}},
        {G::Gender, P::Total, {T::kDisabled | T::kHidden}},
        {G::Gender, P::Base, {T::kValidated | T::kTripletRule | T::kTabStop | T::kHidden}},
        {G::Gender,
         P::Extra,
         {T::kValidated | T::kTripletRule | T::kTabStop | T::kReadOnly | T::kDisabled | T::kHidden}},
        {G::Skill, P::Total, {T::kDisabled, kSkillLimit}},
        {G::Skill, P::Base, {T::kEditableBase | T::kTripletRule | T::kReadOnly | T::kDisabled, kSkillLimit}},
        {G::Skill, P::Extra, {T::kValidated | T::kTripletRule | T::kTabStop, kSkillLimit}},
    }};
}();

static_assert([] {
    for (size_t i = 0; i < kSingleBoxCount; ++i)
        if (kSingleTraits[i].box != Box(i))
            return false;
    for (size_t i = 0; i < kRowTraits.size(); ++i)
        if (size_t(kRowTraits[i].group) != i / 3 || size_t(kRowTraits[i].part) != i % 3)
            return false;
    return true;
}());

}  // namespace traits_detail

constexpr BoxTraits TraitsOf(Box box)
{
    const std::optional<Row> row = RowOfBox(box);
    if (!row)
        return traits_detail::kSingleTraits[size_t(box)].traits;
    return traits_detail::kRowTraits[3 * size_t(GroupOf(*row)) + size_t(PartOf(box))].traits;
}

// How many boxes have the trait.
constexpr size_t CountWith(BoxTraits::Trait trait)
{
    size_t count = 0;
    for (size_t i = 0; i < kBoxCount; ++i)
        count += TraitsOf(Box(i)).Has(trait) ? 1 : 0;
    return count;
}

inline constexpr size_t kTripletRuleBoxCount = 65;
inline constexpr size_t kValidatedBoxCount = 54;
inline constexpr size_t kEditableBaseBoxCount = 49;
inline constexpr size_t kTabStopBoxCount = 64;

static_assert(CountWith(BoxTraits::kTripletRule) == kTripletRuleBoxCount);
static_assert(CountWith(BoxTraits::kValidated) == kValidatedBoxCount);
static_assert(CountWith(BoxTraits::kEditableBase) == kEditableBaseBoxCount);
static_assert(CountWith(BoxTraits::kTabStop) == kTabStopBoxCount);

namespace traits_detail {

// A stretch of a list: one box, or one or two parts of each row of a group, row by row from the
// top of the window (the damage rows each type's DT, then its DR).
struct BoxRun {
    constexpr BoxRun(Box single) : box(single) {}
    constexpr BoxRun(RowGroup rows, Part part) : group(rows), parts{part}, partCount(1) {}
    constexpr BoxRun(RowGroup rows, Part first, Part second) : group(rows), parts{first, second}, partCount(2) {}

    std::optional<Box> box;
    RowGroup group{};
    std::array<Part, 2> parts{};
    size_t partCount = 0;
};

constexpr size_t RowCountOf(RowGroup group)
{
    switch (group) {
    case RowGroup::Primary: return kPrimaryStatCount;
    case RowGroup::Derived: return kDerivedStatCount;
    case RowGroup::Damage: return 2 * kDamageTypeCount;
    case RowGroup::Gender: return 1;
    case RowGroup::Skill: break;
    }
    return kSkillCount;
}

// The group's row at that place from the top.
constexpr Row RowAt(RowGroup group, size_t place)
{
    switch (group) {
    case RowGroup::Primary: return RowOf(PrimaryStat(place));
    case RowGroup::Derived: return RowOf(kDerivedRows[place]);
    case RowGroup::Damage: return RowOf(DamageType(place / 2), DamageKind(place % 2));
    case RowGroup::Gender: return kGenderRow;
    case RowGroup::Skill: break;
    }
    return RowOf(Skill(place));
}

// The boxes with the trait in the order of the runs; the runs must reach every one of them once.
template <BoxTraits::Trait trait>
constexpr std::array<Box, CountWith(trait)> BoxesWith(std::initializer_list<BoxRun> runs)
{
    constexpr size_t N = CountWith(trait);
    std::array<Box, N> boxes{};
    std::array<bool, kBoxCount> listed{};
    size_t size = 0;
    const auto add = [&](Box box) {
        if (!TraitsOf(box).Has(trait))
            return;
        if (listed[size_t(box)])
            throw std::logic_error("a box listed twice");
        if (size == N)
            throw std::logic_error("more boxes than the list holds");
        listed[size_t(box)] = true;
        boxes[size++] = box;
    };
    for (const BoxRun& run : runs) {
        if (run.box) {
            add(*run.box);
            continue;
        }
        for (size_t place = 0; place < RowCountOf(run.group); ++place)
            for (size_t i = 0; i < run.partCount; ++i)
                add(BoxOf(RowAt(run.group, place), run.parts[i]));
    }
    if (size != N)
        throw std::logic_error("a box of the trait missing");
    return boxes;
}

}  // namespace traits_detail

// The boxes that carry the triplet rule, row by row from the top: the primary-stat Extra boxes,
// then Base and Extra of the derived stats, the gender and the skills.
inline constexpr auto kTripletRuleBoxes =
    traits_detail::BoxesWith<BoxTraits::kTripletRule>({{RowGroup::Primary, Part::Extra},
                                                       {RowGroup::Derived, Part::Base, Part::Extra},
                                                       {RowGroup::Gender, Part::Base, Part::Extra},
                                                       {RowGroup::Skill, Part::Base, Part::Extra}});

// The boxes whose key-up validates them.
inline constexpr auto kValidatedBoxes =
    traits_detail::BoxesWith<BoxTraits::kValidated>({Box::CritterPID,
                                                     Box::IDNumber,
                                                     Box::ExpPoints,
                                                     {RowGroup::Primary, Part::Extra},
                                                     {RowGroup::Derived, Part::Extra},
                                                     {RowGroup::Damage, Part::Extra},
                                                     {RowGroup::Skill, Part::Extra},
                                                     {RowGroup::Gender, Part::Base, Part::Extra}});

// The base boxes of Tools > "Edit BASE values", in the order it switches them.
inline constexpr auto kEditableBaseBoxes =
    traits_detail::BoxesWith<BoxTraits::kEditableBase>({{RowGroup::Skill, Part::Base},
                                                        {RowGroup::Damage, Part::Base},
                                                        {RowGroup::Derived, Part::Base},
                                                        {RowGroup::Primary, Part::Base}});

// The boxes in the tab order. The primary base boxes are tab stops once Tools > "Edit BASE
// values" enables them.
inline constexpr auto kTabStopBoxes =
    traits_detail::BoxesWith<BoxTraits::kTabStop>({Box::CritterName,
                                                   Box::ArtText,
                                                   Box::IDNumber,
                                                   Box::CritterPID,
                                                   {RowGroup::Damage, Part::Extra},
                                                   {RowGroup::Primary, Part::Extra},
                                                   {RowGroup::Primary, Part::Base},
                                                   {RowGroup::Derived, Part::Extra},
                                                   {RowGroup::Gender, Part::Base, Part::Extra},
                                                   Box::ExpPoints,
                                                   {RowGroup::Skill, Part::Extra},
                                                   Box::GenderChoice});

}  // namespace editor
