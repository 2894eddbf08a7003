// The picture's facing buttons and Save Image.
#include "editor/ui/form1.h"

#include "editor/core/picture_lookup.h"
#include "platform/edit_box.h"
#include "platform/picture_box.h"
#include "platform/text_codec.h"

#include <QFileDialog>
#include <QImageWriter>

namespace editor {

namespace {

// The facing buttons change only the picture.
class PictureView : public PictureSink {
public:
    explicit PictureView(platform::PictureBox* box) : box_(box) {}
    void LoadPicture(const std::string& path) override { box_->loadFromFile(path); }
    void SetArtText(const std::string&) override {}

private:
    platform::PictureBox* box_;
};

// The save-picture dialog with its defaults: the registered picture formats, nothing else set.
std::optional<std::string> AskPicturePath(QWidget* parent)
{
    QStringList patterns;
    for (const QByteArray& format : QImageWriter::supportedImageFormats())
        patterns << "*." + QString::fromLatin1(format);
    patterns << "*.gif";
    patterns.removeDuplicates();
    const QString filter = "All pictures (" + patterns.join(' ') + ")";
    const QString path = QFileDialog::getSaveFileName(parent, QString(), QString(), filter, nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return std::nullopt;
    return platform::ToBytes(path);
}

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
    const std::optional<std::string> path = savePictureDialog_ ? savePictureDialog_() : AskPicturePath(this);
    if (path)
        controls_.Image1->saveToFile(*path);
}

}  // namespace editor
