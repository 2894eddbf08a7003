// The file list, loading the selected prototype and the picture viewer, in the real window.
#include "tests/editor_ui/form_fixture.h"

#include "editor/core/ini_reader.h"
#include "editor/core/prototype_file.h"
#include "platform/files.h"
#include "platform/list_view.h"
#include "platform/picture_box.h"
#include "platform/unzip.h"
#include "sample/lib/gif_encoder.h"
#include "sample/lib/zip_writer.h"
#include "tests/support/big_endian.h"
#include "tests/support/peak_memory.h"
#include "tests/support/scoped_environment.h"

#include <QComboBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::FormTest;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

// An 8 by 6 picture whose 48 pixels all use palette index `colour`, so each colour gives different
// bytes and a test can tell which picture is shown by comparing bytes; Gif(0) is the placeholder
// entry.
std::string Gif(uint8_t colour)
{
    return sample::EncodeGif(8, 6, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF}, {std::vector<uint8_t>(48, colour)});
}

// A prototype whose fields are set from (offset, value) pairs, the rest zero.
std::string Proto(size_t size, std::initializer_list<std::pair<int, int32_t>> fields)
{
    std::string bytes(size, '\0');
    // Each value goes in as four big-endian bytes at its offset, so a pair overwrites the three
    // bytes after its offset too.
    for (const auto& [offset, value] : fields)
        testsupport::PutBigEndian(bytes, size_t(offset), value);
    return bytes;
}

// Builds a program folder with a picture archive and a Fallout 2 and a Fallout 1 prototype folder,
// fresh for each test; some tests call SetUp again to rebuild it after changing it.
class ListingTest : public FormTest {
protected:
    void SetUp() override
    {
        // Line n of gif_critters.lst names art index n, so index 0 is "first" and 1 is "second";
        // pictures are named "<art>-<facing>.gif", with first drawn at facings 2 and 3 and second
        // only at 2.
        sample::WriteZip(dir / "frm_critters.zip", {{"gif_critters.lst", "first.frm\r\nsecond.frm\r\n"},
                                                    {"first.frm-2.gif", Gif(1)},
                                                    {"first.frm-3.gif", Gif(2)},
                                                    {"second.frm-2.gif", Gif(3)},
                                                    {"reservAA.gif", Gif(0)}});
        testsupport::MakeDirs(dir / "FO2");
        testsupport::MakeDirs(dir / "FO1");
        WriteFile(dir / "FO2/pro_crit.ini", "[Description]\r\n100=Alpha\r\n200=Beta\r\n300=Gamma\r\n");
        WriteFile(dir / "FO1/pro_crit.ini", "[Description]\r\n100=Old one\r\n");
        // TextId 100 + n - 1; art index 0 for the first, 1 for the others (offset 8 holds bytes 8..11).
        WriteFile(dir / "FO2/00000001.pro", Proto(416, {{4, 100}, {48, 5}, {188, 2}, {8, 0}}));
        WriteFile(dir / "FO2/00000002.pro", Proto(416, {{4, 200}, {48, 7}, {8, 1}, {184, 1}}));
        // The wrong size: the listing shows this file, but loading it is refused.
        WriteFile(dir / "FO2/00000003.pro", Proto(300, {}));
        // TextId 400 has no line in the ini, so its name column stays empty.
        WriteFile(dir / "FO2/00000004.pro", Proto(416, {{4, 400}, {8, 1}}));
        WriteFile(dir / "FO1/00000001.pro", Proto(412, {{4, 100}, {48, 9}}));
        // A hidden file and a folder with a prototype's name, both of which the listing must skip.
        WriteFile(dir / "FO2/.00000009.pro", Proto(416, {}));
        testsupport::MakeDirs(dir / "FO2/00000008.pro");
    }

    // The UTF-8 text of the edit box with that object name.
    std::string Text(const char* box) { return Edit(box)->utf8Text(); }
};

}  // namespace

