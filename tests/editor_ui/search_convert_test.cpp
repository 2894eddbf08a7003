// List search and the Fallout 1 to Fallout 2 conversion, in the real window.
#include "tests/editor_ui/form_fixture.h"

#include "editor/core/convert_fo1.h"
#include "platform/files.h"
#include "platform/list_view.h"
#include "sample/lib/critters.h"
#include "sample/lib/gif_encoder.h"
#include "sample/lib/zip_writer.h"
#include "tests/support/big_endian.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>

#include <cstdio>

using testsupport::FormTest;
using testsupport::kFocused;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

constexpr int kRows = 80;
constexpr uint32_t kHit = 0xA6FFD2;
constexpr uint32_t kMiss = 0xA7A7FE;
constexpr uint32_t kWhite = 0xFFFFFF;

// Rows 0 .. 79 hold 00000001.pro .. 00000080.pro; rows 3 and 7 are the ghouls, row 30 the
// deathclaw, the rest "Critter n".
std::string CritterName(int row)
{
    if (row == 3)
        return "Ghoul Guard";
    if (row == 7)
        return "big GHOUL";
    if (row == 30)
        return "Deathclaw";
    return "Critter " + std::to_string(row);
}

class SearchTest : public FormTest {
protected:
    void SetUp() override
    {
        const std::string gif = sample::EncodeGif(8, 6, {0x000000, 0xFF0000}, {std::vector<uint8_t>(48, 1)});
        sample::WriteZip(dir / "frm_critters.zip", {{"gif_critters.lst", "first.frm\r\n"}, {"reservAA.gif", gif}});
        testsupport::MakeDirs(dir / "FO2");
        std::string ini = "[Description]\r\n";
        for (int row = 0; row < kRows; ++row) {
            const int number = row + 1;
            ini += std::to_string(number * 100) + "=" + CritterName(row) + "\r\n";
            std::string proto(416, '\0');
            testsupport::PutBigEndian(proto, 4, number * 100);  // TextId
            WriteFile(dir / ("FO2/" + sample::ProFileName(number)), proto);
        }
        WriteFile(dir / "FO2/pro_crit.ini", ini);
    }

    platform::EditBox* Box() { return Edit("Edit_Search"); }
    int SelectedIndex() { return List()->selectedRow() ? List()->indexOf(List()->selectedRow()) : -1; }

    // Types the text into the emptied search box as a keyboard would.
    void Type(const QString& text)
    {
        Box()->setText({});
        ClickInto("Edit_Search");
        QTest::keyClicks(kFocused, text);
    }
    void ClickSearch() { QTest::mouseClick(Get("BitBtn_Search"), Qt::LeftButton); }
    void PressEnter() { QTest::keyClick(kFocused, Qt::Key_Return); }
};

}  // namespace

