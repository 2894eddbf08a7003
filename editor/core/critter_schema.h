#pragma once
// The critter record in one place: its statistics, the rows of boxes that show them, the stored
// fields with their offsets, and the orders in which a load reads and a save writes the fields.
// The load, the save, the edit rules, the window's rows and the sample generator walk these
// tables; every box and field name is made from the statistics' name parts at compile time.

#include "platform/game_files.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace editor {

// ---- Statistics

enum class PrimaryStat : uint8_t { ST, PE, EN, CH, INT, AG, LK };

// In file order.
enum class DerivedStat : uint8_t {
    HitPoints,
    ActionPoints,
    AC,
    Unarmed,
    Melee,
    CarryWeight,
    Sequence,
    HealingRate,
    CriticalChance,
    BetterCriticals,
};

enum class DamageType : uint8_t { Normal, Laser, Fire, Plasma, Electrical, Emp, Explode };
enum class DamageKind : uint8_t { Threshold, Resistance };  // DT, DR

// In file and on-screen order.
enum class Skill : uint8_t {
    SmallGuns,
    BigGuns,
    EnergyGuns,
    Unarmed,
    Melee,
    Throwing,
    FirstAid,
    Doctor,
    Sneak,
    Lockpick,
    Steal,
    Traps,
    Science,
    Repair,
    Speech,
    Barter,
    Gambling,
    Outdoorsman,
};

inline constexpr size_t kPrimaryStatCount = 7;
inline constexpr size_t kDerivedStatCount = 10;
inline constexpr size_t kDamageTypeCount = 7;
inline constexpr size_t kSkillCount = 18;

// `part` goes into the statistic's box and field names (EditBaseST, BaseST); `caption` is the
// text of its row's label. Each table is indexed by its enum.
template <class Stat>
struct StatInfo {
    Stat stat;
    std::string_view part;
    std::string_view caption;
};

inline constexpr std::array<StatInfo<PrimaryStat>, kPrimaryStatCount> kPrimaryStats = [] {
    using P = PrimaryStat;
    return std::array<StatInfo<P>, kPrimaryStatCount>{{
        {P::ST, "ST", "ST"},
        {P::PE, "PE", "PE"},
        {P::EN, "EN", "EN"},
        {P::CH, "CH", "CH"},
        {P::INT, "INT", "INT"},
        {P::AG, "AG", "AG"},
        {P::LK, "LU", "LK"},  // Luck's boxes are named LU
    }};
}();

inline constexpr std::array<StatInfo<DerivedStat>, kDerivedStatCount> kDerivedStats = [] {
    using D = DerivedStat;
    return std::array<StatInfo<D>, kDerivedStatCount>{{
        {D::HitPoints, "HP", "Hit points"},
        {D::ActionPoints, "AP", "Ac. points"},
        {D::AC, "AC", "AC"},
        {D::Unarmed, "Unarmed", "Unarmed"},
        {D::Melee, "Melee", "Melee"},
        {D::CarryWeight, "CarryWeight", "Carry weight"},
        {D::Sequence, "Sequence", "Sequence"},
        {D::HealingRate, "HealingRate", "Healing rate"},
        {D::CriticalChance, "CriticalChance", "Crit chance"},
        {D::BetterCriticals, "BetterCriticals", "Better crit."},
    }};
}();

// The caption is the prefix of the two labels, "N" of N_DT and N_DR.
inline constexpr std::array<StatInfo<DamageType>, kDamageTypeCount> kDamageTypes = [] {
    using T = DamageType;
    return std::array<StatInfo<T>, kDamageTypeCount>{{
        {T::Normal, "normal", "N"},
        {T::Laser, "laser", "L"},
        {T::Fire, "fire", "F"},
        {T::Plasma, "plasma", "P"},
        {T::Electrical, "electrical", "EL"},
        {T::Emp, "emp", "EM"},
        {T::Explode, "explode", "EX"},
    }};
}();

// The caption is the suffix of the labels, "DT" of N_DT.
inline constexpr std::array<StatInfo<DamageKind>, 2> kDamageKinds{{
    {DamageKind::Threshold, "DT", "DT"},
    {DamageKind::Resistance, "DR", "DR"},
}};

