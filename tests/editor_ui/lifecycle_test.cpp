// Start-up, the game choice, shutdown and the About dialog.
#include "tests/editor_ui/form_fixture.h"

#include "editor/ui/about_box.h"
#include "platform/controls.h"
#include "platform/files.h"

#include <QAction>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <sys/stat.h>

using testsupport::FormTest;
using testsupport::kFocused;

// Checks the window right after Open: game item 1 with subfolder /FO2/, no file, row 0, no invalid
// input, saving actions and buttons off, and no message or error box shown.
TEST_F(FormTest, StartUpState)
{
    Open();
    EXPECT_EQ(form->GameSubfolder, "/FO2/");
    // The data folder is the program folder followed by the subfolder, slashes included.
    EXPECT_EQ(form->DataFolder, dir.path() + "/FO2/");
    EXPECT_TRUE(form->IsFallout2);
    EXPECT_FALSE(form->FillingForm);
    EXPECT_EQ(form->CurrentFile, "");
    EXPECT_EQ(form->SelectedRow, 0);
    EXPECT_FALSE(form->InvalidInput);
    EXPECT_EQ(form->ArtIndex, 0);
    EXPECT_EQ(form->PictureDirection, 0);

    EXPECT_FALSE(Get<QAction>("Zapisz1")->isEnabled());
    EXPECT_FALSE(Get<QAction>("KonwertujFO1doFO2412do4161")->isEnabled());
    EXPECT_FALSE(Get("BitBtnSave")->isEnabled());
    EXPECT_FALSE(Get("BitBtnCancel")->isEnabled());
    EXPECT_TRUE(Get("ListViewFiles")->isEnabled());
    EXPECT_TRUE(Get("RadioGroup1")->isEnabled());
    // Panel11 has this fixed background colour at start-up.
    EXPECT_EQ(Get("Panel11")->palette().color(QPalette::Window), QColor(75, 130, 180));
    // boxes records every message and error box; none may have appeared.
    EXPECT_TRUE(boxes.errors.empty());
    EXPECT_TRUE(boxes.messages.empty());
}

// Both the title and the About version depend on finding an executable under exactly the looked-up
// name.
TEST_F(FormTest, CaptionShowsTheVersionOfTheExecutableNamedTolvane)
{
    const struct {
        const char* copiedAs;  // nullptr: no executable in the program folder
        const char* caption;
        const char* versionLabel;
    } cases[] = {
        {"Tolvane", "Tolvane by Ostrel   v. 1.4.6.11", "January 18, 2019, ver.1.4.6.11"},
        {"Tolvane-old", "Tolvane by Ostrel   v. ", "January 18, 2019, ver."},
        {nullptr, "Tolvane by Ostrel   v. ", "January 18, 2019, ver."},
    };
    // Each case gets its own program folder and working directory, so an executable copied in one
    // case can't be found in another.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copiedAs ? c.copiedAs : "(none)");
        testsupport::TempDir folder;
        const testsupport::ScopedCwd cwd(folder.path());  // the second place a bare name is looked for
        if (c.copiedAs)
            std::filesystem::copy_file(BIN_DIR "/Tolvane", folder / c.copiedAs);
        editor::TForm1 window(folder.path());
        EXPECT_EQ(window.windowTitle(), c.caption);
        // substr(23) drops the title's fixed 23-character prefix ending in "v. ". What is left is
        // the version text alone, empty when no file of that name was found.
        EXPECT_EQ(window.GetFileVersionText("Tolvane"), std::string(c.caption).substr(23));
        // The About box shows the same version in its Version label.
        editor::TAboutBox about(folder.path());
        EXPECT_EQ(testsupport::Named<QLabel>(about, "Version")->text(), c.versionLabel);
    }
    EXPECT_TRUE(boxes.errors.empty());
}

