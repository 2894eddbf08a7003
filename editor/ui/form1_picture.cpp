// The picture's facing buttons and Save Image.
#include "editor/ui/form1.h"

#include "editor/core/picture_lookup.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"

namespace editor {

namespace {

// The facing buttons change only the picture.
class PictureView : public PictureSink {
public:
    explicit PictureView(platform::PictureBox* box) : box_(box) {}
    // Only the picture box is touched; the art text that a lookup passes is dropped, so the art
    // box is left as it is.
    void LoadPicture(const std::string& path) override { box_->loadFromFile(path); }
    void SetArtText(const std::string&) override {}

private:
    platform::PictureBox* box_;
};

}  // namespace

void TForm1::SpeedButton21Click()
{
    PictureView view(controls_.Image1);
    ShowNextDirection(programFolder_, CurrentFile, PictureDirection, ArtIndex, PictureDirection, view);
}

void TForm1::SpeedButton20Click()
{
    PictureView view(controls_.Image1);
    ShowPreviousDirection(programFolder_, CurrentFile, PictureDirection, ArtIndex, PictureDirection, view);
}

void TForm1::SaveImage1Click()
{
    // A dialog function set in savePictureDialog_ is used in place of the platform's dialog. An
    // empty result, when no path is given, saves nothing.
    const std::optional<std::string> path =
        savePictureDialog_ ? savePictureDialog_() : platform::AskSavePicturePath(this);
    if (path)
        controls_.Image1->saveToFile(*path);
}

}  // namespace editor