inline constexpr std::array<StatInfo<Skill>, kSkillCount> kSkills = [] {
    using K = Skill;
    return std::array<StatInfo<K>, kSkillCount>{{
        {K::SmallGuns, "SmallGuns", "Small guns"},
        {K::BigGuns, "BigGuns", "Big guns"},
        {K::EnergyGuns, "EnergyGuns", "Energy guns"},
        {K::Unarmed, "Unarmed", "Unarmed"},
        {K::Melee, "Melee", "Melee"},
        {K::Throwing, "Throwing", "Throwing"},
        {K::FirstAid, "FirstAid", "First aid"},
        {K::Doctor, "Doctor", "Doctor"},
        {K::Sneak, "Sneak", "Sneak"},
        {K::Lockpick, "Lockpick", "Lockpick"},
        {K::Steal, "Steal", "Steal"},
        {K::Traps, "Traps", "Traps"},
        {K::Science, "Science", "Science"},
        {K::Repair, "Repair", "Repair"},
        {K::Speech, "Speech", "Speech"},
        {K::Barter, "Barter", "Barter"},
        {K::Gambling, "Gambling", "Gambling"},
        {K::Outdoorsman, "Outdoorsman", "Outdoorsman"},
    }};
}();

// The one total box not named after its skill's part: EditSkillSmallguns.
inline constexpr std::string_view kSmallGunsTotalPart = "Smallguns";

constexpr const StatInfo<PrimaryStat>& InfoOf(PrimaryStat stat) { return kPrimaryStats[size_t(stat)]; }
constexpr const StatInfo<DerivedStat>& InfoOf(DerivedStat stat) { return kDerivedStats[size_t(stat)]; }
constexpr const StatInfo<DamageType>& InfoOf(DamageType type) { return kDamageTypes[size_t(type)]; }
constexpr const StatInfo<Skill>& InfoOf(Skill skill) { return kSkills[size_t(skill)]; }

// ---- Rows: three boxes each, Total, Base and Extra

// The 50 rows in record order: the 17 statistics (primary, then derived), the 14 damage values
// (each type's threshold, then its resistance), the hidden gender row, then the 18 skills.
enum class Row : uint8_t {};
enum class RowGroup : uint8_t { Primary, Derived, Damage, Gender, Skill };

inline constexpr size_t kStatRowCount = kPrimaryStatCount + kDerivedStatCount;
// The statistic and damage rows store both their Base and their Extra value.
inline constexpr size_t kStoredRowCount = kStatRowCount + 2 * kDamageTypeCount;
inline constexpr size_t kRowCount = kStoredRowCount + 1 + kSkillCount;

constexpr Row RowOf(PrimaryStat stat) { return Row(size_t(stat)); }
constexpr Row RowOf(DerivedStat stat) { return Row(kPrimaryStatCount + size_t(stat)); }
constexpr Row RowOf(DamageType type, DamageKind kind) { return Row(kStatRowCount + 2 * size_t(type) + size_t(kind)); }
inline constexpr Row kGenderRow = Row(kStoredRowCount);
constexpr Row RowOf(Skill skill) { return Row(kStoredRowCount + 1 + size_t(skill)); }

namespace schema_detail {
template <size_t First, size_t Count>
constexpr std::array<Row, Count> RowRange()
{
    std::array<Row, Count> rows{};
    for (size_t i = 0; i < Count; ++i)
        rows[i] = Row(First + i);
    return rows;
}
}  // namespace schema_detail

// The statistic and damage rows, and the skill rows, each in record order.
inline constexpr std::array<Row, kStoredRowCount> kStoredRows = schema_detail::RowRange<0, kStoredRowCount>();
inline constexpr std::array<Row, kSkillCount> kSkillRows = schema_detail::RowRange<kStoredRowCount + 1, kSkillCount>();

constexpr RowGroup GroupOf(Row row)
{
    const auto i = size_t(row);
    if (i < kPrimaryStatCount)
        return RowGroup::Primary;
    if (i < kStatRowCount)
        return RowGroup::Derived;
    if (i < kStoredRowCount)
        return RowGroup::Damage;
    return i == kStoredRowCount ? RowGroup::Gender : RowGroup::Skill;
}

