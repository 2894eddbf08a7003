#include "editor/core/load_critter.h"

#include "editor/core/ini_reader.h"
#include "editor/core/listing.h"
#include "editor/core/prototype_file.h"
#include "editor/core/stat_rules.h"
#include "platform/files.h"
#include "platform/int_text.h"

#include <array>
#include <map>

namespace editor {

namespace {

using platform::IntToStr;
using platform::WrapAdd;

// Statistics with a Base, an Extra and a Total box, in file order: primary, then derived.
constexpr std::array<const char*, 17> kStatTriplets = {
    "ST", "PE", "EN", "CH", "INT", "AG", "LU", "HP", "AP", "AC", "Unarmed", "Melee",
    "CarryWeight", "Sequence", "HealingRate", "CriticalChance", "BetterCriticals",
};

// Damage order: each type's threshold, then its resistance.
constexpr std::array<const char*, 14> kDamageOrder = {
    "DTnormal", "DRnormal", "DTlaser", "DRlaser", "DTfire", "DRfire", "DTplasma", "DRplasma",
    "DTelectrical", "DRelectrical", "DTemp", "DRemp", "DTexplode", "DRexplode",
};

class FillingScope {
public:
    explicit FillingScope(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
    ~FillingScope() { flag_ = previous_; }
    FillingScope(const FillingScope&) = delete;
    FillingScope& operator=(const FillingScope&) = delete;

private:
    bool& flag_;
    bool previous_;
};

// One big-endian read per field, each by the field table's offset and width.
class FieldReader {
public:
    explicit FieldReader(const std::string& path) : path_(path) {}

    int32_t Read(const std::string& field)
    {
        const ProtoField* info = FindProtoField(field);
        const int32_t value = ReadBigEndian(path_, info->offset, info->width);
        values_[field] = value;
        return value;
    }
    int32_t operator[](const std::string& field) const { return values_.at(field); }

private:
    const std::string& path_;
    std::map<std::string, int32_t> values_;
};

int64_t PrototypeSize(const std::string& path)
{
    platform::ByteFile file = platform::ByteFile::OpenReadWrite(path);
    const int64_t size = file.Size();
    file.Close();
    return size;
}

}  // namespace

int32_t RoundTextId(int32_t textId)
{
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
    const int64_t size = PrototypeSize(path);
    if (size != kFallout1ProtoSize && size != kFallout2ProtoSize)
        return false;

    FillingScope filling(*state.fillingForm);
    FieldReader field(path);
    const int32_t textId = field.Read("TextId");
    form.SetBoxText("EditIDNumber", IntToStr(RoundTextId(textId)));

    for (const char* stat : kStatTriplets)
        field.Read(std::string("Base") + stat);
    for (const char* damage : kDamageOrder)
        field.Read(std::string("Base") + damage);
    field.Read("BaseGender");
    for (const char* stat : kStatTriplets)
        field.Read(std::string("Extra") + stat);
    for (const char* damage : kDamageOrder)
        field.Read(std::string("Extra") + damage);
    field.Read("ExtraGender");
    field.Read("ExpPoints");
    *state.artIndex = field.Read("ArtIndex");

    ShowCritterPicture(state.programFolder, *state.artIndex, kLoadFacing, PictureCaller::Load,
                       *state.pictureDirection, form);

    const std::string ini = state.programFolder + state.gameSubfolder + kIniName;
    form.SetBoxText("EditCritterName", ReadIniValue(ini, kIniSection, IntToStr(textId)));
    form.SetBoxText("EditCritterPID", IntToStr(WrapAdd(field.Read("CritterPID"), kShownPidBase)));

    for (const char* stat : kStatTriplets)
        form.SetBoxText(std::string("EditBase") + stat, IntToStr(field[std::string("Base") + stat]));
    for (const char* damage : kDamageOrder)
        form.SetBoxText(std::string("EditBase") + damage, IntToStr(field[std::string("Base") + damage]));
    form.SelectGender(field["BaseGender"]);
    for (const char* stat : kStatTriplets)
        form.SetBoxText(std::string("EditExtra") + stat, IntToStr(field[std::string("Extra") + stat]));
    for (const char* damage : kDamageOrder)
        form.SetBoxText(std::string("EditExtra") + damage, IntToStr(field[std::string("Extra") + damage]));
    form.SetBoxText("EditExtraGender", IntToStr(field["ExtraGender"]));

    for (const char* stat : kStatTriplets) {
        const std::string name = stat;
        form.SetBoxText("Edit" + name, IntToStr(WrapAdd(field["Base" + name], field["Extra" + name])));
    }
    for (const std::string damage : kDamageOrder) {
        const bool resistance = damage.compare(0, 2, "DR") == 0;
        const int32_t total = WrapAdd(field["Base" + damage], field["Extra" + damage]);
        form.SetBoxText("EditCritter" + damage, IntToStr(total) + (resistance ? " %" : ""));
    }
    form.SetBoxText("EditGender", IntToStr(field["BaseGender"]));
    form.SetBoxText("EditExpPoints", IntToStr(field["ExpPoints"]));

    std::array<int32_t, kSkillCount> extras {};
    for (size_t i = 0; i < kSkillCount; ++i) {
        const ProtoField* info = FindProtoFieldByBox(kSkillRules[i].extraBox);
        extras[i] = field.Read(std::string(info->name));
    }
    for (size_t i = 0; i < kSkillCount; ++i)
        form.SetBoxText(std::string(kSkillRules[i].extraBox), IntToStr(extras[i]));

    PrimaryTotals totals;
    for (const PrimaryStatInfo& primary : kPrimaryStats)
        totals[primary.stat] = platform::StrToInt(form.BoxText(std::string(primary.totalBox)));
    std::array<int32_t, kSkillCount> bases {};
    for (size_t i = 0; i < kSkillCount; ++i) {
        bases[i] = ComputeSkillBase(kSkillRules[i].skill, state.isFallout2, totals);
        form.SetBoxText(std::string(kSkillRules[i].baseBox), IntToStr(bases[i]));
    }
    for (size_t i = 0; i < kSkillCount; ++i)
        form.SetBoxText(std::string(kSkillRules[i].totalBox), IntToStr(WrapAdd(bases[i], extras[i])));
    return true;
}

}  // namespace editor
