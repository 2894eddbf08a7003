#pragma once
// Saving a prototype: every value converted, in the save order, before the file is
// touched, then one big-endian write per field under the attribute rule.

#include "editor/core/critter_form.h"
#include "editor/core/prototype_file.h"

#include <cstdint>
#include <string>
#include <vector>

namespace editor {

struct FieldWrite {
    const ProtoField* field;
    int32_t value;  // the stored value (PID and text id already mapped back)
};

// All values in the save order; the first box that holds no integer raises the conversion error.
std::vector<FieldWrite> ConvertForSave(const CritterForm& values);

// Converts every value, then writes them in order inside platform::WithReadOnlySetAgainAfterSuccess.
// A conversion error leaves the file as it was; a file that no longer has a prototype size
// raises "Read beyond end of file" before the first write; an I/O error stops at that field,
// the file left with the archive attribute.
void SaveCritter(const std::string& path, const CritterForm& values);

}  // namespace editor
