/*
 * Builds the modal About dialog from a table of control definitions, looks its labels up by name
 * once they exist, and then fills their captions in FormCreate as the last step of construction. A
 * click on the link label reaches Label1Click, which passes the web address to a replaceable
 * opener or, when none is set, to QDesktopServices::openUrl. The opener is a single function-local
 * static, so whatever SetUrlOpener stores applies to every dialog, including ones already open.
 */
#include "editor/ui/about_box.h"

#include "editor/ui/form1_layout.h"
#include "editor/ui/pictures.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/form_builder.h"
#include "platform/version_info.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace editor {

namespace {

using platform::ControlDef;
using platform::Kind;

// The constructor also passes this size to setFixedSize, so the dialog cannot be resized.
constexpr QSize kClientSize{298, 253};

// An empty std::function until SetUrlOpener stores one; being a function-local static, it is
// constructed on first use.
TAboutBox::UrlOpener& Opener()
{
    static TAboutBox::UrlOpener opener;
    return opener;
}

// Labels without a width or height rely on kAutoSize; Comments alone has a fixed box and wraps its
// text. Label1's hand cursor and maroon colour mark it as the clickable link.
std::vector<ControlDef> AboutControls()
{
    using namespace platform;
    constexpr uint32_t black = form1::clBlack;
    return {
        {Kind::Panel, "Panel1", 8, 8, 281, 201, "", kBevelled},
        {.kind = Kind::Image,
         .name = "ProgramIcon",
         .x = 8,
         .y = 8,
         .w = 65,
         .h = 57,
         .flags = kStretch,
         .parent = "Panel1"},
        {.kind = Kind::Label,
         .name = "ProductName",
         .x = 88,
         .y = 16,
         .flags = kAutoSize | kBold,
         .textColor = black,
         .parent = "Panel1"},
        {.kind = Kind::Label,
         .name = "Version",
         .x = 88,
         .y = 40,
         .flags = kAutoSize,
         .textColor = black,
         .parent = "Panel1"},
        {.kind = Kind::Label,
         .name = "Credit",
         .x = 8,
         .y = 80,
         .flags = kAutoSize,
         .textColor = black,
         .parent = "Panel1"},
        {.kind = Kind::Label,
         .name = "Comments",
         .x = 8,
         .y = 104,
         .w = 257,
         .h = 49,
         .flags = kWordWrap,
         .textColor = black,
         .parent = "Panel1"},
        {.kind = Kind::Label,
         .name = "Label1",
         .x = 80,
         .y = 168,
         .flags = kAutoSize | kHandCursor,
         .textColor = form1::clMaroon,
         .parent = "Panel1"},
        {Kind::Button, "OKButton", 111, 220, 75, 25, "OK", kDefaultButton},
    };
}

}  // namespace

// The flags give a title bar, system menu and close button, but no minimize or maximize button.
TAboutBox::TAboutBox(std::string programFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      programFolder_(std::move(programFolder))
{
    platform::FormBuilder form(this, this, kClientSize);
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setModal(true);
    setFont(platform::FormFont("MS Sans Serif", 11));
    setFixedSize(kClientSize);

    // The lookups below find controls by the names in AboutControls, so they only work after Add
    // has created them.
    form.Add(AboutControls());
    ProductName = form.Control<platform::Label>("ProductName");
    Version = form.Control<platform::Label>("Version");
    Credit = form.Control<platform::Label>("Credit");
    Comments = form.Control<platform::Label>("Comments");
    Label1 = form.Control<platform::Label>("Label1");
    form.Control<QLabel>("ProgramIcon")->setPixmap(ProgramIconPicture());
    connect(form.Control<QPushButton>("OKButton"), &QPushButton::clicked, this, &QDialog::accept);
    platform::OnClick(Label1, this, [this] { Label1Click(); });
    // FormCreate comes last because it writes captions through the label pointers set just above.
    platform::Guarded([this] { FormCreate(); });
}

void TAboutBox::FormCreate()
{
    ProductName->setCaption(QStringLiteral("Tolvane"));
    const std::string version = platform::GetFileVersionText(kExecutableName, programFolder_);
    Version->setCaption(QString::fromStdString("January 18, 2019, ver." + version));
    Credit->setCaption(QStringLiteral("Made by Ostrel"));
    Comments->setCaption(QStringLiteral("Tolvane"));
    Label1->setCaption(QString::fromStdString(kLinkText));
}

void TAboutBox::Label1Click()
{
    const QUrl address(QString::fromLatin1(kWebAddress));
    // An empty opener tests false, so the desktop default is used until a non-empty one is set.
    if (Opener())
        Opener()(address);
    else
        QDesktopServices::openUrl(address);  // its result is not examined
}

// Passing an empty function brings back the QDesktopServices default.
void TAboutBox::SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

}  // namespace editor
