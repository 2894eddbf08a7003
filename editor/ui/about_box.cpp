#include "editor/ui/about_box.h"

#include "editor/ui/form1_layout.h"
#include "editor/ui/pictures.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/version_info.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace editor {

namespace {

using platform::ControlDef;
using platform::Kind;

constexpr QSize kClientSize {298, 253};

TAboutBox::UrlOpener& Opener()
{
    static TAboutBox::UrlOpener opener;
    return opener;
}

std::vector<ControlDef> AboutControls()
{
    using namespace platform;
    constexpr uint32_t black = form1::clBlack;
    return {
        {Kind::Panel, "Panel1", 8, 8, 281, 201, "", kBevelled},
        {.kind = Kind::Image, .name = "ProgramIcon", .x = 8, .y = 8, .w = 65, .h = 57, .flags = kStretch,
         .parent = "Panel1"},
        {.kind = Kind::Label, .name = "ProductName", .x = 88, .y = 16, .flags = kAutoSize | kBold, .textColor = black,
         .parent = "Panel1"},
        {.kind = Kind::Label, .name = "Version", .x = 88, .y = 40, .flags = kAutoSize, .textColor = black,
         .parent = "Panel1"},
        {.kind = Kind::Label, .name = "Credit", .x = 8, .y = 80, .flags = kAutoSize, .textColor = black,
         .parent = "Panel1"},
        {.kind = Kind::Label, .name = "Comments", .x = 8, .y = 104, .w = 257, .h = 49, .flags = kWordWrap,
         .textColor = black, .parent = "Panel1"},
        {.kind = Kind::Label, .name = "Label1", .x = 80, .y = 168, .flags = kAutoSize | kHandCursor,
         .textColor = form1::clMaroon, .parent = "Panel1"},
        {Kind::Button, "OKButton", 111, 220, 75, 25, "OK", kDefaultButton},
    };
}

void SetCaption(const TAboutBox& box, const char* label, const std::string& text)
{
    box.Control<platform::Label>(label)->SetCaption(QString::fromStdString(text));
}

}  // namespace

TAboutBox::TAboutBox(std::string programFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      programFolder_(std::move(programFolder)),
      client_(this),
      builder_(this, client_, kClientSize)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setModal(true);
    setFont(platform::FormFont("MS Sans Serif", 11));
    setFixedSize(kClientSize);

    builder_.Add(AboutControls());
    Control<QLabel>("ProgramIcon")->setPixmap(ProgramIconPicture());
    connect(Control<QPushButton>("OKButton"), &QPushButton::clicked, this, &QDialog::accept);
    connect(Control<platform::Label>("Label1"), &platform::Label::click, this,
            [this] { platform::Guarded([this] { Label1Click(); }); });
    platform::Guarded([this] { FormCreate(); });
}

void TAboutBox::FormCreate()
{
    SetCaption(*this, "ProductName", "Tolvane");
    const std::string version = platform::GetFileVersionText(kExecutableName, programFolder_);
    SetCaption(*this, "Version", "January 18, 2019, ver." + version);
    SetCaption(*this, "Credit", "Made by Ostrel");
    SetCaption(*this, "Comments", "Tolvane");
    SetCaption(*this, "Label1", kLinkText);
}

void TAboutBox::Label1Click()
{
    const QUrl address(QString::fromLatin1(kWebAddress));
    if (Opener())
        Opener()(address);
    else
        QDesktopServices::openUrl(address);  // its result is not examined
}

void TAboutBox::SetUrlOpener(UrlOpener opener)
{
    Opener() = std::move(opener);
}

}  // namespace editor
