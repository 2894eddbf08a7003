#pragma once
// Loading a prototype into the window: the size test, one big-endian read per field, the picture,
// the name, and every box written in a fixed order under the raised filling flag.

#include "editor/core/picture_lookup.h"

#include <cstdint>
#include <string>

namespace editor {

// The window as the load sees it: boxes by name, the gender choice and the picture.
class CritterForm : public PictureSink {
public:
    // Writes a box's text (bytes; shown decoded); a change runs the box's change handler at once.
    virtual void SetBoxText(const std::string& box, const std::string& text) = 0;
    virtual std::string BoxText(const std::string& box) const = 0;
    // Selects item `index` of the gender choice without running its handler; any value but
    // 0 and 1 leaves no item selected.
    virtual void SelectGender(int32_t index) = 0;
};

// The module state a load reads and writes.
struct LoadState {
    std::string programFolder;
    std::string gameSubfolder;
    bool isFallout2 = true;
    bool* fillingForm = nullptr;
    int* artIndex = nullptr;
    int* pictureDirection = nullptr;
};

// Text id / 100 rounded to the nearest integer, a half going to the even neighbour.
int32_t RoundTextId(int32_t textId);

// Fills the form from a prototype of 412 or 416 bytes and returns true; any other size is
// refused (false) and changes nothing. The filling flag is raised for the load and given back
// its previous state on every path.
bool LoadCritter(const std::string& path, const LoadState& state, CritterForm& form);

}  // namespace editor