// The row's place in its group: its PrimaryStat, DerivedStat or Skill; 2 * type + kind for damage.
constexpr size_t IndexInGroup(Row row)
{
    const auto i = size_t(row);
    switch (GroupOf(row)) {
    case RowGroup::Primary: return i;
    case RowGroup::Derived: return i - kPrimaryStatCount;
    case RowGroup::Damage: return i - kStatRowCount;
    case RowGroup::Gender: return 0;
    case RowGroup::Skill: break;
    }
    return i - kStoredRowCount - 1;
}

// ---- Boxes

enum class Part : uint8_t { Total, Base, Extra };

// Every control that shows part of the record: the single boxes and the gender choice, then
// Total, Base and Extra of each row.
enum class Box : uint8_t {
    IDNumber,
    CritterName,
    CritterPID,
    ArtText,  // Edit1
    ExpPoints,
    GenderChoice,  // the gender combo box; all others are edit boxes
};
inline constexpr size_t kSingleBoxCount = size_t(Box::GenderChoice) + 1;
inline constexpr size_t kBoxCount = kSingleBoxCount + 3 * kRowCount;

constexpr Box BoxOf(Row row, Part part) { return Box(kSingleBoxCount + 3 * size_t(row) + size_t(part)); }
constexpr Box TotalBox(Row row) { return BoxOf(row, Part::Total); }
constexpr Box BaseBox(Row row) { return BoxOf(row, Part::Base); }
constexpr Box ExtraBox(Row row) { return BoxOf(row, Part::Extra); }

// The row of a row's box; nothing for the single boxes.
constexpr std::optional<Row> RowOfBox(Box box)
{
    if (size_t(box) < kSingleBoxCount)
        return std::nullopt;
    return Row((size_t(box) - kSingleBoxCount) / 3);
}
// Which of its row's boxes a row's box is.
constexpr Part PartOf(Box box) { return Part((size_t(box) - kSingleBoxCount) % 3); }

namespace schema_detail {

using NameParts = std::array<std::string_view, 3>;

// Total, Base and Extra prefixes of the box names.
inline constexpr std::array<std::string_view, 3> kStatPrefixes = {"Edit", "EditBase", "EditExtra"};
inline constexpr std::array<std::string_view, 3> kDamagePrefixes = {"EditCritter", "EditBase", "EditExtra"};

constexpr NameParts BoxNameParts(size_t index)
{
    constexpr std::array<std::string_view, kSingleBoxCount> singles = {
        "EditIDNumber", "EditCritterName", "EditCritterPID", "Edit1", "EditExpPoints", "ComboBoxGender"};
    if (index < kSingleBoxCount)
        return {singles[index]};
    const Box box = Box(index);
    const Row row = *RowOfBox(box);
    const size_t part = size_t(PartOf(box));
    const size_t i = IndexInGroup(row);
    switch (GroupOf(row)) {
    case RowGroup::Primary: return {kStatPrefixes[part], kPrimaryStats[i].part};
    case RowGroup::Derived: return {kStatPrefixes[part], kDerivedStats[i].part};
    case RowGroup::Gender: return {kStatPrefixes[part], "Gender"};
    case RowGroup::Damage: return {kDamagePrefixes[part], kDamageKinds[i % 2].part, kDamageTypes[i / 2].part};
    case RowGroup::Skill: break;
    }
    if (PartOf(box) == Part::Total)
        return {"EditSkill", Skill(i) == Skill::SmallGuns ? kSmallGunsTotalPart : kSkills[i].part};
    return {"EditSkill", kSkills[i].part, PartOf(box) == Part::Base ? "Base" : "Extra"};
}

constexpr size_t BoxNameChars()
{
    size_t chars = 0;
    for (size_t i = 0; i < kBoxCount; ++i)
        for (std::string_view part : BoxNameParts(i))
            chars += part.size();
    return chars;
}

// All box names, joined into one buffer.
struct BoxNameTable {
    std::array<char, BoxNameChars()> chars{};
    std::array<uint16_t, kBoxCount + 1> starts{};
};

constexpr BoxNameTable MakeBoxNames()
{
    BoxNameTable table;
    size_t at = 0;
    for (size_t i = 0; i < kBoxCount; ++i) {
        table.starts[i] = uint16_t(at);
        for (std::string_view part : BoxNameParts(i))
            for (char c : part)
                table.chars[at++] = c;
    }
    table.starts[kBoxCount] = uint16_t(at);
    return table;
}

inline constexpr BoxNameTable kBoxNames = MakeBoxNames();

}  // namespace schema_detail

