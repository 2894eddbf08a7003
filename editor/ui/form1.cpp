#include "editor/ui/form1.h"

#include "editor/core/critter_form.h"
#include "editor/core/listing.h"
#include "editor/ui/about_box.h"
#include "editor/ui/form1_layout.h"
#include "editor/ui/pictures.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/edit_box.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/list_view.h"
#include "platform/unzip.h"
#include "platform/version_info.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QThread>

namespace editor {

namespace {

constexpr const char* kCaptionPrefix = "Tolvane by Ostrel   v. ";

// The handlers bound to the form's events.
std::vector<Binding> Form1Bindings()
{
    return {
        {"Form1", Event::Create, &TForm1::FormCreate},
        {"Form1", Event::Close, &TForm1::FormClose},
        {"RadioGroup1", Event::Click, &TForm1::RadioGroup1Click},
        {"Wyj1", Event::Click, &TForm1::Wyj1Click},
        {"About1", Event::Click, &TForm1::About1Click},
        {"ListViewFiles", Event::SelectItem, &TForm1::ListViewFilesSelectItem},
        {"SpeedButton20", Event::Click, &TForm1::SpeedButton20Click},
        {"SpeedButton21", Event::Click, &TForm1::SpeedButton21Click},
        {"SaveImage1", Event::Click, &TForm1::SaveImage1Click},
        {"BitBtn_Search", Event::Click, &TForm1::BitBtn_SearchClick},
        {"Edit_Search", Event::Click, &TForm1::Edit_SearchClick},
        {"Edit_Search", Event::KeyPress, &TForm1::Edit_SearchKeyPress},
        {"KonwertujFO1doFO2412do4161", Event::Click, &TForm1::KonwertujFO1doFO2412do4161Click},
        {"BitBtnSave", Event::Click, &TForm1::BitBtnSaveClick},
        {"Zapisz1", Event::Click, &TForm1::BitBtnSaveClick},
        {"BitBtnCancel", Event::Click, &TForm1::BitBtnCancelClick},
        {"ComboBoxGender", Event::Change, &TForm1::ComboBoxGenderChange},
        {"Enable1", Event::Click, &TForm1::Enable1Click},
        {"Disable1", Event::Click, &TForm1::Disable1Click},
    };
}

std::string WithoutTrailingSeparator(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

}  // namespace

TForm1::TForm1(std::string programFolder, QWidget* parent)
    : QMainWindow(parent),
      programFolder_(WithoutTrailingSeparator(std::move(programFolder))),
      client_(new QWidget),
      builder_(this, client_, form1::kClientSize)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    setWindowIcon(ProgramIconPicture());
    client_->setFont(platform::FormFont("MS Sans Serif", 11));
    setCentralWidget(client_);

    builder_.Register("Form1", this);
    builder_.AddMenus(menuBar(), form1::MainMenu());
    builder_.AddMenus(nullptr, form1::PopupMenus());
    builder_.Add(form1::Controls());
    builder_.AddColumns(form1::Columns());
    builder_.SetTabOrder(form1::TabOrder());
    Control<QPushButton>("BitBtnSave")->setIcon(SaveGlyphPicture());

    // The client area keeps its designed size; the menu bar lies above it.
    resize(form1::kClientSize.width(), form1::kClientSize.height() + menuBar()->sizeHint().height());
    if (const QScreen* desktop = screen())
        move(desktop->availableGeometry().center() - rect().center());

