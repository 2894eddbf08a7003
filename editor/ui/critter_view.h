#pragma once
// The main window as the core's load, save and edit rules see it.

#include "editor/core/critter_form.h"

class QComboBox;

namespace editor {

class TForm1;

class Form1CritterView : public CritterForm {
public:
    explicit Form1CritterView(TForm1& form) : form_(form) {}

    std::string BoxText(Box box) const override;
    void SetBoxText(Box box, const std::string& text) override;
    void FillBox(Box box, const std::string& text) override;
    void SelectGender(int32_t index) override;
    int32_t GenderIndex() const override;
    void LoadPicture(const std::string& path) override;
    void SetArtText(const std::string& text) override;

private:
    QComboBox* GenderChoice() const;

    TForm1& form_;
};

}  // namespace editor
