#pragma once
// Loading a prototype into the window: the size test, one big-endian read per field, the picture,
// the name, and every box written in a fixed order under the raised filling flag.

#include "editor/core/critter_form.h"

#include <cstdint>
#include <string>

namespace editor {

// The module state a load reads and writes.
struct LoadState {
    std::string programFolder;
    std::string gameSubfolder;
    bool isFallout2 = true;
    bool& fillingForm;
    int& artIndex;
    int& pictureDirection;
};

// Text id / 100 rounded to the nearest integer, a half going to the even neighbour.
int32_t RoundTextId(int32_t textId);

// Fills the form from a prototype of 412 or 416 bytes and returns true; any other size is
// refused (false) and changes nothing. The filling flag is raised for the load and given back
// its previous state on every path.
bool LoadCritter(const std::string& path, const LoadState& state, CritterForm& form);

}  // namespace editor
