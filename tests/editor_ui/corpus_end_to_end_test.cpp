// End to end on real game files: every corpus prototype listed and loaded by mouse clicks in
// the real window, every box checked against the file's own bytes, for both sizes.
#include "tests/editor_ui/form_fixture.h"

#include "msgconv/core/conversion.h"
#include "platform/files.h"
#include "platform/list_view.h"
#include "sample/lib/gif_encoder.h"
#include "sample/lib/zip_writer.h"
#include "tests/support/big_endian.h"

#include <QComboBox>

#include <map>
#include <regex>

using testsupport::FormTest;
using testsupport::GetBigEndian;
using testsupport::ReadFile;

namespace {

// Plain decimal of the low 32 bits, as a signed value.
std::string Dec(int64_t value) { return std::to_string(int32_t(uint32_t(value))); }

// Seventeen stat names in file order: index i reads its base at 48 + 4 * i and its extra at 188 +
// 4 * i, and names the boxes EditBase<name>, EditExtra<name> and Edit<name>. The first seven are
// the primary stats that feed Totals.
constexpr const char* kStats[] = {"ST",
                                  "PE",
                                  "EN",
                                  "CH",
                                  "INT",
                                  "AG",
                                  "LU",
                                  "HP",
                                  "AP",
                                  "AC",
                                  "Unarmed",
                                  "Melee",
                                  "CarryWeight",
                                  "Sequence",
                                  "HealingRate",
                                  "CriticalChance",
                                  "BetterCriticals"};
// Seven damage kinds: kind k reads its DT and DR values at the table offsets plus 4 * k, so
// DRlaser has its base at 148.
constexpr const char* kDamage[] = {"normal", "laser", "fire", "plasma", "electrical", "emp", "explode"};

// The primary-stat totals that the skill formulas read.
struct Totals {
    // Filled in kStats order from the first seven totals, so LK takes the "LU" total at index 6.
    int64_t ST, PE, EN, CH, INT, AG, LK;
};
using T = const Totals&;

// A 32-bit sum halved, the fraction dropped toward zero.
int64_t Half(int64_t sum) { return int32_t(uint32_t(sum)) / 2; }

// The skills in the window's order, with the base each game's formulas give.
struct SkillFormula {
    const char* name;  // of the boxes EditSkill<name>Base and EditSkill<name>Extra
    // Base formula used when ExpectedBoxes is called with fallout2 false.
    int64_t (*fallout1)(T);
    int64_t (*fallout2)(T);
};
// Order matters: entry i takes its extra from offset 328 + 4 * i, so these 18 entries cover 328 to
// 399. With AG 5, SmallGuns gives 4 * 5 + 5 = 25 under fallout2 and 5 + 35 = 40 under fallout1.
// With ST 5 and AG 5, Unarmed gives Half(10) + 65 = 70.
const SkillFormula kSkills[] = {
    {"SmallGuns", [](T t) { return t.AG + 35; }, [](T t) { return 4 * t.AG + 5; }},
    {"BigGuns", [](T t) { return t.AG + 10; }, [](T t) { return 2 * t.AG; }},
    {"EnergyGuns", [](T t) { return t.AG + 10; }, [](T t) { return 2 * t.AG; }},
    {"Unarmed", [](T t) { return Half(t.ST + t.AG) + 65; }, [](T t) { return 2 * (t.ST + t.AG) + 30; }},
    {"Melee", [](T t) { return Half(t.ST + t.AG) + 55; }, [](T t) { return 2 * (t.ST + t.AG) + 20; }},
    {"Throwing", [](T t) { return t.AG + 40; }, [](T t) { return 4 * t.AG; }},
    {"FirstAid", [](T t) { return Half(t.PE + t.INT) + 30; }, [](T t) { return 2 * (t.PE + t.INT); }},
    {"Doctor", [](T t) { return Half(t.PE + t.INT) + 15; }, [](T t) { return t.PE + t.INT + 5; }},
    {"Sneak", [](T t) { return t.AG + 25; }, [](T t) { return 3 * t.AG + 5; }},
    {"Lockpick", [](T t) { return Half(t.PE + t.AG) + 20; }, [](T t) { return t.PE + t.AG + 10; }},
    {"Steal", [](T t) { return t.AG + 20; }, [](T t) { return 3 * t.AG; }},
    {"Traps", [](T t) { return Half(t.PE + t.AG) + 20; }, [](T t) { return t.PE + t.AG + 10; }},
    {"Science", [](T t) { return 2 * t.INT + 25; }, [](T t) { return 4 * t.INT; }},
    {"Repair", [](T t) { return t.INT + 20; }, [](T t) { return 3 * t.INT; }},
    {"Speech", [](T t) { return 2 * t.CH + 25; }, [](T t) { return 5 * t.CH; }},
    {"Barter", [](T t) { return 2 * t.CH + 20; }, [](T t) { return 4 * t.CH; }},
    {"Gambling", [](T t) { return 3 * t.LK + 20; }, [](T t) { return 5 * t.LK; }},
    {"Outdoorsman", [](T t) { return Half(t.EN + t.INT) + 5; }, [](T t) { return 2 * (t.EN + t.INT); }},
};

// What every box must show for a prototype, worked out from its bytes alone.
std::map<std::string, std::string> ExpectedBoxes(const std::string& bytes, const std::map<int, std::string>& names,
                                                 bool fallout2)
{
    // Box object name to the exact text the box must hold.
    std::map<std::string, std::string> boxes;
    const int32_t textId = GetBigEndian(bytes, 4);
    // The window shows text id 150 as 2, so plain division agrees with it only on multiples of
    // 100.
    boxes["EditIDNumber"] = Dec(textId / 100);  // corpus text ids are multiples of 100
    // Looked up by the full text id, and left empty when the message file has no such line.
    boxes["EditCritterName"] = names.count(textId) ? names.at(textId) : "";
    // The two bytes at offset 2 plus 16777216, so bytes 00 54 give 16777300.
    boxes["EditCritterPID"] = Dec(16777216 + GetBigEndian(bytes, 2, 2));
    // The single byte at offset 11. It matches the crit<n>.frm entries that SetUp puts in the
    // picture archive.
    const std::string art = std::to_string(GetBigEndian(bytes, 11, 1));
    boxes["Edit1"] = "crit" + art + ", FID: " + art;
    int64_t primary[7] = {};
    for (int i = 0; i < 17; ++i) {
        // For HP (i = 7) the base is at 76 and the extra at 216.
        const int32_t base = GetBigEndian(bytes, size_t(48 + 4 * i));
        const int32_t extra = GetBigEndian(bytes, size_t(188 + 4 * i));
        boxes[std::string("EditBase") + kStats[i]] = Dec(base);
        boxes[std::string("EditExtra") + kStats[i]] = Dec(extra);
        // Summed in 64 bits, and Dec wraps the result to 32 bits, so 2147483647 + 1 shows as
        // -2147483648.
        boxes[std::string("Edit") + kStats[i]] = Dec(int64_t(base) + extra);
        // Wrapped the same way, so the skill formulas see the value the total box shows.
        if (i < 7)
            primary[i] = int32_t(uint32_t(int64_t(base) + extra));
    }
    for (int k = 0; k < 7; ++k) {
        // DT reads base 116 and extra 256; DR reads base 144 and extra 284. Only the DR total box
        // carries the " %" unit.
        for (const auto& [kind, baseAt, extraAt, unit] :
             {std::tuple{"DT", 116, 256, ""}, std::tuple{"DR", 144, 284, " %"}}) {
            const std::string suffix = std::string(kind) + kDamage[k];
            const int32_t base = GetBigEndian(bytes, size_t(baseAt + 4 * k));
            const int32_t extra = GetBigEndian(bytes, size_t(extraAt + 4 * k));
            boxes["EditBase" + suffix] = Dec(base);
            boxes["EditExtra" + suffix] = Dec(extra);
            boxes["EditCritter" + suffix] = Dec(int64_t(base) + extra) + unit;
        }
    }
    // Gender at 184, extra gender at 324 and experience at 404. With the skill extras, these are
    // the bytes past 400 that are read, so a 412-byte file is long enough.
    boxes["EditGender"] = Dec(GetBigEndian(bytes, 184));
    boxes["EditExtraGender"] = Dec(GetBigEndian(bytes, 324));
    boxes["EditExpPoints"] = Dec(GetBigEndian(bytes, 404));
    const Totals totals{primary[0], primary[1], primary[2], primary[3], primary[4], primary[5], primary[6]};
    for (size_t i = 0; i < std::size(kSkills); ++i) {
        const SkillFormula& skill = kSkills[i];
        const std::string name = std::string("EditSkill") + skill.name;
        // The skill extra is stored in the file, while the base is never read from the file and
        // comes from the formula.
        const int32_t extra = GetBigEndian(bytes, 328 + 4 * i);
        const int64_t base = fallout2 ? skill.fallout2(totals) : skill.fallout1(totals);
        boxes[name + "Extra"] = Dec(extra);
        boxes[name + "Base"] = Dec(base);
        boxes[i == 0 ? "EditSkillSmallguns" : name] = Dec(base + extra);  // the one total with a small g
    }
    return boxes;
}

// Builds a program folder in dir with FO1 and FO2 subfolders, both filled from the corpus's fo2
// prototypes.
class CorpusTest : public FormTest {
protected:
    void SetUp() override
    {
        corpus = testsupport::CorpusDir();
        // With no corpus, the tests are skipped rather than failed.
        if (corpus.empty())
            GTEST_SKIP() << "no corpus beside the project";
        // The description INI by Marlisk's rule; the names as the message file gives them.
        for (const char* game : {"FO1", "FO2"}) {
            testsupport::MakeDirs(dir / game);
            // Both game folders get their descriptions from the same fo2 message file.
            msgconv::ConvertMsgToIni(corpus + "/fo2/pro_crit.msg", dir / (std::string(game) + "/pro_crit.ini"));
        }
        // Matches whole lines shaped {id}{}{text} with an empty middle field. It allows a trailing
        // carriage return for CRLF files. Lines of any other shape add no name.
        const std::regex line(R"(\{(\d+)\}\{\}\{(.*)\}\r?)");
        std::istringstream msg(ReadFile(corpus + "/fo2/pro_crit.msg"));
        for (std::string text; std::getline(msg, text);) {
            std::smatch match;
            // On a repeated id, emplace keeps the first text.
            if (std::regex_match(text, match, line))
                names.emplace(std::stoi(match[1]), match[2]);
        }
        // A picture archive of our own: one line and one picture per art index.
        std::string list;
        std::vector<std::pair<std::string, std::string>> entries;
        // One 4x4 picture, every pixel colour index 1, shared by all entries.
        const std::string gif = sample::EncodeGif(4, 4, {0x000000, 0xFFFFFF}, {std::vector<uint8_t>(16, 1)});
        // 256 entries, one for each value the one-byte art index at offset 11 can take.
        for (int i = 0; i < 256; ++i) {
            list += "crit" + std::to_string(i) + ".frm\r\n";
            entries.push_back({"crit" + std::to_string(i) + ".frm-2.gif", gif});
        }
        // The list file goes first in the archive, ahead of the pictures.
        entries.insert(entries.begin(), {"gif_critters.lst", list});
        sample::WriteZip(dir / "frm_critters.zip", entries);

        for (const auto& entry : std::filesystem::directory_iterator(corpus + "/fo2/proto")) {
            if (entry.path().extension() != ".pro")
                continue;
            const std::string name = entry.path().filename().string();
            const std::string bytes = ReadFile(entry.path().string());
            // Keyed by the bare file name, which is also the text of each list row's first column.
            originals[name] = bytes;
            testsupport::WriteFile(dir / ("FO2/" + name), bytes);
            // The FO1 copy is cut to its first 412 bytes, and CheckGame compares against the same
            // prefix.
            testsupport::WriteFile(dir / ("FO1/" + name), bytes.substr(0, 412));
        }
        // An empty proto folder fails here instead of letting every check pass with nothing to
        // check.
        ASSERT_FALSE(originals.empty());
    }

