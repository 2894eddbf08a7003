/*
 * Builds the main window from the form1 layout tables, resolves its controls, connects the
 * handlers and then runs FormCreate. The game radio group decides IsFallout2 and GameSubfolder,
 * which together with the program folder give DataFolder. FormCreate and RadioGroup1Click rebuild
 * the file lists and refill the list while a FillingScope is held, so change handlers triggered by
 * the refill return at once. Closing the window clears the temp folder and ends the message loop,
 * and each About opening makes a new modal dialog.
 */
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
#include "platform/events.h"
#include "platform/files.h"
#include "platform/form_builder.h"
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
#include <QToolButton>

namespace editor {

namespace {

// FormCreate appends the executable's version text to this prefix to form the window caption.
constexpr const char* kCaptionPrefix = "Tolvane by Ostrel   v. ";

}  // namespace

// Trailing separators are stripped so that appending "/FO1/" or "/FO2/" yields exactly one
// separator, e.g. "/x/" becomes "/x" and then "/x/FO1/".
TForm1::TForm1(std::string programFolder, QWidget* parent)
    : QMainWindow(parent), programFolder_(platform::WithoutTrailingSeparators(std::move(programFolder)))
{
    auto* client = new QWidget;
    platform::FormBuilder form(this, client, form1::kClientSize);
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    setWindowIcon(ProgramIconPicture());
    client->setFont(platform::FormFont("MS Sans Serif", 11));
    setCentralWidget(client);

    // The main menu goes onto the menu bar, and popup menus get no bar; all menus, controls,
    // columns and tab order must exist before FindControls looks them up by name.
    form.AddMenus(menuBar(), form1::MainMenu());
    form.AddMenus(nullptr, form1::PopupMenus());
    form.Add(form1::Controls());
    form.AddColumns(form1::Columns());
    form.SetTabOrder(form1::TabOrder());
    controls_ = form1::FindControls(form);
    controls_.BitBtnSave->setIcon(SaveGlyphPicture());

    // The client area keeps its designed size; the menu bar lies above it.
    resize(form1::kClientSize.width(), form1::kClientSize.height() + menuBar()->sizeHint().height());
    // screen() can be null, in which case the window is not moved; otherwise its centre is placed
    // on the centre of the available desktop area.
    if (const QScreen* desktop = screen())
        move(desktop->availableGeometry().center() - rect().center());

    ConnectHandlers();
    ConnectEditingHandlers();
    // FormCreate runs only after the handlers are connected, and it holds FillingForm so those
    // handlers return early while it fills the window.
    platform::Guarded([this] { FormCreate(); });
}

TForm1::~TForm1() = default;

void TForm1::ConnectHandlers()
{
    using platform::OnChange;
    using platform::OnClick;
    const form1::Form1Controls& c = controls_;
    OnClick(c.RadioGroup1, this, [this] { RadioGroup1Click(); });
    OnClick(c.Wyj1, this, [this] { Wyj1Click(); });
    OnClick(c.About1, this, [this] { About1Click(); });
    platform::OnSelectItem(c.ListViewFiles, this,
                           [this](QTreeWidgetItem* row, bool selected) { ListViewFilesSelectItem(row, selected); });
    OnClick(c.SpeedButton20, this, [this] { SpeedButton20Click(); });
    OnClick(c.SpeedButton21, this, [this] { SpeedButton21Click(); });
    OnClick(c.SaveImage1, this, [this] { SaveImage1Click(); });
    OnClick(c.BitBtn_Search, this, [this] { BitBtn_SearchClick(); });
    OnClick(c.Edit_Search, this, [this] { Edit_SearchClick(); });
    platform::OnKeyPress(c.Edit_Search, this, [this](int key) { Edit_SearchKeyPress(key); });
    OnClick(c.KonwertujFO1doFO2412do4161, this, [this] { KonwertujFO1doFO2412do4161Click(); });
    OnClick(c.BitBtnSave, this, [this] { BitBtnSaveClick(); });
    // The menu action and the Save button share a single handler.
    OnClick(c.Zapisz1, this, [this] { BitBtnSaveClick(); });
    OnClick(c.BitBtnCancel, this, [this] { BitBtnCancelClick(); });
    OnChange(c.ComboBoxGender, this, [this] { ComboBoxGenderChange(); });
    OnClick(c.Enable1, this, [this] { Enable1Click(); });
    OnClick(c.Disable1, this, [this] { Disable1Click(); });
}

void TForm1::closeEvent(QCloseEvent* event)
{
    platform::Guarded([this] { FormClose(); });
    // The close is always accepted; FormClose has no means of vetoing it.
    event->accept();
}

std::string TForm1::GetFileVersionText(const std::string& fileName) const
{
    return platform::GetFileVersionText(fileName, programFolder_);
}

std::string TForm1::TempFolder() const { return editor::TempFolder(programFolder_); }

void TForm1::ApplyGameChoice()
{
    // Index 0 chooses IsFallout2 false; any other index, including -1 with nothing chosen, makes
    // it true.
    IsFallout2 = controls_.RadioGroup1->itemIndex() != 0;
    GameSubfolder = IsFallout2 ? "/FO2/" : "/FO1/";
    // The conversion action can only be used while IsFallout2 is false.
    controls_.KonwertujFO1doFO2412do4161->setEnabled(!IsFallout2);
}

void TForm1::FormCreate()
{
    const std::string version = GetFileVersionText(kExecutableName);
    setWindowTitle(QString::fromUtf8(kCaptionPrefix) + QString::fromStdString(version));
    // However the start-up ends, the change handlers must not stay silenced.
    const FillingScope filling(FillingForm);
    // Must come before DataFolder is built, since it sets GameSubfolder.
    ApplyGameChoice();
    DataFolder = programFolder_ + GameSubfolder;
    platform::SetBackground(controls_.Panel11, form1::kPictureBackground);
    BuildFileLists();
    // Nothing has been edited at start-up, so the save action begins disabled.
    controls_.Zapisz1->setEnabled(false);
    FillFileList();
}

// The game choice is applied first, then, with handlers silenced, the data folder and lists are
// rebuilt; the window returns to Browsing before the refill reselects SelectedRow and loads it.
void TForm1::RadioGroup1Click()
{
    ApplyGameChoice();
    const FillingScope filling(FillingForm);
    DataFolder = programFolder_ + GameSubfolder;
    BuildFileLists();
    form1::EnterState(controls_, form1::WindowState::Browsing);
    FillFileList();
}

void TForm1::FormClose()
{
    // The temp folder is emptied before the loop is ended, so it also happens when no loop is
    // running.
    ClearTempFolder(TempFolder());
    // Ends the message loop. Without one (a test driving the window) there is nothing to end,
    // and an exit then would end the next loop at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

void TForm1::ClearTempFolder(const std::string& folder)
{
    // Only the program's own folder is emptied: a link standing in its place is not followed.
    if (!platform::IsRealDirectory(folder))
        return;
    // The scan skips names starting with "." as hidden; the pictures extracted under such names
    // are the program's own and go too.
    std::vector<std::string> names = platform::ScanFolder(folder, "*.*");
    const std::vector<std::string> extracted = platform::TakeExtractedDotNames(folder);
    names.insert(names.end(), extracted.begin(), extracted.end());
    for (const std::string& name : names)
        platform::DeleteFile(platform::JoinPath(folder, name));  // a file that cannot go stays
    platform::RemoveDirectory(folder);  // fails while anything is left; closing goes on regardless
}

// close() goes through closeEvent, so leaving through the menu also clears the temp folder.
void TForm1::Wyj1Click() { close(); }

// Any earlier dialog is closed and destroyed first; exec blocks until the new one closes, and it
// then stays in AboutBox until the next opening or the window's destruction.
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
