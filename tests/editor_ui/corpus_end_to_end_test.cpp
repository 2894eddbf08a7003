// End to end on real game files: the 270 corpus prototypes listed and loaded by mouse clicks in
// the real window, every box checked against the file's own bytes, for both sizes.
#include "tests/editor_ui/form_fixture.h"

#include "editor/core/stat_rules.h"
#include "msgconv/core/conversion.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/list_view.h"
#include "sample/lib/gif_encoder.h"
#include "sample/lib/zip_writer.h"

#include <QComboBox>
#include <QRadioButton>

#include <map>
#include <regex>

using testsupport::FormTest;
using testsupport::ReadFile;

namespace {

int32_t Big(const std::string& bytes, int offset, int width = 4)
{
    uint32_t value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | uint8_t(bytes[size_t(offset + i)]);
    return int32_t(value);
}

std::string Dec(int64_t value)
{
    return std::to_string(int32_t(uint32_t(value)));
}

constexpr const char* kStats[] = {"ST", "PE", "EN", "CH", "INT", "AG", "LU", "HP", "AP", "AC", "Unarmed",
                                  "Melee", "CarryWeight", "Sequence", "HealingRate", "CriticalChance",
                                  "BetterCriticals"};
constexpr const char* kDamage[] = {"normal", "laser", "fire", "plasma", "electrical", "emp", "explode"};

// What every box must show for a prototype, worked out from its bytes alone.
std::map<std::string, std::string> ExpectedBoxes(const std::string& bytes, const std::map<int, std::string>& names,
                                                 bool fallout2)
{
    std::map<std::string, std::string> boxes;
    const int32_t textId = Big(bytes, 4);
    boxes["EditIDNumber"] = Dec(textId / 100);  // corpus text ids are multiples of 100
    boxes["EditCritterName"] = names.count(textId) ? names.at(textId) : "";
    boxes["EditCritterPID"] = Dec(16777216 + Big(bytes, 2, 2));
    boxes["Edit1"] = "crit" + std::to_string(uint8_t(bytes[11])) + ", FID: " + std::to_string(uint8_t(bytes[11]));
    editor::PrimaryTotals totals;
    for (int i = 0; i < 17; ++i) {
        const int32_t base = Big(bytes, 48 + 4 * i), extra = Big(bytes, 188 + 4 * i);
        boxes[std::string("EditBase") + kStats[i]] = Dec(base);
        boxes[std::string("EditExtra") + kStats[i]] = Dec(extra);
        boxes[std::string("Edit") + kStats[i]] = Dec(int64_t(base) + extra);
        if (i < 7)
            totals.values[size_t(i)] = int32_t(uint32_t(int64_t(base) + extra));
    }
    for (int k = 0; k < 7; ++k) {
        for (const auto& [kind, baseAt, extraAt, unit] :
             {std::tuple{"DT", 116, 256, ""}, std::tuple{"DR", 144, 284, " %"}}) {
            const std::string suffix = std::string(kind) + kDamage[k];
            const int32_t base = Big(bytes, baseAt + 4 * k), extra = Big(bytes, extraAt + 4 * k);
            boxes["EditBase" + suffix] = Dec(base);
            boxes["EditExtra" + suffix] = Dec(extra);
            boxes["EditCritter" + suffix] = Dec(int64_t(base) + extra) + unit;
        }
    }
    boxes["EditGender"] = Dec(Big(bytes, 184));
    boxes["EditExtraGender"] = Dec(Big(bytes, 324));
    boxes["EditExpPoints"] = Dec(Big(bytes, 404));
    for (size_t i = 0; i < editor::kSkillCount; ++i) {
        const editor::SkillRule& rule = editor::kSkillRules[i];
        const editor::Row row = editor::RowOf(rule.skill);
        const int32_t extra = Big(bytes, 328 + 4 * int(i));
        const int32_t base = editor::ComputeSkillBase(rule.skill, fallout2, totals);
        boxes[std::string(editor::BoxName(editor::ExtraBox(row)))] = Dec(extra);
        boxes[std::string(editor::BoxName(editor::BaseBox(row)))] = Dec(base);
        boxes[std::string(editor::BoxName(editor::TotalBox(row)))] = Dec(int64_t(base) + extra);
    }
    return boxes;
}

class CorpusTest : public FormTest {
protected:
    void SetUp() override
    {
        corpus = testsupport::CorpusDir();
        if (corpus.empty())
            GTEST_SKIP() << "no corpus beside the project";
        // The description INI by Marlisk's rule; the names as the message file gives them.
        for (const char* game : {"FO1", "FO2"}) {
            testsupport::MakeDirs(dir / game);
            msgconv::ConvertMsgToIni(corpus + "/fo2/pro_crit.msg", dir / (std::string(game) + "/pro_crit.ini"));
        }
        const std::regex line(R"(\{(\d+)\}\{\}\{(.*)\}\r?)");
        std::istringstream msg(ReadFile(corpus + "/fo2/pro_crit.msg"));
        for (std::string text; std::getline(msg, text);) {
            std::smatch match;
            if (std::regex_match(text, match, line))
                names.emplace(std::stoi(match[1]), match[2]);
        }
        // A picture archive of our own: one line and one picture per art index.
        std::string list;
        std::vector<std::pair<std::string, std::string>> entries;
        const std::string gif = sample::EncodeGif(4, 4, {0x000000, 0xFFFFFF}, {std::vector<uint8_t>(16, 1)});
        for (int i = 0; i < 256; ++i) {
            list += "crit" + std::to_string(i) + ".frm\r\n";
            entries.push_back({"crit" + std::to_string(i) + ".frm-2.gif", gif});
        }
        entries.insert(entries.begin(), {"gif_critters.lst", list});
        sample::WriteZip(dir / "frm_critters.zip", entries);

        for (const auto& entry : std::filesystem::directory_iterator(corpus + "/fo2/proto")) {
            const std::string name = entry.path().filename().string();
            const std::string bytes = ReadFile(entry.path().string());
            originals[name] = bytes;
            testsupport::WriteFile(dir / ("FO2/" + name), bytes);
            testsupport::WriteFile(dir / ("FO1/" + name), bytes.substr(0, 412));
        }
    }