    // Checks the rows, clicks every row and compares every box; the files stay as they were.
    void CheckGame(const char* game, size_t size, bool fallout2)
    {
        platform::ListView* list = List();
        // One row per .pro file copied in SetUp.
        ASSERT_EQ(list->rowCount(), int(originals.size()));
        for (int i = 0; i < list->rowCount(); ++i) {
            QTreeWidgetItem* row = list->row(i);
            const std::string file = row->text(0).toStdString();
            // The first eight characters of the name, read as decimal: 00000012.pro gives 12, so
            // the name comes from text id 1200 and the PID column shows 16777228.
            const int number = std::stoi(file.substr(0, 8));
            ASSERT_TRUE(originals.count(file));
            EXPECT_EQ(row->text(1).toStdString(), names.count(number * 100) ? names[number * 100] : "") << file;
            EXPECT_EQ(row->text(2).toStdString(), std::to_string(16777216 + number)) << file;
        }
        // From the last row up, so that the first click is a change of row.
        for (int i = list->rowCount() - 1; i >= 0; --i) {
            ClickRow(i);
            const std::string file = list->row(i)->text(0).toStdString();
            ASSERT_EQ(form->CurrentFile, dir / (std::string(game) + "/" + file));
            // 416 for FO2 and 412 for FO1, matching the copies written in SetUp.
            const std::string bytes = originals[file].substr(0, size);
            // ASSERT stops at the first wrong box, naming the file and the box.
            for (const auto& [box, text] : ExpectedBoxes(bytes, names, fallout2))
                ASSERT_EQ(Edit(box)->utf8Text(), text) << file << " " << box;
            // The gender combo's index must equal the gender value at offset 184.
            ASSERT_EQ(Get<QComboBox>("ComboBoxGender")->currentIndex(), GetBigEndian(bytes, 184)) << file;
        }
        // No error box may have come up across all the loads.
        EXPECT_TRUE(boxes.errors.empty());
        // Loading must leave every file byte for byte as written, and leave it read-only.
        for (const auto& [file, bytes] : originals) {
            const std::string path = dir / (std::string(game) + "/" + file);
            EXPECT_EQ(ReadFile(path), bytes.substr(0, size)) << path;
            EXPECT_TRUE(platform::IsReadOnly(path)) << path;
        }
    }

