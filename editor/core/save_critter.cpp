#include "editor/core/save_critter.h"

#include "editor/core/stat_rules.h"
#include "platform/int_text.h"

#include <stdexcept>

namespace editor {

namespace {

// Statistics with a Base and an Extra field, primary then derived, as the save writes them.
constexpr std::array<std::string_view, 17> kStats = {
    "ST", "PE", "EN", "CH", "INT", "AG", "LU", "HP", "AP", "AC", "Unarmed", "Melee",
    "CarryWeight", "Sequence", "HealingRate", "CriticalChance", "BetterCriticals",
};

// Each damage type's threshold, then its resistance.
constexpr std::array<std::string_view, 14> kDamage = {
    "DTnormal", "DRnormal", "DTlaser", "DRlaser", "DTfire", "DRfire", "DTplasma", "DRplasma",
    "DTelectrical", "DRelectrical", "DTemp", "DRemp", "DTexplode", "DRexplode",
};

const ProtoField* Field(std::string_view name)
{
    const ProtoField* field = FindProtoField(name);
    if (!field || !field->saved)
        throw std::logic_error("no saved field " + std::string(name));
    return field;
}

std::array<const ProtoField*, kSavedFieldCount> BuildSaveOrder()
{
    std::vector<const ProtoField*> order {Field("CritterPID"), Field("TextId")};
    for (const char* part : {"Base", "Extra"}) {
        for (std::string_view stat : kStats)
            order.push_back(Field(part + std::string(stat)));
        for (std::string_view damage : kDamage)
            order.push_back(Field(part + std::string(damage)));
        if (part == std::string_view("Base"))
            order.push_back(Field("BaseGender"));
    }
    order.push_back(Field("ExpPoints"));
    for (const SkillRule& skill : kSkillRules)
        order.push_back(FindProtoFieldByBox(skill.extraBox));
    if (order.size() != kSavedFieldCount)
        throw std::logic_error("save order does not cover the saved fields");
    std::array<const ProtoField*, kSavedFieldCount> result {};
    std::copy(order.begin(), order.end(), result.begin());
    return result;
}

}  // namespace

const std::array<const ProtoField*, kSavedFieldCount>& SaveOrder()
{
    static const std::array<const ProtoField*, kSavedFieldCount> order = BuildSaveOrder();
    return order;
}

std::vector<FieldWrite> ConvertForSave(const CritterValues& values)
{
    std::vector<FieldWrite> writes;
    writes.reserve(kSavedFieldCount);
    for (const ProtoField* field : SaveOrder()) {
        int32_t value = 0;
        switch (field->view) {
        case FieldView::ComboIndex:
            value = values.GenderIndex();
            break;
        case FieldView::Pid:
            value = platform::WrapSub(platform::StrToInt(values.BoxText(field->box)), kShownPidBase);
            break;
        case FieldView::TextId:
            value = platform::WrapMul(platform::StrToInt(values.BoxText(field->box)), kTextIdScale);
            break;
        case FieldView::Plain:
            value = platform::StrToInt(values.BoxText(field->box));
            break;
        }
        writes.push_back({field, value});
    }
    return writes;
}

void SaveCritter(const std::string& path, const CritterValues& values)
{
    const std::vector<FieldWrite> writes = ConvertForSave(values);
    ClearReadOnly(path);
    RequirePrototypeSize(path);  // a file cut or grown since its load gets no byte
    for (const FieldWrite& write : writes)
        WriteBigEndian(path, write.field->offset, write.field->width, platform::IntToStr(write.value));
    SetReadOnly(path);
}

}  // namespace editor