TEST_F(SearchTest, RepeatedSearchesStepThroughTheMatchesAndWrap)
{
    Open();
    ASSERT_EQ(List()->rowCount(), kRows);
    ASSERT_EQ(SelectedIndex(), 0);
    Type("ghoul");
    const struct {
        int row;  // -1: a miss
        uint32_t color;
    } steps[] = {{3, kHit}, {7, kHit}, {-1, kMiss}, {3, kHit}};
    for (const auto& step : steps) {
        ClickSearch();
        EXPECT_EQ(SelectedIndex(), step.row);
        EXPECT_EQ(Box()->color(), step.color);
        EXPECT_EQ(FocusName(), "BitBtn_Search");
        if (step.row >= 0) {
            EXPECT_EQ(form->CurrentFile, dir / ("FO2/" + sample::ProFileName(step.row + 1)));
            EXPECT_EQ(Edit("EditCritterName")->utf8Text(), CritterName(step.row));
        } else {
            EXPECT_EQ(form->CurrentFile, "");
            EXPECT_EQ(form->SelectedRow, 7);
            EXPECT_EQ(Edit("EditCritterName")->utf8Text(), CritterName(7));  // still shown
        }
    }
    EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(SearchTest, EnterSearchesFileNamesAndTheChosenColumn)
{
    Open();
    const struct {
        const char* text;
        bool byPid;
        int row;  // -1: nothing selected afterwards
        uint32_t color;
    } cases[] = {
        {"GhOUL", false, 3, kHit},                                 // case is ignored on both sides
        {"0008.PRO", false, 7, kHit},                              // the file name, in either mode
        {"0008.PRO", true, 7, kHit},  {"7220", true, 3, kHit},     // PID 16777220 is row 3's
        {"7220", false, -1, kMiss},   {"ghoul", true, -1, kMiss},  // with PIDs on, the critter name is not searched
        {" g", false, 3, kHit},                                    // a blank counts: "Ghoul Guard"
        {"  ", false, -1, kMiss},                                  // two blanks are searched, not trimmed away
        {"g", false, 0, kMiss},                                    // too short: the selection stays
        {"", false, 0, kMiss},        {"1677", true, 1, kHit},     // every PID matches: the start row itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        List()->selectRow(0);
        Get<QCheckBox>("CheckBox1")->setChecked(c.byPid);
        Type(QString::fromUtf8(c.text));
        EXPECT_EQ(Box()->color(), kWhite);  // the click into the box
        PressEnter();
        EXPECT_EQ(SelectedIndex(), c.row);
        EXPECT_EQ(Box()->color(), c.color);
        EXPECT_EQ(FocusName(), "BitBtn_Search");
        EXPECT_EQ(form->CurrentFile, c.row >= 0 ? dir / ("FO2/" + sample::ProFileName(c.row + 1)) : "");
    }
    EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(SearchTest, AHitScrollsIntoViewAndTheLastRowSearchesFromTheTop)
{
    Open();
    Type("deathclaw");
    ClickSearch();
    ASSERT_EQ(SelectedIndex(), 30);
    // About 100 pixels below the top of the client area, the column header included.
    const QRect cell = List()->visualItemRect(List()->row(30));
    EXPECT_NEAR(cell.top() + List()->header()->height(), 100, cell.height());

    // From the last row the search covers the whole list.
    List()->selectRow(kRows - 1);
    ClickSearch();
    EXPECT_EQ(SelectedIndex(), 30);
    // Only the selected row matches: that search misses, the next one finds it from the top.
    ClickSearch();
    EXPECT_EQ(SelectedIndex(), -1);
    ClickSearch();
    EXPECT_EQ(SelectedIndex(), 30);
}

TEST_F(SearchTest, AHitWhileTheListIsLockedFailsToFocusIt)
{
    Open();
    List()->setEnabled(false);  // as in the modified state
    Type("ghoul");
    PressEnter();  // the error ends the search, and the Enter handler's own focus step too
    EXPECT_EQ(boxes.errors, std::vector<std::string>{"Cannot focus a disabled or invisible window."});
    EXPECT_EQ(SelectedIndex(), -1);
    EXPECT_EQ(form->CurrentFile, "");
    EXPECT_EQ(Box()->color(), kWhite);
    EXPECT_EQ(Edit("EditCritterName")->utf8Text(), CritterName(0));

    boxes.Clear();
    Type("no such critter");
    ClickSearch();
    EXPECT_TRUE(boxes.errors.empty());
    EXPECT_EQ(Box()->color(), kMiss);
    EXPECT_EQ(FocusName(), "BitBtn_Search");
}

TEST_F(SearchTest, ToolsMenuConvertsTheFallout1Folder)
{
    testsupport::MakeDirs(dir / "FO1");
    WriteFile(dir / "FO1/pro_crit.ini", "[Description]\r\n100=Old one\r\n");
    const std::string fo1(412, '\x5A');
    WriteFile(dir / "FO1/00000001.pro", fo1);
    testsupport::TempDir cwd;
    const testsupport::ScopedCwd inCwd(cwd.path());
    Open();
    auto* convert = Get<QAction>("KonwertujFO1doFO2412do4161");
    EXPECT_FALSE(convert->isEnabled());  // Fallout 2 is chosen

    ChooseGame(0);
    ASSERT_TRUE(convert->isEnabled());
    boxes.Clear();
    convert->trigger();
    EXPECT_EQ(boxes.messages, (std::vector<std::string>{editor::kConvertStartMessage, editor::kConvertDoneMessage}));
    EXPECT_TRUE(boxes.errors.empty());
    EXPECT_EQ(ReadFile(dir / "FO1/converted/00000001.pro"), fo1 + std::string(4, '\0'));
    EXPECT_FALSE(platform::FileExists(cwd / editor::kConvertScratchFile));
    EXPECT_EQ(List()->rowCount(), 1);  // the list is not refilled, and the copies are not listed
}
