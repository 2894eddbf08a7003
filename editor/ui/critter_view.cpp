/*
 * Implements the CritterForm interface on the main window's controls, mapping each Box to its edit
 * box through Form1Controls::Edit. It keeps only a reference to the controls, so they must outlive
 * the view.
 */
#include "editor/ui/critter_view.h"

#include "platform/controls.h"
#include "platform/edit_box.h"
#include "platform/picture_box.h"
#include "platform/text_codec.h"

namespace editor {

std::string Form1CritterView::BoxText(Box box) const { return controls_.Edit(box)->utf8Text(); }

void Form1CritterView::SetBoxText(Box box, const std::string& text) { controls_.Edit(box)->setUtf8Text(text); }

// Unlike SetBoxText, which sets UTF-8 text as given, this decodes the text first.
void Form1CritterView::FillBox(Box box, const std::string& text)
{
    controls_.Edit(box)->setText(platform::DecodeForDisplay(text));
}

void Form1CritterView::SelectGender(int32_t index)
{
    // Only 0 and 1 are selected; any other index, such as 2 or -1, leaves the combo box with no
    // selection.
    controls_.ComboBoxGender->setCurrentIndex(index == 0 || index == 1 ? index : -1);
}

int32_t Form1CritterView::GenderIndex() const { return controls_.ComboBoxGender->currentIndex(); }

void Form1CritterView::LoadPicture(const std::string& path) { controls_.Image1->loadFromFile(path); }

void Form1CritterView::SetArtText(const std::string& text) { FillBox(Box::ArtText, text); }

}  // namespace editor
