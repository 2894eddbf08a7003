// Editing in the real window: totals, the cascade, red fields and the two states, Cancel, the
// base-box menu, Save and the steppers.
#include "tests/editor_ui/form_fixture.h"

#include "editor/core/save_critter.h"
#include "editor/ui/form1_controls.h"
#include "editor/ui/form1_layout.h"
#include "platform/files.h"
#include "platform/list_view.h"
#include "tests/support/big_endian.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>

using editor::form1::WindowState;
using testsupport::FormTest;
using testsupport::kFocused;
using testsupport::PutBigEndian;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

// Colour of a box holding a valid value.
constexpr uint32_t kCream = editor::form1::clCream;
// Colour of a box whose text failed to convert on key-up or on leaving it.
constexpr uint32_t kRed = editor::form1::clRed;

// A 416-byte prototype: every primary base 5, text id 150, base hit points 1, a gender of 7
// (no item selected), and recognisable bytes in every range a save must not touch.
std::string Critter()
{
    // 416 bytes, the FO2 prototype size.
    std::string bytes(416, '\0');
    // Markers around the PID bytes (2 and 3), the text id (4 to 7) and the art index (11).
    for (int offset : {0, 1, 8, 9, 10})
        bytes[size_t(offset)] = char(0x5A);
    // Each byte in these ranges depends on its position (0x30 + i % 64), so an overwritten or
    // shifted byte shows up: 12..47, 172..183, 312..323, 400..403 and 408..415.
    for (auto [from, to] : {std::pair{12, 48}, {172, 184}, {312, 324}, {400, 404}, {408, 416}})
        for (int i = from; i < to; ++i)
            bytes[size_t(i)] = char(0x30 + i % 64);
    // 150 is not a multiple of 100, so the window shows it as 2 and a save writes 200 back.
    PutBigEndian(bytes, 4, 150);
    // Offsets 48 to 72 are the seven primary bases.
    for (int offset = 48; offset <= 72; offset += 4)
        PutBigEndian(bytes, offset, 5);
    // Base HP, at 48 + 4 * 7.
    PutBigEndian(bytes, 76, 1);
    // Gender 7 names no combo item, so the combo index is -1 after loading.
    PutBigEndian(bytes, 184, 7);
    PutBigEndian(bytes, 324, 0x11223344);
    bytes[11] = 0;  // art index
    return bytes;
}

class EditingTest : public FormTest {
protected:
    // SetUp ends with Open, so every test starts with the single file loaded and the window in the
    // browsing state.
    void SetUp() override
    {
        WriteOnePictureArchive();
        testsupport::MakeDirs(dir / "FO2");
        WriteFile(dir / "FO2/pro_crit.ini", "[Description]\r\n150=Alpha\r\n");
        WriteFile(File(), Critter());
        Open();
        ASSERT_EQ(form->CurrentFile, File());
    }

    std::string File() const { return dir / "FO2/00000001.pro"; }
    std::string Text(const char* box) { return Edit(box)->utf8Text(); }
    uint32_t Color(const char* box) { return Edit(box)->color(); }
    // Menu items such as Zapisz1 are actions, not widgets, so they are looked up first.
    bool Enabled(const std::string& name)
    {
        if (auto* action = Find<QAction>(name))
            return action->isEnabled();
        return Get(name)->isEnabled();
    }

