#pragma once
// The window as the load, the save and the edit rules see it, and the scope of the filling flag.

#include "editor/core/critter_schema.h"
#include "editor/core/picture_lookup.h"

#include <cstdint>
#include <string>

namespace editor {

// The boxes of the record, the gender choice and the picture.
class CritterForm : public PictureSink {
public:
    // The edit box's text as bytes. Not for the gender choice.
    virtual std::string BoxText(Box box) const = 0;
    // A rule's write of integer text, shown from its start. A change runs the box's change
    // handler at once, before this returns.
    virtual void SetBoxText(Box box, const std::string& text) = 0;
    // The load's write of a text from the files (bytes, decoded for display), shown from its
    // start. A change runs the box's change handler at once.
    virtual void FillBox(Box box, const std::string& text) = 0;

    // Selects item `index` of the gender choice without running its handler; any value but
    // 0 and 1 leaves no item selected.
    virtual void SelectGender(int32_t index) = 0;
    // Item index of the gender choice; -1 when no item is selected.
    virtual int32_t GenderIndex() const = 0;
};

// Raises the filling flag for its lifetime and then gives the flag back its previous state, also
// when an error ends the scope.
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

}  // namespace editor