    std::string corpus;
    // Text id to name, as read from the message file's lines.
    std::map<int, std::string> names;
    // File name to the full corpus bytes. Each game's copy is a prefix of these.
    std::map<std::string, std::string> originals;
};

}  // namespace

TEST_F(CorpusTest, EveryPrototypeListsAndLoadsAsItsBytesSay)
{
    Open();
    // FO2 comes first, with 416-byte files and the fallout2 skill formulas. ChooseGame(0) then
    // moves to the FO1 folder, whose 412-byte copies use the fallout1 formulas.
    CheckGame("FO2", 416, true);
    ChooseGame(0);
    CheckGame("FO1", 412, false);
}

TEST_F(CorpusTest, SavingAnEditChangesOnlyThatField)
{
    Open();
    platform::ListView* list = List();
    ASSERT_EQ(list->rowCount(), int(originals.size()));
    // Steps of 27, so only a sample of the rows is saved.
    for (int i = 0; i < list->rowCount(); i += 27) {
        ClickRow(i);
        const std::string file = list->row(i)->text(0).toStdString();
        const std::string path = dir / ("FO2/" + file);
        ASSERT_EQ(form->CurrentFile, path);

        // A new extra hit-point value typed as a user does, then F2.
        ClickInto("EditExtraHP");
        // Ctrl+A selects the box's text, so the typed digits replace it.
        QTest::keyClick(testsupport::kFocused, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(testsupport::kFocused, "-300");
        // F2 is the menu Save.
        QTest::keyClick(testsupport::kFocused, Qt::Key_F2);

        std::string expected = originals[file];
        // The HP extra sits at 188 + 4 * 7 = 216. -300 as a 32-bit big-endian two's complement
        // value is FF FF FE D4, and no other byte may change.
        expected.replace(216, 4, std::string("\xFF\xFF\xFE\xD4", 4));
        EXPECT_EQ(ReadFile(path), expected) << file;
        EXPECT_TRUE(platform::IsReadOnly(path)) << file;
        EXPECT_EQ(Edit("EditExtraHP")->utf8Text(), "-300");  // reloaded from the file
        // An enabled file list means the window is back in the browsing state.
        EXPECT_TRUE(Get("ListViewFiles")->isEnabled());
    }
    EXPECT_TRUE(boxes.errors.empty());
    EXPECT_TRUE(boxes.messages.empty());
}