    // Checks the rows, clicks every row and compares every box; the files stay as they were.
    void CheckGame(const char* game, size_t size, bool fallout2)
    {
        auto* list = Get<platform::ListView>("ListViewFiles");
        ASSERT_EQ(list->rowCount(), 270);
        for (int i = 0; i < list->rowCount(); ++i) {
            QTreeWidgetItem* row = list->row(i);
            const std::string file = row->text(0).toStdString();
            const int number = std::stoi(file.substr(0, 8));
            ASSERT_TRUE(originals.count(file));
            EXPECT_EQ(row->text(1).toStdString(), names.count(number * 100) ? names[number * 100] : "") << file;
            EXPECT_EQ(row->text(2).toStdString(), std::to_string(16777216 + number)) << file;
        }
        // From the last row up, so that the first click is a change of row.
        for (int i = list->rowCount() - 1; i >= 0; --i) {
            QTreeWidgetItem* row = list->row(i);
            list->scrollToItem(row);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
            const std::string file = row->text(0).toStdString();
            ASSERT_EQ(form->CurrentFile, dir / (std::string(game) + "/" + file));
            const std::string bytes = originals[file].substr(0, size);
            for (const auto& [box, text] : ExpectedBoxes(bytes, names, fallout2))
                ASSERT_EQ(Edit(box)->utf8Text(), text) << file << " " << box;
            ASSERT_EQ(Get<QComboBox>("ComboBoxGender")->currentIndex(), Big(bytes, 184)) << file;
        }
        EXPECT_TRUE(boxes.errors.empty());
        for (const auto& [file, bytes] : originals) {
            const std::string path = dir / (std::string(game) + "/" + file);
            EXPECT_EQ(ReadFile(path), bytes.substr(0, size)) << path;
            EXPECT_TRUE(platform::IsReadOnly(path)) << path;
        }
    }

    std::string corpus;
    std::map<int, std::string> names;
    std::map<std::string, std::string> originals;
};

}  // namespace

TEST_F(CorpusTest, EveryPrototypeListsAndLoadsAsItsBytesSay)
{
    Open();
    CheckGame("FO2", 416, true);
    QRadioButton* fallout1 = Get<platform::RadioGroup>("RadioGroup1")->button(0);
    QTest::mouseClick(fallout1, Qt::LeftButton, {}, QPoint(8, fallout1->height() / 2));
    CheckGame("FO1", 412, false);
}

TEST_F(CorpusTest, SavingAnEditChangesOnlyThatField)
{
    Open();
    auto* list = Get<platform::ListView>("ListViewFiles");
    ASSERT_EQ(list->rowCount(), 270);
    for (int i = 0; i < list->rowCount(); i += 27) {
        QTreeWidgetItem* row = list->row(i);
        list->scrollToItem(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
        const std::string file = row->text(0).toStdString();
        const std::string path = dir / ("FO2/" + file);
        ASSERT_EQ(form->CurrentFile, path);

        // A new extra hit-point value typed as a user does, then F2.
        ClickInto("EditExtraHP");
        QTest::keyClick(testsupport::kFocused, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(testsupport::kFocused, "-300");
        QTest::keyClick(testsupport::kFocused, Qt::Key_F2);

        std::string expected = originals[file];
        expected.replace(216, 4, std::string("\xFF\xFF\xFE\xD4", 4));
        EXPECT_EQ(ReadFile(path), expected) << file;
        EXPECT_TRUE(platform::IsReadOnly(path)) << file;
        EXPECT_EQ(Edit("EditExtraHP")->utf8Text(), "-300");  // reloaded from the file
        EXPECT_TRUE(Get("ListViewFiles")->isEnabled());
    }
    EXPECT_TRUE(boxes.errors.empty());
    EXPECT_TRUE(boxes.messages.empty());
}
