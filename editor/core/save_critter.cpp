/*
 * Turns the form's box texts into stored field values in kSaveOrder, then writes them one field at
 * a time. Every value is converted before the file is touched, so a box that holds no integer
 * raises while the file is still unchanged.
 */
#include "editor/core/save_critter.h"

#include "platform/files.h"
#include "platform/int_text.h"

namespace editor {

std::vector<FieldWrite> ConvertForSave(const CritterForm& values)
{
    std::vector<FieldWrite> writes;
    writes.reserve(kSavedFieldCount);
    for (const Field id : kSaveOrder) {
        const ProtoField* field = &ProtoFieldOf(id);
        int32_t value = 0;
        // The view picks the mapping back. Gender comes from the combo index, and the PID is the
        // box minus kShownPidBase. The text id is the box times kTextIdScale, so an ID box of 12
        // stores 1200. All of these wrap in 32 bits.
        switch (field->view) {
        case FieldView::ComboIndex: value = values.GenderIndex(); break;
        case FieldView::Pid:
            value = platform::WrapSub(platform::StrToInt(values.BoxText(field->box)), kShownPidBase);
            break;
        case FieldView::TextId:
            value = platform::WrapMul(platform::StrToInt(values.BoxText(field->box)), kTextIdScale);
            break;
        case FieldView::Plain: value = platform::StrToInt(values.BoxText(field->box)); break;
        }
        writes.push_back({field, value});
    }
    return writes;
}

void SaveCritter(const std::string& path, const CritterForm& values)
{
    const std::vector<FieldWrite> writes = ConvertForSave(values);
    platform::WithReadOnlySetAgainAfterSuccess(path, [&] {
        RequirePrototypeSize(path);  // a file cut or grown since its load gets no byte
        // A write that throws leaves the fields before it already written.
        for (const FieldWrite& write : writes)
            WriteBigEndian(path, write.field->offset, write.field->width, platform::IntToStr(write.value));
    });
}

}  // namespace editor