// The control's name, e.g. "EditBaseST", "EditCritterDRlaser", "EditSkillSmallguns".
constexpr std::string_view BoxName(Box box)
{
    const auto& names = schema_detail::kBoxNames;
    const size_t i = size_t(box);
    return {names.chars.data() + names.starts[i], size_t(names.starts[i + 1] - names.starts[i])};
}

// The box of that name; nothing when no box has it.
std::optional<Box> BoxNamed(std::string_view name);

// ---- Fields of the prototype file

// The two prototype sizes, 412 and 416 bytes.
using platform::kFallout1ProtoSize;
using platform::kFallout2ProtoSize;

// The PID box shows 16777216 + CritterPID; the text id box shows TextId / 100.
inline constexpr int32_t kShownPidBase = 16777216;
inline constexpr int32_t kTextIdScale = 100;

// How a field's value meets the box that shows it.
enum class FieldView : uint8_t {
    Plain,       // the box holds the value itself
    Pid,         // box = kShownPidBase + value; saved as box - kShownPidBase
    TextId,      // box = value / kTextIdScale; saved as box * kTextIdScale
    ComboIndex,  // the value is the item index of a combo box
};

struct ProtoField {
    int32_t offset;
    uint8_t width;          // 1, 2 (both unsigned) or 4 (signed)
    std::string_view name;  // e.g. "BaseST"
    Box box;                // the control that shows the value
    FieldView view;
    bool saved;  // false: read by the load, never written back
};

// The fields in file order. Between the named ones lie the Base fields of the stored rows, then
// (after BaseGender) their Extra fields, then (after ExtraGender) the skill extras.
enum class Field : uint8_t {
    CritterPID,
    TextId,
    ArtIndex,
    BaseGender = 3 + kStoredRowCount,
    ExtraGender = BaseGender + 1 + kStoredRowCount,
    ExpPoints = ExtraGender + 1 + kSkillCount,
};
inline constexpr size_t kFieldCount = size_t(Field::ExpPoints) + 1;

namespace schema_detail {

inline constexpr size_t kFirstBaseField = 3;
inline constexpr size_t kFirstExtraField = size_t(Field::BaseGender) + 1;
inline constexpr int32_t kFirstBaseOffset = 48;  // the Base fields of the stored rows, 4 bytes each
inline constexpr int32_t kBaseGenderOffset = 184;
inline constexpr int32_t kExtraDistance = 140;  // from each Base field to its Extra field
inline constexpr int32_t kFirstSkillOffset = 328;
inline constexpr int32_t kExpPointsOffset = 404;

// Where a stored row's fields lie among the rows' fields: the damage rows store all thresholds
// before all resistances, the gender after the damage and the skills after the gender.
constexpr size_t FilePlace(Row row)
{
    if (GroupOf(row) != RowGroup::Damage)
        return size_t(row);
    const size_t i = IndexInGroup(row);
    return kStatRowCount + (i % 2) * kDamageTypeCount + i / 2;
}

}  // namespace schema_detail

// The stored Base value of a statistic, damage or gender row.
constexpr Field BaseField(Row row)
{
    if (GroupOf(row) == RowGroup::Skill)
        throw std::logic_error("a skill base is never stored");
    return Field(schema_detail::kFirstBaseField + schema_detail::FilePlace(row));
}

// The stored Extra value of any row.
constexpr Field ExtraField(Row row) { return Field(schema_detail::kFirstExtraField + schema_detail::FilePlace(row)); }