    for (const Binding& binding : Form1Bindings())
        Bind(binding);
    for (const Binding& binding : EditingBindings())
        Bind(binding);
    for (NotifyHandler handler : createHandlers_)
        Dispatch(handler);
}

TForm1::~TForm1() = default;

platform::EditBox* TForm1::Edit(std::string_view name) const
{
    return Control<platform::EditBox>(name);
}

void TForm1::Bind(const Binding& binding)
{
    QObject* control = builder_.Get(binding.control);
    const NotifyHandler* notify = std::get_if<NotifyHandler>(&binding.handler);
    const KeyHandler* key = std::get_if<KeyHandler>(&binding.handler);
    const SelectHandler* select = std::get_if<SelectHandler>(&binding.handler);
    const BoxHandler* boxHandler = std::get_if<BoxHandler>(&binding.handler);
    const SenderHandler* sender = std::get_if<SenderHandler>(&binding.handler);
    auto* box = qobject_cast<platform::EditBox*>(control);
    const auto run = [this, notify] {
        return [this, handler = *notify] { Dispatch(handler); };
    };
    const auto runKey = [this, box, key] {
        return [this, box, handler = *key](int code) { platform::Guarded([&] { (this->*handler)(box, code); }); };
    };

    switch (binding.event) {
    case Event::Create:
    case Event::Close:
        if (notify && control == this) {
            (binding.event == Event::Create ? createHandlers_ : closeHandlers_).push_back(*notify);
            return;
        }
        break;
    case Event::Click:
        if (auto* button = qobject_cast<QAbstractButton*>(control); sender && button) {
            connect(button, &QAbstractButton::clicked, this, [this, button, handler = *sender] {
                platform::Guarded([&] { (this->*handler)(button); });
            });
            return;
        }
        if (!notify)
            break;
        if (auto* action = qobject_cast<QAction*>(control)) {
            connect(action, &QAction::triggered, this, run());
            return;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            connect(button, &QAbstractButton::clicked, this, run());
            return;
        }
        if (auto* group = qobject_cast<platform::RadioGroup*>(control)) {
            connect(group, &platform::RadioGroup::click, this, run());
            return;
        }
        if (auto* label = qobject_cast<platform::Label*>(control)) {
            connect(label, &platform::Label::click, this, run());
            return;
        }
        if (box) {
            connect(box, &platform::EditBox::click, this, run());
            return;
        }
        break;
    case Event::Change:
        if (boxHandler && box) {
            connect(box, &QLineEdit::textChanged, this, [this, box, handler = *boxHandler] {
                platform::Guarded([&] { (this->*handler)(box); });
            });
            return;
        }
        if (notify && box) {
            connect(box, &QLineEdit::textChanged, this, run());
            return;
        }
        if (auto* combo = qobject_cast<platform::ComboBox*>(control); notify && combo) {
            connect(combo, &platform::ComboBox::change, this, run());
            return;
        }
        break;
    case Event::KeyUp:
    case Event::KeyPress:
        if (key && box) {
            if (binding.event == Event::KeyUp)
                connect(box, &platform::EditBox::keyUp, this, runKey());
            else
                connect(box, &platform::EditBox::keyPress, this, runKey());
            return;
        }
        break;
    case Event::SelectItem:
        if (auto* list = qobject_cast<platform::ListView*>(control); select && list) {
            connect(list, &platform::ListView::selectItem, this, [this, handler = *select](QTreeWidgetItem* row, bool on) {
                platform::Guarded([&] { (this->*handler)(row, on); });
            });
            return;
        }
        break;
    }
    throw platform::Error("The handler bound to " + binding.control + " does not fit its event");
}

void TForm1::Dispatch(NotifyHandler handler)
{
    platform::Guarded([&] { (this->*handler)(); });
}

void TForm1::closeEvent(QCloseEvent* event)
{
    for (NotifyHandler handler : closeHandlers_)
        Dispatch(handler);
    event->accept();
}

std::string TForm1::GetFileVersionText(const std::string& fileName) const
{
    return platform::GetFileVersionText(fileName, programFolder_);
}

std::string TForm1::TempFolder() const
{
    return editor::TempFolder(programFolder_);
}

void TForm1::ApplyGameChoice()
{
    IsFallout2 = Control<platform::RadioGroup>("RadioGroup1")->ItemIndex() != 0;
    GameSubfolder = IsFallout2 ? "/FO2/" : "/FO1/";
    Control<QAction>("KonwertujFO1doFO2412do4161")->setEnabled(!IsFallout2);
}

void TForm1::FormCreate()
{
    const std::string version = GetFileVersionText(kExecutableName);
    setWindowTitle(QString::fromUtf8(kCaptionPrefix) + QString::fromStdString(version));
    // However the start-up ends, the change handlers must not stay silenced.
    const FillingScope filling(FillingForm);
    ApplyGameChoice();
    DataFolder = programFolder_ + GameSubfolder;
    platform::SetBackground(Control<QWidget>("Panel11"), form1::kPictureBackground);
    BuildFileLists();
    Control<QAction>("Zapisz1")->setEnabled(false);
    FillFileList();
}

void TForm1::RadioGroup1Click()
{
    ApplyGameChoice();
    const FillingScope filling(FillingForm);
    DataFolder = programFolder_ + GameSubfolder;
    BuildFileLists();
    Control<QWidget>("BitBtnSave")->setEnabled(false);
    Control<QWidget>("BitBtnCancel")->setEnabled(false);
    Control<QAction>("Zapisz1")->setEnabled(false);
    Control<QWidget>("ListViewFiles")->setEnabled(true);
    FillFileList();
}

void TForm1::FormClose()
{
    ClearTempFolder(TempFolder());
    // Ends the message loop. Without one (a test driving the window) there is nothing to end,
    // and an exit then would end the next loop at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

void TForm1::ClearTempFolder(const std::string& folder)
{
    // The scan skips names starting with "." as hidden; the pictures extracted under such names
    // are the program's own and go too.
    std::vector<std::string> names = platform::ScanFolder(folder, "*.*");
    const std::vector<std::string> extracted = platform::TakeExtractedDotNames(folder);
    names.insert(names.end(), extracted.begin(), extracted.end());
    for (const std::string& name : names)
        platform::DeleteFile(platform::JoinPath(folder, name));  // a file that cannot go stays
    platform::RemoveDirectory(folder);  // fails while anything is left; closing goes on regardless
}

void TForm1::Wyj1Click()
{
    close();
}

void TForm1::About1Click()
{
    if (AboutBox) {
        AboutBox->close();
        AboutBox.reset();
    }
    AboutBox = std::make_unique<TAboutBox>(programFolder_);
    AboutBox->exec();
}

}  // namespace editor
