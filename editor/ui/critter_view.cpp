#include "editor/ui/critter_view.h"

#include "editor/ui/form1.h"
#include "platform/edit_box.h"
#include "platform/picture_box.h"
#include "platform/text_codec.h"

#include <QComboBox>

namespace editor {

std::string Form1CritterView::BoxText(Box box) const
{
    return form_.Edit(BoxName(box))->utf8Text();
}

void Form1CritterView::SetBoxText(Box box, const std::string& text)
{
    form_.Edit(BoxName(box))->setUtf8Text(text);
}

void Form1CritterView::FillBox(Box box, const std::string& text)
{
    form_.Edit(BoxName(box))->setText(platform::DecodeForDisplay(text));
}

void Form1CritterView::SelectGender(int32_t index)
{
    GenderChoice()->setCurrentIndex(index == 0 || index == 1 ? index : -1);
}

int32_t Form1CritterView::GenderIndex() const
{
    return GenderChoice()->currentIndex();
}

void Form1CritterView::LoadPicture(const std::string& path)
{
    form_.Control<platform::PictureBox>("Image1")->loadFromFile(path);
}

void Form1CritterView::SetArtText(const std::string& text)
{
    FillBox(Box::ArtText, text);
}

QComboBox* Form1CritterView::GenderChoice() const
{
    return form_.Control<QComboBox>(BoxName(Box::GenderChoice));
}

}  // namespace editor
