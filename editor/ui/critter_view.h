#pragma once
// The main window as the core's load, save and edit rules see it.

#include "editor/core/critter_form.h"
#include "editor/ui/form1_controls.h"

namespace editor {

class Form1CritterView : public CritterForm {
public:
    explicit Form1CritterView(const form1::Form1Controls& controls) : controls_(controls) {}

    std::string BoxText(Box box) const override;
    void SetBoxText(Box box, const std::string& text) override;
    void FillBox(Box box, const std::string& text) override;
    void SelectGender(int32_t index) override;
    int32_t GenderIndex() const override;
    void LoadPicture(const std::string& path) override;
    void SetArtText(const std::string& text) override;

private:
    const form1::Form1Controls& controls_;
};

}  // namespace editor