namespace schema_detail {

constexpr std::array<ProtoField, kFieldCount> MakeProtoFields()
{
    std::array<ProtoField, kFieldCount> fields{};
    const auto put = [&fields](Field field, const ProtoField& value) { fields[size_t(field)] = value; };
    // A row's field is named after its box without "Edit": BaseST, ExtraDRfire, SkillSneakExtra.
    const auto rowField = [](int32_t offset, Box box) {
        return ProtoField{offset, 4, BoxName(box).substr(4), box, FieldView::Plain, true};
    };
    put(Field::CritterPID, {2, 2, "CritterPID", Box::CritterPID, FieldView::Pid, true});
    put(Field::TextId, {4, 4, "TextId", Box::IDNumber, FieldView::TextId, true});
    put(Field::ArtIndex, {11, 1, "ArtIndex", Box::ArtText, FieldView::Plain, false});
    for (Row row : kStoredRows) {
        const int32_t offset = kFirstBaseOffset + 4 * int32_t(FilePlace(row));
        put(BaseField(row), rowField(offset, BaseBox(row)));
        put(ExtraField(row), rowField(offset + kExtraDistance, ExtraBox(row)));
    }
    put(Field::BaseGender, {kBaseGenderOffset, 4, "BaseGender", Box::GenderChoice, FieldView::ComboIndex, true});
    put(Field::ExtraGender,
        {kBaseGenderOffset + kExtraDistance, 4, "ExtraGender", ExtraBox(kGenderRow), FieldView::Plain, false});
    for (size_t i = 0; i < kSkillCount; ++i)
        put(ExtraField(RowOf(Skill(i))), rowField(kFirstSkillOffset + 4 * int32_t(i), ExtraBox(RowOf(Skill(i)))));
    put(Field::ExpPoints, {kExpPointsOffset, 4, "ExpPoints", Box::ExpPoints, FieldView::Plain, true});
    return fields;
}

}  // namespace schema_detail

// Every field that loading reads, in file offset order, indexed by Field.
inline constexpr std::array<ProtoField, kFieldCount> kProtoFields = schema_detail::MakeProtoFields();

constexpr const ProtoField& ProtoFieldOf(Field field) { return kProtoFields[size_t(field)]; }

// ---- The orders of a load and a save

namespace schema_detail {

template <size_t N>
struct FieldOrder {
    std::array<Field, N> fields{};
    size_t size = 0;

    constexpr FieldOrder& Add(Field field)
    {
        if (size == N)
            throw std::logic_error("field order overflows");
        fields[size++] = field;
        return *this;
    }
    // Base or Extra of the statistic rows, then of the damage rows in damage order.
    constexpr FieldOrder& AddStoredRows(Part part)
    {
        for (Row row : kStoredRows)
            Add(part == Part::Base ? BaseField(row) : ExtraField(row));
        return *this;
    }
    constexpr FieldOrder& AddSkillExtras()
    {
        for (Row row : kSkillRows)
            Add(ExtraField(row));
        return *this;
    }
    constexpr std::array<Field, N> Done() const
    {
        if (size != N)
            throw std::logic_error("field order incomplete");
        return fields;
    }
};

}  // namespace schema_detail

// The reads of a load, in order: the text id (shown before anything else is read), the values of
// the rows, the art index, then the PID after the picture and the name, and the skill extras last.
inline constexpr std::array<Field, kFieldCount> kLoadOrder = schema_detail::FieldOrder<kFieldCount>{}
                                                                 .Add(Field::TextId)
                                                                 .AddStoredRows(Part::Base)
                                                                 .Add(Field::BaseGender)
                                                                 .AddStoredRows(Part::Extra)
                                                                 .Add(Field::ExtraGender)
                                                                 .Add(Field::ExpPoints)
                                                                 .Add(Field::ArtIndex)
                                                                 .Add(Field::CritterPID)
                                                                 .AddSkillExtras()
                                                                 .Done();

inline constexpr size_t kSavedFieldCount = 84;

// The writes of a save, in order.
inline constexpr std::array<Field, kSavedFieldCount> kSaveOrder = schema_detail::FieldOrder<kSavedFieldCount>{}
                                                                      .Add(Field::CritterPID)
                                                                      .Add(Field::TextId)
                                                                      .AddStoredRows(Part::Base)
                                                                      .Add(Field::BaseGender)
                                                                      .AddStoredRows(Part::Extra)
                                                                      .Add(Field::ExpPoints)
                                                                      .AddSkillExtras()
                                                                      .Done();

}  // namespace editor
