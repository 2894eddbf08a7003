/*
 * Fills the critter form from a prototype file. The size is checked first. Then FieldReader walks
 * kLoadOrder, reading each field with its own big-endian file access and remembering which fields
 * it has reached. LoadCritter reads the order in stretches and fills boxes as each stretch becomes
 * available. It shows the picture once the art index is known and looks the name up in the
 * description INI by the raw text id. Skill bases are computed last, from primary totals parsed
 * back out of the form's total boxes, so those boxes must be filled before them.
 */
#include "editor/core/load_critter.h"

#include "editor/core/ini_reader.h"
#include "editor/core/listing.h"
#include "editor/core/prototype_file.h"
#include "editor/core/stat_rules.h"
#include "platform/files.h"
#include "platform/int_text.h"

#include <array>
#include <stdexcept>

namespace editor {

namespace {

using platform::IntToStr;
using platform::WrapAdd;

// Walks the load order, one big-endian read per field, and keeps the values by field.
class FieldReader {
public:
    // Only a reference to the path is held, so the string must outlive the reader; in LoadCritter
    // it is the caller's parameter.
    explicit FieldReader(const std::string& path) : path_(path) {}

    // Reads on along the load order up to and including `last`.
    void ReadThrough(Field last)
    {
        Field field;
        // Each call resumes at next_, so successive calls never re-read a field. A `last` that
        // lies earlier in the order, or is absent from it, runs on to the end, where at() throws
        // std::out_of_range.
        do {
            field = kLoadOrder.at(next_++);
            const ProtoField& info = ProtoFieldOf(field);
            values_[size_t(field)] = ReadBigEndian(path_, info.offset, info.width);
            read_[size_t(field)] = true;
        } while (field != last);
    }

    int32_t operator[](Field field) const
    {
        // A box filled from a field that the ReadThrough calls so far have not reached stops here
        // with logic_error, not with an I/O error.
        if (!read_[size_t(field)])
            throw std::logic_error("field used before the load order reads it");
        return values_[size_t(field)];
    }

private:
    const std::string& path_;
    size_t next_ = 0;
    std::array<int32_t, kFieldCount> values_{};
    std::array<bool, kFieldCount> read_{};
};

// Opens for reading and writing like every field access, so a file that cannot be opened that way
// fails before the filling flag is raised or any box changes.
int64_t PrototypeSize(const std::string& path)
{
    platform::ByteFile file = platform::ByteFile::OpenReadWrite(path);
    const int64_t size = file.Size();
    file.Close();
    return size;
}

// A resistance total is shown as a percentage.
std::string TotalText(Row row, int32_t total)
{
    // Damage rows alternate kinds by their index in the group. The parity is cast to DamageKind,
    // and only the Resistance kind gets the " %" suffix.
    const bool resistance =
        GroupOf(row) == RowGroup::Damage && DamageKind(IndexInGroup(row) % 2) == DamageKind::Resistance;
    return IntToStr(total) + (resistance ? " %" : "");
}

}  // namespace

int32_t RoundTextId(int32_t textId)
{
    // Division truncates toward zero, so the remainder carries textId's sign; multiplying by away
    // compares its magnitude with half. Examples with scale 100: 250 gives 2 r 50, a tie with an
    // even quotient, so it stays 2. 350 ties with odd 3 and becomes 4. -351 gives -3 r -51; 51 >
    // 50, so the result is -4.
    int32_t quotient = textId / kTextIdScale;
    const int32_t remainder = textId % kTextIdScale;
    const int32_t half = kTextIdScale / 2;
    const int32_t away = textId < 0 ? -1 : 1;
    if (remainder * away > half || (remainder * away == half && quotient % 2 != 0))
        quotient += away;
    return quotient;
}

bool LoadCritter(const std::string& path, const LoadState& state, CritterForm& form)
{
    // Taken before the filling scope exists, so a refused size returns with the flag and the form
    // untouched.
    const int64_t size = PrototypeSize(path);
    if (size != kFallout1ProtoSize && size != kFallout2ProtoSize)
        return false;

    // The scope object restores the flag's earlier state when it is destroyed, also when a read, a
    // lookup or a box throws.
    const FillingScope filling(state.fillingForm);
    FieldReader field(path);
    field.ReadThrough(Field::TextId);
    const int32_t textId = field[Field::TextId];
    form.FillBox(Box::IDNumber, IntToStr(RoundTextId(textId)));

    field.ReadThrough(Field::ArtIndex);
    state.artIndex = field[Field::ArtIndex];
    ShowCritterPicture(state.programFolder, state.artIndex, kLoadFacing, PictureCaller::Load, state.pictureDirection,
                       form);

    const std::string ini = state.programFolder + state.gameSubfolder + kIniFileName;
    // The INI key is the raw text id, not the rounded value shown in the ID box.
    form.FillBox(Box::CritterName, ReadIniValue(ini, kIniSection, IntToStr(textId)));
    field.ReadThrough(Field::CritterPID);
    // The shown PID is the stored value plus kShownPidBase, wrapping in 32 bits; ConvertForSave
    // subtracts it again.
    form.FillBox(Box::CritterPID, IntToStr(WrapAdd(field[Field::CritterPID], kShownPidBase)));

    // These fields must lie at or before CritterPID in the load order, or operator[] throws.
    for (Row row : kStoredRows)
        form.FillBox(BaseBox(row), IntToStr(field[BaseField(row)]));
    form.SelectGender(field[Field::BaseGender]);
    for (Row row : kStoredRows)
        form.FillBox(ExtraBox(row), IntToStr(field[ExtraField(row)]));
    form.FillBox(ExtraBox(kGenderRow), IntToStr(field[Field::ExtraGender]));

    for (Row row : kStoredRows)
        form.FillBox(TotalBox(row), TotalText(row, WrapAdd(field[BaseField(row)], field[ExtraField(row)])));
    form.FillBox(TotalBox(kGenderRow), IntToStr(field[Field::BaseGender]));
    form.FillBox(Box::ExpPoints, IntToStr(field[Field::ExpPoints]));

    // Reads the rest of the order; the skill extra fields are used only after this point.
    field.ReadThrough(kLoadOrder.back());
    for (Row row : kSkillRows)
        form.FillBox(ExtraBox(row), IntToStr(field[ExtraField(row)]));

    PrimaryTotals totals;
    for (const auto& primary : kPrimaryStats)
        totals[primary.stat] = platform::StrToInt(form.BoxText(TotalBox(RowOf(primary.stat))));
    std::array<int32_t, kSkillCount> bases{};
    for (const SkillRule& rule : kSkillRules) {
        bases[size_t(rule.skill)] = ComputeSkillBase(rule.skill, state.isFallout2, totals);
        form.FillBox(BaseBox(RowOf(rule.skill)), IntToStr(bases[size_t(rule.skill)]));
    }
    for (const auto& skill : kSkills) {
        const Row row = RowOf(skill.stat);
        form.FillBox(TotalBox(row), IntToStr(WrapAdd(bases[size_t(skill.stat)], field[ExtraField(row)])));
    }
    return true;
}

}  // namespace editor
