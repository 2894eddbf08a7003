#pragma once
// Saving a prototype: the saved fields in write order, every value converted before the file is
// touched, then one big-endian write per field under the attribute rule.

#include "editor/core/prototype_file.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace editor {

inline constexpr size_t kSavedFieldCount = 84;

// The saved fields of kProtoFields in the order a save writes them.
const std::array<const ProtoField*, kSavedFieldCount>& SaveOrder();

// The window as a save reads it.
class CritterValues {
public:
    virtual ~CritterValues() = default;
    virtual std::string BoxText(std::string_view box) const = 0;
    // Item index of the gender choice; -1 when no item is selected.
    virtual int32_t GenderIndex() const = 0;
};

struct FieldWrite {
    const ProtoField* field;
    int32_t value;  // the stored value (PID and text id already mapped back)
};

// All values in write order; the first box that holds no integer raises the conversion error.
std::vector<FieldWrite> ConvertForSave(const CritterValues& values);

// Converts every value, then writes them in order between ClearReadOnly and SetReadOnly. A
// conversion error leaves the file as it was; a file that no longer has a prototype size
// raises "Read beyond end of file" before the first write; an I/O error stops at that field,
// the file left with the archive attribute.
void SaveCritter(const std::string& path, const CritterValues& values);

}  // namespace editor
