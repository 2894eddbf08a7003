#pragma once
// Critter prototype files (.pro): the field table and big-endian access to one field at a time.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace editor {

// The two prototype sizes; every field lies at the same offset in both.
inline constexpr int64_t kFallout1ProtoSize = 412;
inline constexpr int64_t kFallout2ProtoSize = 416;

// True for the sizes of a prototype file, the only files that loading accepts.
constexpr bool IsPrototypeSize(int64_t size)
{
    return size == kFallout1ProtoSize || size == kFallout2ProtoSize;
}

// Raises "Read beyond end of file" (100) unless the file still has a prototype size, so that a
// save into a file another program cut or extended writes nothing and never changes its size.
// Opens the file for reading and writing, like every field access, and closes it again.
void RequirePrototypeSize(const std::string& path);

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
    std::string_view box;   // control that shows the value, e.g. "EditBaseST"
    FieldView view;
    bool saved;             // false: read by the load, never written back
};

// Every field that loading reads, in file offset order.
inline constexpr std::array<ProtoField, 86> kProtoFields{{
    {2, 2, "CritterPID", "EditCritterPID", FieldView::Pid, true},
    {4, 4, "TextId", "EditIDNumber", FieldView::TextId, true},
    {11, 1, "ArtIndex", "Edit1", FieldView::Plain, false},
    {48, 4, "BaseST", "EditBaseST", FieldView::Plain, true},
    {52, 4, "BasePE", "EditBasePE", FieldView::Plain, true},
    {56, 4, "BaseEN", "EditBaseEN", FieldView::Plain, true},
    {60, 4, "BaseCH", "EditBaseCH", FieldView::Plain, true},
    {64, 4, "BaseINT", "EditBaseINT", FieldView::Plain, true},
    {68, 4, "BaseAG", "EditBaseAG", FieldView::Plain, true},
    {72, 4, "BaseLU", "EditBaseLU", FieldView::Plain, true},
    {76, 4, "BaseHP", "EditBaseHP", FieldView::Plain, true},
    {80, 4, "BaseAP", "EditBaseAP", FieldView::Plain, true},
    {84, 4, "BaseAC", "EditBaseAC", FieldView::Plain, true},
    {88, 4, "BaseUnarmed", "EditBaseUnarmed", FieldView::Plain, true},
    {92, 4, "BaseMelee", "EditBaseMelee", FieldView::Plain, true},
    {96, 4, "BaseCarryWeight", "EditBaseCarryWeight", FieldView::Plain, true},
    {100, 4, "BaseSequence", "EditBaseSequence", FieldView::Plain, true},
    {104, 4, "BaseHealingRate", "EditBaseHealingRate", FieldView::Plain, true},
    {108, 4, "BaseCriticalChance", "EditBaseCriticalChance", FieldView::Plain, true},
    {112, 4, "BaseBetterCriticals", "EditBaseBetterCriticals", FieldView::Plain, true},
    {116, 4, "BaseDTnormal", "EditBaseDTnormal", FieldView::Plain, true},
    {120, 4, "BaseDTlaser", "EditBaseDTlaser", FieldView::Plain, true},
    {124, 4, "BaseDTfire", "EditBaseDTfire", FieldView::Plain, true},
    {128, 4, "BaseDTplasma", "EditBaseDTplasma", FieldView::Plain, true},
    {132, 4, "BaseDTelectrical", "EditBaseDTelectrical", FieldView::Plain, true},
    {136, 4, "BaseDTemp", "EditBaseDTemp", FieldView::Plain, true},
    {140, 4, "BaseDTexplode", "EditBaseDTexplode", FieldView::Plain, true},
    {144, 4, "BaseDRnormal", "EditBaseDRnormal", FieldView::Plain, true},
    {148, 4, "BaseDRlaser", "EditBaseDRlaser", FieldView::Plain, true},
    {152, 4, "BaseDRfire", "EditBaseDRfire", FieldView::Plain, true},
    {156, 4, "BaseDRplasma", "EditBaseDRplasma", FieldView::Plain, true},
    {160, 4, "BaseDRelectrical", "EditBaseDRelectrical", FieldView::Plain, true},
    {164, 4, "BaseDRemp", "EditBaseDRemp", FieldView::Plain, true},
    {168, 4, "BaseDRexplode", "EditBaseDRexplode", FieldView::Plain, true},
    {184, 4, "BaseGender", "ComboBoxGender", FieldView::ComboIndex, true},
    {188, 4, "ExtraST", "EditExtraST", FieldView::Plain, true},
    {192, 4, "ExtraPE", "EditExtraPE", FieldView::Plain, true},
    {196, 4, "ExtraEN", "EditExtraEN", FieldView::Plain, true},
    {200, 4, "ExtraCH", "EditExtraCH", FieldView::Plain, true},
    {204, 4, "ExtraINT", "EditExtraINT", FieldView::Plain, true},
    {208, 4, "ExtraAG", "EditExtraAG", FieldView::Plain, true},
    {212, 4, "ExtraLU", "EditExtraLU", FieldView::Plain, true},
    {216, 4, "ExtraHP", "EditExtraHP", FieldView::Plain, true},
    {220, 4, "ExtraAP", "EditExtraAP", FieldView::Plain, true},
    {224, 4, "ExtraAC", "EditExtraAC", FieldView::Plain, true},
    {228, 4, "ExtraUnarmed", "EditExtraUnarmed", FieldView::Plain, true},
    {232, 4, "ExtraMelee", "EditExtraMelee", FieldView::Plain, true},
    {236, 4, "ExtraCarryWeight", "EditExtraCarryWeight", FieldView::Plain, true},
    {240, 4, "ExtraSequence", "EditExtraSequence", FieldView::Plain, true},
    {244, 4, "ExtraHealingRate", "EditExtraHealingRate", FieldView::Plain, true},
    {248, 4, "ExtraCriticalChance", "EditExtraCriticalChance", FieldView::Plain, true},
    {252, 4, "ExtraBetterCriticals", "EditExtraBetterCriticals", FieldView::Plain, true},
    {256, 4, "ExtraDTnormal", "EditExtraDTnormal", FieldView::Plain, true},
    {260, 4, "ExtraDTlaser", "EditExtraDTlaser", FieldView::Plain, true},
    {264, 4, "ExtraDTfire", "EditExtraDTfire", FieldView::Plain, true},
    {268, 4, "ExtraDTplasma", "EditExtraDTplasma", FieldView::Plain, true},
    {272, 4, "ExtraDTelectrical", "EditExtraDTelectrical", FieldView::Plain, true},
    {276, 4, "ExtraDTemp", "EditExtraDTemp", FieldView::Plain, true},
    {280, 4, "ExtraDTexplode", "EditExtraDTexplode", FieldView::Plain, true},
    {284, 4, "ExtraDRnormal", "EditExtraDRnormal", FieldView::Plain, true},
    {288, 4, "ExtraDRlaser", "EditExtraDRlaser", FieldView::Plain, true},
    {292, 4, "ExtraDRfire", "EditExtraDRfire", FieldView::Plain, true},
    {296, 4, "ExtraDRplasma", "EditExtraDRplasma", FieldView::Plain, true},
    {300, 4, "ExtraDRelectrical", "EditExtraDRelectrical", FieldView::Plain, true},
    {304, 4, "ExtraDRemp", "EditExtraDRemp", FieldView::Plain, true},
    {308, 4, "ExtraDRexplode", "EditExtraDRexplode", FieldView::Plain, true},
    {324, 4, "ExtraGender", "EditExtraGender", FieldView::Plain, false},
    {328, 4, "SkillSmallGunsExtra", "EditSkillSmallGunsExtra", FieldView::Plain, true},
    {332, 4, "SkillBigGunsExtra", "EditSkillBigGunsExtra", FieldView::Plain, true},
    {336, 4, "SkillEnergyGunsExtra", "EditSkillEnergyGunsExtra", FieldView::Plain, true},
    {340, 4, "SkillUnarmedExtra", "EditSkillUnarmedExtra", FieldView::Plain, true},
    {344, 4, "SkillMeleeExtra", "EditSkillMeleeExtra", FieldView::Plain, true},
    {348, 4, "SkillThrowingExtra", "EditSkillThrowingExtra", FieldView::Plain, true},
    {352, 4, "SkillFirstAidExtra", "EditSkillFirstAidExtra", FieldView::Plain, true},
    {356, 4, "SkillDoctorExtra", "EditSkillDoctorExtra", FieldView::Plain, true},
    {360, 4, "SkillSneakExtra", "EditSkillSneakExtra", FieldView::Plain, true},
    {364, 4, "SkillLockpickExtra", "EditSkillLockpickExtra", FieldView::Plain, true},
    {368, 4, "SkillStealExtra", "EditSkillStealExtra", FieldView::Plain, true},
    {372, 4, "SkillTrapsExtra", "EditSkillTrapsExtra", FieldView::Plain, true},
    {376, 4, "SkillScienceExtra", "EditSkillScienceExtra", FieldView::Plain, true},
    {380, 4, "SkillRepairExtra", "EditSkillRepairExtra", FieldView::Plain, true},
    {384, 4, "SkillSpeechExtra", "EditSkillSpeechExtra", FieldView::Plain, true},
    {388, 4, "SkillBarterExtra", "EditSkillBarterExtra", FieldView::Plain, true},
    {392, 4, "SkillGamblingExtra", "EditSkillGamblingExtra", FieldView::Plain, true},
    {396, 4, "SkillOutdoorsmanExtra", "EditSkillOutdoorsmanExtra", FieldView::Plain, true},
    {404, 4, "ExpPoints", "EditExpPoints", FieldView::Plain, true},
}};

// The field of that name ("BaseST"), or nullptr.
const ProtoField* FindProtoField(std::string_view name);
// The field shown in that box ("EditBaseST"), or nullptr.
const ProtoField* FindProtoFieldByBox(std::string_view box);

// Reads one field: width 1 to 4 bytes at the offset, big-endian; widths 1 to 3 are unsigned,
// width 4 is signed. Opens the file for reading and writing and closes it again.
int32_t ReadBigEndian(const std::string& path, int32_t offset, uint8_t width);

// Writes the low width bytes of the integer text's value at the offset, big-endian. The text is
// converted before the file is opened, so a text that is no integer leaves the file untouched.
void WriteBigEndian(const std::string& path, int32_t offset, uint8_t width, std::string_view valueText);

// The attribute rule around every sequence of accesses to one prototype file; results ignored.
void ClearReadOnly(const std::string& path);  // attributes := archive (32)
void SetReadOnly(const std::string& path);    // attributes := read-only (1)

}  // namespace editor