// Switches game items 0, 1, 0 and checks the folders and controls after each switch.
TEST_F(FormTest, GameChoiceSwitchesTheDataFolder)
{
    Open();
    auto* games = Get<platform::RadioGroup>("RadioGroup1");
    auto* convert = Get<QAction>("KonwertujFO1doFO2412do4161");
    const struct {
        int item;
        const char* subfolder;
        bool fallout2;
        bool convertEnabled;
    } cases[] = {{0, "/FO1/", false, true}, {1, "/FO2/", true, false}, {0, "/FO1/", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // The switch sets the browsing state's buttons whatever they were.
        Get("BitBtnSave")->setEnabled(true);
        Get("BitBtnCancel")->setEnabled(true);
        Get<QAction>("Zapisz1")->setEnabled(true);
        // Set to 4 to show that a switch leaves the selected row alone.
        form->SelectedRow = 4;
        // A real click, so the switch goes through the group's own handling.
        ChooseGame(c.item);
        EXPECT_EQ(games->itemIndex(), c.item);
        EXPECT_EQ(form->GameSubfolder, c.subfolder);
        EXPECT_EQ(form->DataFolder, dir.path() + c.subfolder);
        EXPECT_EQ(form->IsFallout2, c.fallout2);
        EXPECT_EQ(convert->isEnabled(), c.convertEnabled);
        EXPECT_FALSE(Get("BitBtnSave")->isEnabled());
        EXPECT_FALSE(Get("BitBtnCancel")->isEnabled());
        EXPECT_FALSE(Get<QAction>("Zapisz1")->isEnabled());
        EXPECT_TRUE(Get("ListViewFiles")->isEnabled());
        EXPECT_FALSE(form->FillingForm);
        EXPECT_EQ(form->SelectedRow, 4);  // kept across switches
    }
    // Clicking the game already chosen is no switch.
    Get("BitBtnSave")->setEnabled(true);
    // The last case left item 0 chosen, so this click changes nothing and Save stays enabled.
    ChooseGame(0);
    EXPECT_TRUE(Get("BitBtnSave")->isEnabled());
    EXPECT_TRUE(boxes.errors.empty());
}

// Seeds a temp folder, makes it hard to empty or removes it in some cases, closes the window by
// the close box or by File, Exit, and checks what is left.
TEST_F(FormTest, ClosingEmptiesTheTempFolderAsFarAsItCan)
{
    enum class Close { Box, FileExit };
    enum class Temp { Deletable, WithReadOnlyFile, WithSubfolder, RemovedByHand };
    const struct {
        Close how;
        Temp temp;
        bool folderLeft;
        std::vector<std::string> filesLeft;
    } cases[] = {
        {Close::Box, Temp::Deletable, false, {}},
        {Close::FileExit, Temp::Deletable, false, {}},
        {Close::Box, Temp::WithReadOnlyFile, true, {"locked.gif"}},
        {Close::FileExit, Temp::WithReadOnlyFile, true, {"locked.gif"}},
        {Close::Box, Temp::WithSubfolder, true, {}},
        {Close::Box, Temp::RemovedByHand, false, {}},
        {Close::FileExit, Temp::RemovedByHand, false, {}},
    };
    for (const auto& c : cases) {
        // The trace number is how × 10 + temp, e.g. 12 for File, Exit with a read-only file.
        SCOPED_TRACE(int(c.how) * 10 + int(c.temp));
        testsupport::TempDir folder;
        const std::string temp = folder / "temp";
        testsupport::MakeDirs(temp);
        // Three files to delete. .hidden-not is written and removed at once, so it is absent at
        // closing.
        for (const char* name : {"tmp.txt", "gif_critters.lst", "hmjmpsaa-2.gif", ".hidden-not"})
            testsupport::WriteFile(temp + "/" + name, "x");
        std::filesystem::remove(temp + "/.hidden-not");
        // Mode 0444 makes the file read-only. These cases expect it, and so the folder around it,
        // to survive closing.
        if (c.temp == Temp::WithReadOnlyFile) {
            testsupport::WriteFile(temp + "/locked.gif", "x");
            ::chmod((temp + "/locked.gif").c_str(), 0444);
        }
        // An empty subfolder: the files are expected gone but the folder itself left standing.
        if (c.temp == Temp::WithSubfolder)
            testsupport::MakeDirs(temp + "/inner");

        // Built on the case's own folder, so its start-up works on folder/temp.
        editor::TForm1 window(folder.path());
        window.show();
        // Removed after start-up, so closing finds no folder; still no error box is expected.
        if (c.temp == Temp::RemovedByHand)
            std::filesystem::remove_all(temp);
        if (c.how == Close::Box)
            window.close();
        else
            testsupport::Named<QAction>(window, "Wyj1")->trigger();

        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(platform::DirectoryExists(temp), c.folderLeft);
        // ScanFolder with *.* lists the files still there. Only locked.gif survives, and only in
        // the cases that made it.
        EXPECT_EQ(platform::ScanFolder(temp, "*.*"), c.filesLeft);
    }
    EXPECT_TRUE(boxes.errors.empty());
}

// A link or a file in the temp folder's place is replaced by a real folder at start-up. A link
// planted later is left standing at closing, and the folder it points to is untouched.
TEST_F(FormTest, ATempFolderLinkIsReplacedAtStartUpAndNeverFollowedAtClosing)
{
    enum class Plant { BeforeStartUp, DuringTheRun };
    const struct {
        const char* what;
        Plant when;
        bool link;  // else a file stands in the folder's place
        bool tempLeft;
    } cases[] = {
        {"link to a folder at start-up", Plant::BeforeStartUp, true, false},
        {"file at start-up", Plant::BeforeStartUp, false, false},
        {"link to a folder put there during the run", Plant::DuringTheRun, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir folder;
        testsupport::TempDir outside;  // a RAM disk or /tmp the user linked temp/ to
        testsupport::WriteFile(outside / "notes.txt", "1");
        const std::string temp = folder / "temp";
        // Puts a directory link to outside, or an ordinary file, at the temp path.
        const auto plant = [&] {
            if (c.link)
                std::filesystem::create_directory_symlink(outside.path(), temp);
            else
                testsupport::WriteFile(temp, "x");
        };
        if (c.when == Plant::BeforeStartUp)
            plant();

        editor::TForm1 window(folder.path());
        window.show();
        // symlink_status doesn't follow links, so this holds only when temp is a real folder and
        // not the planted link.
        EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::symlink_status(temp)));
        // Start-up has put tmp.txt into the new folder.
        EXPECT_TRUE(std::filesystem::exists(temp + "/tmp.txt"));
        if (c.when == Plant::DuringTheRun) {
            // The real folder goes first so that the link can take its place.
            std::filesystem::remove_all(temp);
            plant();
        }
        window.close();

        // Closing must not delete or write through the link: outside still holds only notes.txt,
        // with its content unchanged.
        EXPECT_EQ(testsupport::NamesIn(outside.path()), std::set<std::string>{"notes.txt"});
        EXPECT_EQ(testsupport::ReadFile(outside / "notes.txt"), "1");
        // Only the link planted during the run is still there; the start-up cases leave no temp
        // entry at all.
        EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(temp)), c.tempLeft);
    }
    EXPECT_TRUE(boxes.errors.empty());
}