TEST_F(ListingTest, ListsTheFolderAndLoadsTheFirstRow)
{
    Open();
    platform::ListView* list = List();
    ASSERT_EQ(list->rowCount(), 4);  // no hidden file, no folder
    // The name column does not come from the file's bytes: the all-zero 00000003.pro still lists
    // Gamma, the ini's 300; likewise the third column follows the file number, 16777219 for the
    // third file.
    const char* rows[][3] = {{"00000001.pro", "Alpha", "16777217"},
                             {"00000002.pro", "Beta", "16777218"},
                             {"00000003.pro", "Gamma", "16777219"},
                             {"00000004.pro", "", "16777220"}};
    for (int i = 0; i < 4; ++i)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(list->row(i)->text(column).toStdString(), rows[i][column]) << i << "," << column;

    EXPECT_EQ(list->selectedRow(), list->row(0));
    EXPECT_EQ(form->CurrentFile, dir / "FO2/00000001.pro");
    EXPECT_EQ(Text("EditCritterName"), "Alpha");
    EXPECT_EQ(Text("EditIDNumber"), "1");
    EXPECT_EQ(Text("EditST"), "7");
    EXPECT_EQ(Text("Edit1"), "first, FID: 0");
    // A load starts the picture at facing 2, the facing that first.frm-2.gif draws.
    EXPECT_EQ(form->PictureDirection, 2);
    EXPECT_TRUE(Get<platform::PictureBox>("Image1")->hasPicture());
    // A loaded prototype is left read-only while the window only browses it.
    EXPECT_TRUE(platform::IsReadOnly(form->CurrentFile));
    EXPECT_FALSE(form->FillingForm);
    EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(ListingTest, AHugeNameIsCutToItsBoundAndTheWindowStaysUpOnLittleMemory)
{
    {
        std::ofstream ini(dir / "FO2/pro_crit.ini", std::ios::binary);
        ini << "[Description]\r\n100=" << std::string(64 << 20, 'B') << "\r\n200=Beta\r\n";
    }
    // Peak memory is measured around the start-up only, which reads the 64 MiB value while filling
    // the list and loading the first row.
    const auto growth = testsupport::PeakMemoryGrowth([&] { Open(); });
    if (!growth)
        GTEST_SKIP() << "the kernel reports no peak memory";
    // Growth below the value's own size shows the reader never held the whole value at once.
    EXPECT_LT(*growth, 64 << 20);  // less than the value itself
    const std::string kept(editor::kMaxIniValueSize, 'B');
    EXPECT_EQ(List()->row(0)->text(1).toStdString(), kept);
    EXPECT_EQ(List()->row(1)->text(1).toStdString(), "Beta");
    EXPECT_EQ(Text("EditCritterName"), kept);
    // Moving away and back reloads row 0, and the name is cut to the same bound again.
    ClickRow(1);
    EXPECT_EQ(Text("EditCritterName"), "Beta");
    ClickRow(0);
    EXPECT_EQ(Text("EditCritterName"), kept);
    EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(ListingTest, ANameCutAtItsBoundShowsAsTheUtf8ItIs)
{
    // 65,536 bytes of UTF-8: the cut falls inside the last character, which goes whole.
    std::string kept;
    // 32767 two-byte characters make 65,534 bytes; adding the final two-byte character gives
    // 65,536, and the expected text leaves that character out entirely instead of keeping half of
    // it.
    for (int i = 0; i < 32767; ++i)
        kept += "\u042F";
    WriteFile(dir / "FO2/pro_crit.ini", "[Description]\r\n100=" + kept + "\u0416\r\n200=Beta\r\n");
    Open();
    // EXPECT_TRUE with == rather than EXPECT_EQ, so a failure does not print two 64 KiB strings.
    EXPECT_TRUE(List()->row(0)->text(1).toStdString() == kept);
    EXPECT_TRUE(Text("EditCritterName") == kept);
    EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(ListingTest, SelectingRowsLoadsThemAndRefusesOtherSizes)
{
    Open();
    ClickRow(1);
    EXPECT_EQ(form->CurrentFile, dir / "FO2/00000002.pro");
    EXPECT_EQ(form->SelectedRow, 1);
    EXPECT_EQ(Text("EditCritterName"), "Beta");
    EXPECT_EQ(Text("EditBaseST"), "7");
    EXPECT_EQ(Get<QComboBox>("ComboBoxGender")->currentText().toStdString(), "Female");
    // Only an edit would enable saving; choosing a row does not.
    EXPECT_FALSE(Get("BitBtnSave")->isEnabled());  // a load stays in the browsing state

    // The 300-byte file is refused: the window keeps the previous prototype.
    ClickRow(2);
    // The refused row stays selected, but no file is current, so later file steps have nothing to
    // act on.
    EXPECT_EQ(form->CurrentFile, "");
    EXPECT_EQ(form->SelectedRow, 2);
    EXPECT_EQ(Text("EditCritterName"), "Beta");
    EXPECT_TRUE(platform::IsReadOnly(dir / "FO2/00000003.pro"));

    // A file that vanished after the listing: the load's error, and no current file.
    ::chmod((dir / "FO2/00000004.pro").c_str(), 0644);
    std::filesystem::remove(dir / "FO2/00000004.pro");
    ClickRow(3);
    EXPECT_EQ(boxes.errors, std::vector<std::string>{"File not found."});
    EXPECT_EQ(form->CurrentFile, "");
    EXPECT_FALSE(form->FillingForm);
}

TEST_F(ListingTest, GameSwitchKeepsTheRowPosition)
{
    Open();
    ClickRow(1);
    ChooseGame(0);
    // The Fallout 1 list has one row: nothing is selected and the old file stays current.
    EXPECT_EQ(List()->rowCount(), 1);
    EXPECT_EQ(List()->selectedRow(), nullptr);
    EXPECT_EQ(form->CurrentFile, dir / "FO2/00000002.pro");
    EXPECT_TRUE(platform::IsReadOnly(form->CurrentFile));

    ClickRow(0);
    EXPECT_EQ(Text("EditCritterName"), "Old one");
    EXPECT_EQ(Text("EditST"), "9");
    EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(ListingTest, StartUpFailuresShowTheErrorAndTheWindowOpens)
{
    const struct {
        const char* file;
        const char* error;
    } cases[] = {{"FO2/pro_crit.ini", "File not found."}, {"FO2/abc.pro", "'abc.pro' is not a valid integer value."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The first case removes the ini; the second keeps a header-only ini and adds a .pro file
        // whose name is no number.
        if (std::string(c.file) == "FO2/pro_crit.ini")
            std::filesystem::remove(dir / c.file);
        else
            WriteFile(dir / c.file, "");
        Open();
        EXPECT_EQ(boxes.errors, std::vector<std::string>{c.error});
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(List()->rowCount(), 0);
        // The failure ends start-up early, and the step that would disable this menu item never
        // runs.
        EXPECT_TRUE(Get<QAction>("Zapisz1")->isEnabled());  // the step after the failure did not run
        EXPECT_FALSE(form->FillingForm);
        // Closes the window and writes a header-only ini, so the next case only sees its own
        // fault.
        form.reset();
        boxes.Clear();
        WriteFile(dir / "FO2/pro_crit.ini", "[Description]\r\n");
    }
}

TEST_F(ListingTest, FacingButtonsTurnThePicture)
{
    Open();
    auto* image = Get<platform::PictureBox>("Image1");
    // SpeedButton21 raises the facing by one and SpeedButton20 lowers it.
    QTest::mouseClick(Get("SpeedButton21"), Qt::LeftButton);
    EXPECT_EQ(form->PictureDirection, 3);
    EXPECT_EQ(image->pictureBytes().toStdString(), Gif(2));
    // No first.frm-4.gif exists, so the placeholder reservAA.gif is shown.
    QTest::mouseClick(Get("SpeedButton21"), Qt::LeftButton);  // facing 4 is missing: placeholder
    EXPECT_EQ(form->PictureDirection, 4);
    EXPECT_EQ(image->pictureBytes().toStdString(), Gif(0));
    QTest::mouseClick(Get("SpeedButton20"), Qt::LeftButton);
    QTest::mouseClick(Get("SpeedButton20"), Qt::LeftButton);
    EXPECT_EQ(form->PictureDirection, 2);
    EXPECT_EQ(image->pictureBytes().toStdString(), Gif(1));
    EXPECT_TRUE(platform::IsReadOnly(form->CurrentFile));

    // No current file: the empty path's error, and nothing changes.
    List()->deselectAll();
    EXPECT_EQ(form->CurrentFile, "");
    QTest::mouseClick(Get("SpeedButton21"), Qt::LeftButton);
    EXPECT_EQ(boxes.errors, std::vector<std::string>{"I/O error 6."});
    EXPECT_EQ(form->PictureDirection, 2);
}

TEST_F(ListingTest, SaveImageWritesTheShownGif)
{
    std::filesystem::remove(dir / "frm_critters.zip");
    Open();  // no archive: the first load stops at its picture
    EXPECT_EQ(boxes.errors, std::vector<std::string>{"File not found."});
    // The stub returns the next answer on each call; the second save writing saved.bmp shows that
    // the first call also asked for a file.
    std::vector<std::string> answers = {dir / "none.gif", dir / "saved.bmp"};
    form->SetSavePictureDialog([&]() -> std::optional<std::string> {
        const std::string next = answers.front();
        answers.erase(answers.begin());
        return next;
    });
    // Called directly, since the test cannot assume the menu item is enabled while no picture is
    // shown.
    form->SaveImage1Click();
    EXPECT_FALSE(platform::FileExists(dir / "none.gif"));  // no picture shown yet

    // A one-line list: art index 1 has no name, and first now draws in colour 3.
    sample::WriteZip(dir / "frm_critters.zip", {{"gif_critters.lst", "first.frm\r\n"}, {"first.frm-2.gif", Gif(3)}});
    ClickRow(1);  // art index 1 has no line in this list
    ClickRow(0);
    Get<QAction>("SaveImage1")->trigger();
    // The shown GIF's bytes are written as they are, whatever the chosen extension.
    EXPECT_EQ(ReadFile(dir / "saved.bmp"), Gif(3));
}

TEST_F(ListingTest, SaveImageDialogStoresNothingButThePickedFile)
{
    testsupport::TempDir home;
    // HOME and the XDG config folder point into an empty temporary folder, and the other XDG
    // folders are unset, so any file the dialog writes about itself lands there.
    const testsupport::ScopedEnvironment environment{{"HOME", home.path()},
                                                     {"XDG_CONFIG_HOME", home / "config"},
                                                     {"XDG_DATA_HOME", std::nullopt},
                                                     {"XDG_CACHE_HOME", std::nullopt},
                                                     {"XDG_STATE_HOME", std::nullopt}};
    Open();
    // Runs once the modal dialog's loop has started, picks the file and accepts as the Save button
    // would.
    QTimer::singleShot(0, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(window); dialog && dialog->isVisible()) {
                dialog->selectFile(QString::fromStdString(dir / "picked.gif"));
                static_cast<QDialog*>(dialog)->accept();  // the dialog's own accept, as its Save button
            }
        }
    });
    Get<QAction>("SaveImage1")->trigger();
    EXPECT_EQ(ReadFile(dir / "picked.gif"), Gif(1));
    // The dialog kept no settings or history in the home folder.
    EXPECT_EQ(testsupport::NamesIn(home.path()), std::set<std::string>{});
    EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(ListingTest, ClosingDeletesTheExtractedPicturesWhateverTheirNameButNotFilesHiddenBefore)
{
    // An art name beginning with a dot makes the extracted pictures hidden files.
    sample::WriteZip(dir / "frm_critters.zip",
                     {{"gif_critters.lst", ".dot\r\n"}, {".dot-2.gif", Gif(1)}, {".dot-3.gif", Gif(2)}});
    testsupport::MakeDirs(dir / "temp");
    WriteFile(dir / "temp/.hidden", "left by someone else");
    Open();
    auto* image = Get<platform::PictureBox>("Image1");
    EXPECT_EQ(image->pictureBytes().toStdString(), Gif(1));
    QTest::mouseClick(Get("SpeedButton21"), Qt::LeftButton);
    EXPECT_EQ(image->pictureBytes().toStdString(), Gif(2));
    form->close();
    // Only the file that was there before the window opened survives the close.
    EXPECT_EQ(testsupport::NamesIn(dir / "temp"), std::set<std::string>{".hidden"});
    EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(ListingTest, AHostilePictureShowsItsErrorAndThePreviousPictureStays)
{
    const std::string picture = dir / "temp/second.frm-2.gif";
    const std::string archive = dir / "frm_critters.zip";
    // kMaxEntrySize + 1 zero bytes compress to a small archive, so only the entry's unpacked size
    // goes over the limit.
    const std::string huge(platform::kMaxEntrySize + 1, '\0');  // a small archive
    const struct {
        const char* what;
        std::function<void()> plant;  // after the start-up
        std::string error;
    } cases[] = {
        {"a FIFO in the temp folder", [&] { ASSERT_EQ(::mkfifo(picture.c_str(), 0666), 0); },
         "Cannot open file \"" + picture + "\". File access denied."},
        {"a link to a device in the temp folder", [&] { ASSERT_EQ(::symlink("/dev/null", picture.c_str()), 0); },
         "Cannot open file \"" + picture + "\". File access denied."},
        {"an entry beyond the size limit",
         [&] {
             sample::WriteZip(archive,
                              {{"gif_critters.lst", "first.frm\r\nsecond.frm\r\n"}, {"second.frm-2.gif", huge}});
         },
         "Cannot extract \"second.frm-2.gif\" from \"" + archive + "\": Entry larger than 64 MiB."},
        {"a picture beyond the size limit",
         [&] {
             sample::WriteZip(archive, {{"gif_critters.lst", "first.frm\r\nsecond.frm\r\n"},
                                        {"second.frm-2.gif", testsupport::GifFrameAt(16, 16, 0, 1024)}});
         },
         "Cannot read the picture \"" + picture + "\": Picture larger than 1024 x 1024 pixels."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        auto* image = Get<platform::PictureBox>("Image1");
        // Each case starts from first.frm's picture at facing 2.
        ASSERT_EQ(image->pictureBytes().toStdString(), Gif(1));
        // The FIFO and the link take the path that row 1's picture is extracted to.
        c.plant();
        {
            // Opens the FIFO's other end, so a blocking open in the load returns instead of
            // hanging the test.
            const testsupport::FifoWriter writer(picture);  // should the open wait, it goes on
            ClickRow(1);
        }
        EXPECT_EQ(boxes.errors, std::vector<std::string>{c.error});
        // The picture, the art caption and the facing all keep the first critter's values.
        EXPECT_EQ(image->pictureBytes().toStdString(), Gif(1));
        EXPECT_EQ(Text("Edit1"), "first, FID: 0");
        EXPECT_EQ(form->PictureDirection, 2);
        form.reset();
        boxes.Clear();
        // Clears temp and rebuilds the folder and archive for the next case.
        std::filesystem::remove_all(dir / "temp");
        SetUp();
    }
}