    // Replaces the box's text by typing, as a user does.
    void Type(const char* box, const char* text)
    {
        ClickInto(box);
        QTest::keyClick(kFocused, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(kFocused, Qt::Key_Delete);
        QTest::keyClicks(kFocused, text);
    }

    void Click(const char* button) { QTest::mouseClick(Get<QPushButton>(button), Qt::LeftButton); }

    // Every control of the state's row in the window-state table has the state's setting.
    bool InState(WindowState state)
    {
        // kWindowStates holds one row per WindowState, indexed by its numeric value.
        for (const editor::form1::StateSetting& setting : editor::form1::kWindowStates[size_t(state)])
            if (Enabled(std::string(NameOf(setting.control))) != setting.enabled)
                return false;
        return true;
    }
    bool Browsing() { return InState(WindowState::Browsing); }
    bool Modified() { return InState(WindowState::Modified); }
    bool SteppersEnabled(bool enabled)
    {
        // The fourteen stepper buttons: BitBtn2 and BitBtn5 to BitBtn17.
        for (int n : {2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17})
            if (Enabled(("BitBtn" + std::to_string(n)).c_str()) != enabled)
                return false;
        return true;
    }
};

// The settings of each window state, in the order the handlers make them.
TEST(WindowStates, EachStateSetsTheFiveControlsInItsOrder)
{
    using Settings = std::vector<std::pair<std::string, bool>>;
    // Order counts: the table row must list the same five controls in exactly this order.
    const std::pair<WindowState, Settings> expected[] = {
        {WindowState::Browsing,
         {{"ListViewFiles", true},
          {"BitBtnSave", false},
          {"BitBtnCancel", false},
          {"Zapisz1", false},
          {"RadioGroup1", true}}},
        {WindowState::Modified,
         {{"ListViewFiles", false},
          {"RadioGroup1", false},
          {"BitBtnSave", true},
          {"Zapisz1", true},
          {"BitBtnCancel", true}}},
        {WindowState::Invalid,
         {{"ListViewFiles", false},
          {"RadioGroup1", false},
          {"BitBtnSave", false},
          {"Zapisz1", false},
          {"BitBtnCancel", true}}},
    };
    for (const auto& [state, settings] : expected) {
        Settings table;
        for (const editor::form1::StateSetting& setting : editor::form1::kWindowStates[size_t(state)])
            table.emplace_back(NameOf(setting.control), setting.enabled);
        EXPECT_EQ(table, settings) << int(state);
    }
}

TEST_F(EditingTest, TypedExtraTextUpdatesTheTotal)
{
    // Base hit points 1.
    const std::pair<const char*, const char*> cases[] = {
        {"+5", "6"},
        {" 7", "8"},
        {"7 ", "8"},
        {"-", "8"},
        {"-2", "-1"},
        {"$A", "11"},
        {"x1F", "32"},
        {"0x1F", "32"},
        {"-$A", "-9"},
        {"010", "11"},
        {"2147483647", "-2147483648"},
        {"2147483648", "214748365"},
        {"$FFFFFFFF", "0"},
    };
    // Typed key by key, so the total follows each keystroke. Text that fails to convert leaves the
    // last total: "-" keeps 8 from " 7", and "2147483648" keeps 214748365 from its prefix
    // "214748364". Other cases show the rules: "$A", "x1F" and "0x1F" are hex, "010" is decimal
    // ten, and "$FFFFFFFF" is -1.
    for (const auto& [typed, total] : cases) {
        Type("EditExtraHP", typed);
        EXPECT_EQ(Text("EditHP"), total) << typed;
        EXPECT_EQ(Text("EditExtraHP"), typed);  // the box keeps what was typed
    }
    // An emptied box leaves the total as it was.
    ClickInto("EditExtraHP");
    QTest::keyClick(kFocused, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(kFocused, Qt::Key_Delete);
    EXPECT_EQ(Text("EditHP"), "0");
    // Damage triplets carry no rule.
    Type("EditExtraDTfire", "9");
    EXPECT_EQ(Text("EditCritterDTfire"), "0");
    EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(EditingTest, PrimaryTotalRecomputesItsDependentsWithTheirFloors)
{
    // ST 5 + extra -2 = 3: melee base raw -2, floored to 1.
    QSignalSpy melee(Edit("EditBaseMelee"), &QLineEdit::textChanged);
    Type("EditExtraST", "-2");
    EXPECT_EQ(Text("EditST"), "3");
    ASSERT_GE(melee.size(), 2);
    EXPECT_EQ(melee.at(melee.size() - 2).at(0).toString().toStdString(), "-2");
    EXPECT_EQ(Text("EditBaseMelee"), "1");
    EXPECT_EQ(Text("EditMelee"), "1");
    // With ST 3, the carry weight base is 100. Unarmed is 2 * (3 + 5) + 30 = 46.
    EXPECT_EQ(Text("EditBaseCarryWeight"), "100");
    EXPECT_EQ(Text("EditSkillUnarmedBase"), "46");  // FO2: 2 * (ST + AG) + 30
    EXPECT_EQ(Text("EditSkillUnarmed"), "46");

    // Hit points: the EN change floors them, the ST change does not.
    Type("EditExtraEN", "-15");  // EN -10
    EXPECT_EQ(Text("EditBaseHP"), "0");
    // ST 1 gives a raw base HP of -4. Since only an EN change applies the floor, -4 stays.
    Type("EditExtraST", "-4");  // ST 1: raw -4
    EXPECT_EQ(Text("EditBaseHP"), "-4");
    EXPECT_EQ(Text("EditHP"), "-4");
    // EN -9 gives a raw -2, and this EN change floors it to 0.
    Type("EditExtraEN", "-14");  // EN -9: raw -2
    EXPECT_EQ(Text("EditBaseHP"), "0");
    EXPECT_TRUE(boxes.errors.empty());

    // A red extra box fails its own triplet only; the cascade goes on.
    Edit("EditExtraHP")->setUtf8Text("abc");  // pasted, no key-up
    Type("EditExtraST", "5");
    // The HP triplet reports the conversion error once. The carry weight and melee updates still
    // follow ST 10.
    EXPECT_EQ(boxes.errors, std::vector<std::string>{"'abc' is not a valid integer value."});
    EXPECT_EQ(Text("EditCarryWeight"), "275");
    EXPECT_EQ(Text("EditBaseMelee"), "5");
}

TEST_F(EditingTest, TabValidatesAndRedFieldsLockSaveUntilMended)
{
    // Tabbing through integers changes nothing.
    ClickInto("EditExtraDTnormal");
    // Moving focus across valid integer boxes must leave the state and colours as they were.
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(kFocused, Qt::Key_Tab);
    EXPECT_TRUE(Browsing());
    EXPECT_EQ(Color("EditExtraST"), kCream);

    // Tabbing into an empty box turns it red.
    Edit("EditExpPoints")->setUtf8Text("");
    ClickInto("EditExtraBetterCriticals");
    QTest::keyClick(kFocused, Qt::Key_Tab);
    EXPECT_EQ(FocusName(), "EditExpPoints");
    EXPECT_EQ(Color("EditExpPoints"), kRed);
    EXPECT_TRUE(form->InvalidInput);
    EXPECT_FALSE(Enabled("BitBtnSave"));
    EXPECT_FALSE(Enabled("Zapisz1"));
    EXPECT_TRUE(Enabled("BitBtnCancel"));
    EXPECT_FALSE(Enabled("ListViewFiles"));
    EXPECT_TRUE(InState(WindowState::Invalid));
    EXPECT_TRUE(SteppersEnabled(false));

    // A second red field; mending one enables Save, which still refuses.
    Type("EditExtraAC", "1a");
    EXPECT_EQ(Color("EditExtraAC"), kRed);
    QTest::keyClick(kFocused, Qt::Key_Backspace);
    EXPECT_EQ(Color("EditExtraAC"), kCream);
    EXPECT_TRUE(Modified());
    EXPECT_TRUE(SteppersEnabled(true));
    EXPECT_TRUE(form->InvalidInput);
    const std::string before = ReadFile(File());
    Click("BitBtnSave");
    EXPECT_EQ(boxes.messages, std::vector<std::string>{"Check red fields!"});
    EXPECT_EQ(ReadFile(File()), before);
    EXPECT_TRUE(Modified());

    // Mending the last red field clears InvalidInput, and this Save writes without a second
    // message.
    Type("EditExpPoints", "3");
    EXPECT_FALSE(form->InvalidInput);
    Click("BitBtnSave");
    EXPECT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(Browsing());
    EXPECT_EQ(Text("EditExpPoints"), "3");
}

TEST_F(EditingTest, NoIntegerTurnsSaveOffWithoutAMessageAndTheListWaitsForCancel)
{
    // A second file for the list, which only shows up after Cancel reloads the folder.
    WriteFile(dir / "FO2/00000002.pro", Critter());
    ClickInto("EditExtraAG");
    // Home alone enters the modified state, which enables Cancel.
    QTest::keyClick(kFocused, Qt::Key_Home);
    Click("BitBtnCancel");  // the reload lists the second file
    ASSERT_EQ(List()->rowCount(), 2);
    const std::string before = ReadFile(File());
    // Empty text, a lone minus, trailing letters and a value one past the 32-bit maximum.
    for (const char* typed : {"", "-", "12x", "2147483648"}) {
        SCOPED_TRACE(typed);
        Type("EditExpPoints", typed);
        EXPECT_EQ(Color("EditExpPoints"), kRed);
        EXPECT_TRUE(InState(WindowState::Invalid));
        // In the invalid state, F2 and a click on another row do nothing: no save, no file switch
        // and no message.
        QTest::keyClick(kFocused, Qt::Key_F2);
        ClickRow(1);
        EXPECT_EQ(form->CurrentFile, File());
        EXPECT_EQ(ReadFile(File()), before);
        EXPECT_TRUE(boxes.messages.empty());
        EXPECT_TRUE(boxes.errors.empty());
        // Cancel is the only way out, reloading the file and returning to the browsing state.
        Click("BitBtnCancel");
        EXPECT_TRUE(Browsing());
    }
}

TEST_F(EditingTest, KeysThatChangeNothingStillEnterTheModifiedState)
{
    // Even keys that change no text move the window into the modified state.
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Home, Qt::Key_Shift, Qt::Key_Control}) {
        ClickInto("EditExtraAG");
        QTest::keyClick(kFocused, key);
        EXPECT_TRUE(Modified()) << key;
        Click("BitBtnCancel");
        ASSERT_TRUE(Browsing());
    }
}

TEST_F(EditingTest, CancelPaintsEveryBoxCreamAndReloads)
{
    // ST steps from 5 to 6. The carry weight bases shown in these tests (100 at ST 3, 175 at 6,
    // 250 at 9, 275 at 10) fit 25 * ST + 25.
    Click("BitBtn2");  // ST 6
    EXPECT_EQ(Text("EditBaseCarryWeight"), "175");
    Type("EditExtraAC", "q");
    // Painted red directly, with no failed conversion behind it, yet Cancel must still repaint it.
    Edit("EditCritterName")->setColor(kRed);
    Edit("Edit_Search")->setColor(kRed);
    ASSERT_TRUE(form->InvalidInput);

    // Cancel repaints every EditBox cream, clears InvalidInput, puts focus on the list and reloads
    // the file's own values.
    Click("BitBtnCancel");
    for (platform::EditBox* box : form->findChildren<platform::EditBox*>())
        EXPECT_EQ(box->color(), kCream) << box->objectName().toStdString();
    EXPECT_FALSE(form->InvalidInput);
    EXPECT_TRUE(SteppersEnabled(true));
    EXPECT_TRUE(Browsing());
    EXPECT_EQ(FocusName(), "ListViewFiles");
    EXPECT_EQ(Text("EditBaseST"), "5");
    EXPECT_EQ(Text("EditExtraAC"), "0");
    EXPECT_EQ(Text("EditBaseCarryWeight"), "0");  // the file's value, not the rule's
}

TEST_F(EditingTest, GenderPickEntersTheModifiedStateEvenWithARedField)
{
    // "q" turns the box red and disables Save.
    Type("EditExtraAC", "q");
    ASSERT_FALSE(Enabled("BitBtnSave"));
    auto* gender = Get<QComboBox>("ComboBoxGender");
    gender->setFocus();
    // Down arrow picks a gender, which enters the modified state even with a red field.
    QTest::keyClick(kFocused, Qt::Key_Down);
    EXPECT_TRUE(Modified());
    EXPECT_EQ(Color("EditExtraAC"), kRed);
    Click("BitBtnSave");
    // Save is enabled again but refuses while the field stays red.
    EXPECT_EQ(boxes.messages, std::vector<std::string>{"Check red fields!"});
}

TEST_F(EditingTest, SaveWritesTheShownValuesAndReloads)
{
    // Text id 150 is shown as 2, and gender 7 selects no item.
    EXPECT_EQ(Text("EditIDNumber"), "2");
    EXPECT_EQ(Get<QComboBox>("ComboBoxGender")->currentIndex(), -1);
    const std::string before = ReadFile(File());
    Type("EditCritterPID", "16777300");  // 16777216 + 84
    Type("EditExtraHP", "-300");
    QTest::keyClick(kFocused, Qt::Key_F2);  // the menu Save

    const std::string after = ReadFile(File());
    ASSERT_EQ(after.size(), 416u);
    // The PID box keeps only the low two bytes: 16777300 - 16777216 = 84 = 0x54.
    EXPECT_EQ(after.substr(2, 2), std::string("\x00\x54", 2));
    EXPECT_EQ(after.substr(4, 4), std::string("\x00\x00\x00\xC8", 4));  // text id 150 shown as 2
    EXPECT_EQ(after.substr(216, 4), std::string("\xFF\xFF\xFE\xD4", 4));
    // With no gender item selected, -1 is saved.
    EXPECT_EQ(after.substr(184, 4), std::string("\xFF\xFF\xFF\xFF", 4));  // no gender selected
    // Marks the bytes of every field in kSaveOrder. Every other byte must match the file as
    // loaded.
    std::vector<bool> saved(416, false);
    for (const editor::Field id : editor::kSaveOrder)
        for (int i = 0; i < editor::ProtoFieldOf(id).width; ++i)
            saved[size_t(editor::ProtoFieldOf(id).offset + i)] = true;
    for (size_t i = 0; i < 416; ++i) {
        if (!saved[i]) {
            EXPECT_EQ(after[i], before[i]) << "byte " << i;
        }
    }
    EXPECT_TRUE(platform::IsReadOnly(File()));
    EXPECT_TRUE(Browsing());
    EXPECT_EQ(FocusName(), "ListViewFiles");
    // After the reload, the first row is selected.
    EXPECT_EQ(Get<platform::ListView>("ListViewFiles")->selectedRow(),
              Get<platform::ListView>("ListViewFiles")->row(0));
    EXPECT_EQ(Text("EditCritterPID"), "16777300");
    // Base HP 1 plus extra -300.
    EXPECT_EQ(Text("EditHP"), "-299");
    EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(EditingTest, APastedNonIntegerMakesSaveFailAndLeavesTheFile)
{
    // Made read-only first, so the check below shows that a failed save also leaves the file's
    // mode as it was.
    platform::SetFileAttr(File(), platform::kAttrReadOnly);
    const std::string before = ReadFile(File());
    const int mode = testsupport::FileMode(File());
    // No key-up, so the box is not red. BitBtn2 enters the modified state, and Save then meets
    // "zz" and reports the conversion error.
    Edit("EditExtraAC")->setUtf8Text("zz");  // no key-up: not red
    Click("BitBtn2");
    Click("BitBtnSave");
    EXPECT_EQ(boxes.errors, std::vector<std::string>{"'zz' is not a valid integer value."});
    EXPECT_EQ(ReadFile(File()), before);
    EXPECT_EQ(testsupport::FileMode(File()), mode);
    EXPECT_TRUE(Modified());
}

TEST_F(EditingTest, SaveIntoAFileCutOrGrownSinceTheLoadWritesNothing)
{
    Type("EditExtraHP", "-300");
    ASSERT_TRUE(Modified());
    // Empty, short, 408, 411, 417 and 500 bytes. Each size shown is refused with the read error,
    // leaving the file and the modified state as they were.
    for (const size_t size : {0, 100, 408, 412 - 1, 417, 500}) {
        SCOPED_TRACE(size);
        std::string changed = Critter();
        changed.resize(size, 'g');
        WriteFile(File(), changed);
        boxes.Clear();
        Click("BitBtnSave");
        EXPECT_EQ(boxes.errors, std::vector<std::string>{"Read beyond end of file."});
        EXPECT_EQ(ReadFile(File()), changed);
        EXPECT_TRUE(Modified());
    }
    // Once the file is whole again, the same Save writes it.
    WriteFile(File(), Critter());
    boxes.Clear();
    Click("BitBtnSave");
    EXPECT_TRUE(boxes.errors.empty());
    EXPECT_EQ(ReadFile(File()).substr(216, 4), "\xFF\xFF\xFE\xD4");
    EXPECT_TRUE(Browsing());
}

TEST_F(EditingTest, SaveAfterAnotherWindowOnTheFolderClosedReportsSuccess)
{
    {
        // A second run on the same program folder removes the shared temp folder on closing.
        editor::TForm1 other(dir.path());
        other.show();
        other.close();
    }
    ASSERT_FALSE(std::filesystem::exists(dir / "temp"));
    // A new name for text id 100 shows in row 0 only if the save rebuilds the name cache from this
    // file.
    WriteFile(dir / "FO2/pro_crit.ini", "[Description]\r\n100=First\r\n150=Alpha\r\n");
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Type("EditExtraHP", "-300");
    Click("BitBtnSave");
    EXPECT_TRUE(boxes.errors.empty());
    EXPECT_EQ(ReadFile(File()).substr(216, 4), "\xFF\xFF\xFE\xD4");
    EXPECT_TRUE(Browsing());
    EXPECT_EQ(Text("EditHP"), "-299");                                              // reloaded from the file
    EXPECT_EQ(Get<platform::ListView>("ListViewFiles")->row(0)->text(1), "First");  // the cache made again
    // The save recreated the temp folder's name cache.
    EXPECT_TRUE(platform::FileExists(dir / "temp/tmp.txt"));
}

TEST_F(EditingTest, EditBaseValuesMenuEnablesTheBaseBoxes)
{
    auto* enable = Get<QAction>("Enable1");
    auto* disable = Get<QAction>("Disable1");
    EXPECT_FALSE(Get("EditBaseDTnormal")->isEnabled());
    enable->trigger();
    // Triggering Enable1 twice leaves the check marks as one trigger does.
    enable->trigger();  // repeating keeps the same settings
    EXPECT_TRUE(enable->isChecked());
    EXPECT_FALSE(disable->isChecked());
    for (const char* box : {"EditSkillSmallGunsBase", "EditBaseDRexplode", "EditBaseHP", "EditBaseLU"})
        EXPECT_TRUE(Get(box)->isEnabled()) << box;
    // The HP base box is enabled but stays read-only.
    EXPECT_TRUE(Edit("EditBaseHP")->isReadOnly());

    // A typed base DT is no edit of its own, but the next Save writes it.
    Type("EditBaseDTnormal", "12");
    EXPECT_TRUE(Browsing());
    EXPECT_EQ(Text("EditCritterDTnormal"), "0");
    Type("EditExtraAC", "1");
    Click("BitBtnSave");
    EXPECT_EQ(ReadFile(File()).substr(116, 4), std::string("\x00\x00\x00\x0C", 4));
    EXPECT_TRUE(Get("EditBaseDTnormal")->isEnabled());  // survives the save and reload

    // Disable1 swaps the check marks and disables the base boxes again.
    disable->trigger();
    EXPECT_FALSE(enable->isChecked());
    EXPECT_TRUE(disable->isChecked());
    EXPECT_FALSE(Get("EditBaseDTnormal")->isEnabled());
}

TEST_F(EditingTest, SteppersClampTheBaseAndRecompute)
{
    struct Case {
        const char* base;
        const char* button;
        const char* result;
    };
    // BitBtn2 steps ST up and BitBtn5 steps it down, and the result is clamped to 1..10: 15 gives
    // 10 either way, and 0 or -3 give 1. Stepping up from the 32-bit maximum gives 1, and stepping
    // down from the minimum gives 10.
    const Case cases[] = {
        {"10", "BitBtn2", "10"}, {"1", "BitBtn5", "1"},          {"15", "BitBtn2", "10"},
        {"15", "BitBtn5", "10"}, {"-3", "BitBtn5", "1"},         {"0", "BitBtn2", "1"},
        {"0", "BitBtn5", "1"},   {"2147483647", "BitBtn2", "1"}, {"-2147483648", "BitBtn5", "10"},
        {"5", "BitBtn2", "6"},
    };
    for (const Case& c : cases) {
        Edit("EditBaseST")->setUtf8Text(c.base);
        // An extra of 3, so each total is the result plus 3.
        Edit("EditExtraST")->setUtf8Text("3");
        Click(c.button);
        EXPECT_EQ(Text("EditBaseST"), c.result) << c.base << " " << c.button;
        EXPECT_EQ(Text("EditST"), std::to_string(std::stoi(c.result) + 3));
        EXPECT_TRUE(Modified());
    }
    // The last case leaves ST 6 + 3 = 9.
    EXPECT_EQ(Text("EditBaseCarryWeight"), "250");  // ST 9

    // FO2: PE 5 to 6 with AG 5 gives lockpick and traps bases of 21.
    Click("BitBtn6");
    EXPECT_EQ(Text("EditSkillLockpickBase"), "21");
    EXPECT_EQ(Text("EditSkillTrapsBase"), "21");
    EXPECT_TRUE(boxes.errors.empty());

    // The stepper of a red box: the base steps, the total stays, the conversion error shows.
    Type("EditExtraLU", "k");
    Type("EditExtraAC", "2");  // a valid key-up elsewhere enables the steppers again
    ASSERT_TRUE(SteppersEnabled(true));
    // The LU stepper moves the base from 5 to 6. The total keeps 5 because "k" does not convert,
    // and the conversion error is shown.
    Click("BitBtn16");
    EXPECT_EQ(Text("EditBaseLU"), "6");
    EXPECT_EQ(Text("EditLU"), "5");
    EXPECT_EQ(boxes.errors, std::vector<std::string>{"'k' is not a valid integer value."});
}

}  // namespace