// Opens About twice, first closing with Enter and then with the OK button. It checks each dialog's
// labels, modality and link, and that the second opening replaces the first.
TEST_F(FormTest, AboutIsMadeAnewAtEachOpening)
{
    CopyExecutable("Tolvane");
    Open();
    std::vector<QUrl> opened;
    // Link clicks are recorded here instead of being opened.
    editor::TAboutBox::SetUrlOpener([&](const QUrl& url) { opened.push_back(url); });

    struct Seen {
        QPointer<QDialog> dialog;
        std::map<std::string, QString> labels;
        bool modal = false;
        bool openAfterLink = false;
    };
    std::vector<Seen> seen;
    // trigger() returns only after the modal dialog has closed, so the inspection is queued on a
    // zero timer and runs while the dialog is open. seen is filled by the time trigger() returns.
    const auto inspectAndClose = [&](bool byEnter) {
        QTimer::singleShot(0, [&, byEnter] {
            auto* dialog = qobject_cast<editor::TAboutBox*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            // The modal flag is read now; openAfterLink is set after the link click.
            Seen s{dialog, {}, dialog->isModal()};
            for (const char* name : {"ProductName", "Version", "Credit", "Comments", "Label1"})
                s.labels[name] = testsupport::Named<QLabel>(*dialog, name)->text();
            QTest::mouseClick(testsupport::Named<QLabel>(*dialog, "Label1"), Qt::LeftButton);
            // After the link click the dialog must still be visible and still the active modal
            // widget.
            s.openAfterLink = dialog->isVisible() && QApplication::activeModalWidget() == dialog;
            seen.push_back(s);
            if (byEnter)
                QTest::keyClick(kFocused, Qt::Key_Return);  // OK is the default button
            else
                QTest::mouseClick(testsupport::Named<QPushButton>(*dialog, "OKButton"), Qt::LeftButton);
        });
        Get<QAction>("About1")->trigger();
    };

    inspectAndClose(true);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].dialog.isNull());  // hidden, kept until the next opening
    EXPECT_FALSE(seen[0].dialog->isVisible());
    EXPECT_EQ(seen[0].dialog->result(), QDialog::Accepted);

    inspectAndClose(false);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].dialog.isNull());  // the earlier dialog is gone
    // The window keeps the newest dialog in AboutBox.
    EXPECT_EQ(form->AboutBox.get(), seen[1].dialog.data());

    const std::map<std::string, QString> labels = {
        {"ProductName", "Tolvane"}, {"Version", "January 18, 2019, ver.1.4.6.11"}, {"Credit", "Made by Ostrel"},
        {"Comments", "Tolvane"},    {"Label1", editor::TAboutBox::kLinkText},
    };
    for (const Seen& s : seen) {
        EXPECT_EQ(s.labels, labels);
        EXPECT_TRUE(s.modal);
        EXPECT_TRUE(s.openAfterLink);
    }
    // Each opening clicked the link once, so the opener received the web address twice.
    EXPECT_EQ(opened, std::vector<QUrl>(2, QUrl(editor::TAboutBox::kWebAddress)));
    // Restores the default opener so that later tests open links normally.
    editor::TAboutBox::SetUrlOpener(nullptr);
    EXPECT_TRUE(boxes.errors.empty());
}
