#include "editor/core/critter_schema.h"

#include <algorithm>

namespace editor {

std::optional<Box> BoxNamed(std::string_view name)
{
    for (size_t i = 0; i < kBoxCount; ++i)
        if (BoxName(Box(i)) == name)
            return Box(i);
    return std::nullopt;
}

namespace {

template <class Table>
constexpr bool IndexedByEnum(const Table& table)
{
    for (size_t i = 0; i < table.size(); ++i)
        if (size_t(table[i].stat) != i)
            return false;
    return true;
}
static_assert(IndexedByEnum(kPrimaryStats) && IndexedByEnum(kDerivedStats) && IndexedByEnum(kDamageTypes) &&
              IndexedByEnum(kDamageKinds) && IndexedByEnum(kSkills));

constexpr bool BoxNamesUnique()
{
    for (size_t i = 0; i < kBoxCount; ++i)
        for (size_t j = i + 1; j < kBoxCount; ++j)
            if (BoxName(Box(i)) == BoxName(Box(j)))
                return false;
    return true;
}
static_assert(BoxNamesUnique());
static_assert(BoxName(TotalBox(RowOf(PrimaryStat::LK))) == "EditLU");
static_assert(BoxName(TotalBox(RowOf(DamageType::Emp, DamageKind::Resistance))) == "EditCritterDRemp");
static_assert(BoxName(BaseBox(kGenderRow)) == "EditBaseGender");
static_assert(BoxName(TotalBox(RowOf(Skill::SmallGuns))) == "EditSkillSmallguns");
static_assert(BoxName(BaseBox(RowOf(Skill::Outdoorsman))) == "EditSkillOutdoorsmanBase");

// Every field is described, in ascending offsets without overlap, inside the smaller file, each
// shown in a box of its own.
constexpr bool FieldsInOffsetOrder()
{
    for (size_t i = 0; i < kFieldCount; ++i) {
        const ProtoField& field = kProtoFields[i];
        if (field.width != 1 && field.width != 2 && field.width != 4)
            return false;
        if (i > 0 && field.offset < kProtoFields[i - 1].offset + kProtoFields[i - 1].width)
            return false;
        for (size_t j = 0; j < i; ++j)
            if (kProtoFields[j].box == field.box || kProtoFields[j].name == field.name)
                return false;
    }
    return kProtoFields.back().offset + kProtoFields.back().width <= kFallout1ProtoSize;
}
static_assert(FieldsInOffsetOrder());
static_assert(ProtoFieldOf(BaseField(RowOf(DamageType::Normal, DamageKind::Resistance))).offset == 144);
static_assert(ProtoFieldOf(ExtraField(RowOf(Skill::Outdoorsman))).offset == 396);

template <size_t N>
constexpr size_t Occurrences(const std::array<Field, N>& order, Field field)
{
    return size_t(std::count(order.begin(), order.end(), field));
}

// A load reads every field once; a save writes every saved field once and nothing else.
constexpr bool OrdersCoverTheFields()
{
    for (size_t i = 0; i < kFieldCount; ++i) {
        const Field field = Field(i);
        if (Occurrences(kLoadOrder, field) != 1)
            return false;
        if (Occurrences(kSaveOrder, field) != (kProtoFields[i].saved ? 1u : 0u))
            return false;
    }
    return true;
}
static_assert(OrdersCoverTheFields());
// The load writes the text id before it reads anything else and reads the skill extras last.
static_assert(kLoadOrder.front() == Field::TextId);
static_assert(kLoadOrder.back() == ExtraField(RowOf(Skill::Outdoorsman)));

}  // namespace

}  // namespace editor
