// Name tables in a single-byte code page, shown and searched in the real window in the code page
// of the user's language.
#include "tests/editor_ui/form_fixture.h"

#include "editor/core/listing.h"
#include "msgconv/core/conversion.h"
#include "platform/list_view.h"
#include "sample/lib/critters.h"
#include "sample/lib/gif_encoder.h"
#include "sample/lib/zip_writer.h"
#include "tests/support/big_endian.h"
#include "tests/support/code_page.h"

#include <QStringDecoder>

#include <map>
#include <regex>
#include <sstream>

using testsupport::Encoded;
using testsupport::FormTest;
using testsupport::kFocused;
using testsupport::ReadFile;
using testsupport::ScopedLocale;
using testsupport::WriteFile;

namespace {

constexpr int kRows = 40;  // 00000001.pro .. 00000040.pro, then the file with a Cyrillic name
const QString kCyrillicName = QString::fromUtf8("00000041_КОГОТЬ.pro");

class CodePageTest : public FormTest {
protected:
    void SetUp() override
    {
        corpus = testsupport::CorpusDir();
        if (corpus.empty())
            GTEST_SKIP() << "no corpus beside the project";
        const std::string gif = sample::EncodeGif(4, 4, {0x000000, 0xFFFFFF}, {std::vector<uint8_t>(16, 1)});
        sample::WriteZip(dir / "frm_critters.zip", {{"gif_critters.lst", "first.frm\r\n"}, {"reservAA.gif", gif}});
        testsupport::MakeDirs(dir / "FO2");
        for (int number = 1; number <= kRows + 1; ++number) {
            std::string proto(416, '\0');
            testsupport::PutBigEndian(proto, 4, number * 100);  // TextId
            const std::string name =
                number <= kRows ? sample::ProFileName(number) : Encoded("windows-1251", kCyrillicName);
            WriteFile(dir / ("FO2/" + name), proto);
        }
    }

    // The corpus table made into the description INI by Marlisk, then encoded in `codec`.
    void WriteNameTable(const char* msgName, const char* codec)
    {
        const std::string msg = corpus + "/msg/" + msgName;
        msgconv::ConvertMsgToIni(msg, dir / "FO2/pro_crit.ini");
        const std::string ini = ReadFile(dir / "FO2/pro_crit.ini");
        WriteFile(dir / "FO2/pro_crit.ini", Encoded(codec, QString::fromUtf8(ini)));
        const std::regex line(R"(\{(\d+)\}\{\}\{(.*)\}\r?)");
        std::istringstream lines(ReadFile(msg));
        for (std::string text; std::getline(lines, text);) {
            std::smatch match;
            if (std::regex_match(text, match, line))
                names.emplace(std::stoi(match[1]), QString::fromStdString(match[2]));
        }
    }

    // Each row shows the name of its file number's key.
    void ExpectNamesOfTheTable()
    {
        ASSERT_EQ(List()->rowCount(), kRows + 1);
        for (int index = 0; index <= kRows; ++index)
            EXPECT_EQ(List()->row(index)->text(1), names[(index + 1) * 100]) << index;
    }

    // Types into the emptied search box key by key, letters outside ASCII too, and searches.
    void Search(const QString& text)
    {
        Edit("Edit_Search")->setText({});
        QTest::mouseClick(Get("Edit_Search"), Qt::LeftButton);
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, kFocused, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
        QTest::mouseClick(Get("BitBtn_Search"), Qt::LeftButton);
    }

    int SelectedIndex() { return List()->selectedRow() ? List()->indexOf(List()->selectedRow()) : -1; }

    std::string corpus;
    std::map<int, QString> names;  // key -> name, as the corpus's UTF-8 table gives it
};

}  // namespace

TEST_F(CodePageTest, Windows1251TableReadsRightUnderARussianLocale)
{
    const ScopedLocale russian("ru_RU.UTF-8");
    WriteNameTable("pro_crit.russian.msg", "windows-1251");
    const std::string ini = ReadFile(dir / "FO2/pro_crit.ini");
    Open();
    ExpectNamesOfTheTable();
    EXPECT_EQ(List()->row(kRows)->text(0), kCyrillicName);

    ClickRow(4);
    EXPECT_EQ(Edit("EditCritterName")->text(), QString::fromUtf8("Радскорпион"));
    ClickRow(kRows);  // its file is found by the bytes of its name
    EXPECT_EQ(Edit("EditCritterName")->text(), names[(kRows + 1) * 100]);
    EXPECT_TRUE(boxes.errors.empty());

    // The bytes stay as they were: the table, and its names in the name cache (in scan order).
    EXPECT_EQ(ReadFile(dir / "FO2/pro_crit.ini"), ini);
    const std::string cache = ReadFile(editor::TempFolder(dir.path()) + "/" + editor::kNameCacheName);
    const std::string line = "\r\n" + Encoded("windows-1251", names[500]) + "\r\n";
    EXPECT_NE(("\r\n" + cache).find(line), std::string::npos);
}

TEST_F(CodePageTest, SearchFoldsCyrillicCaseUnderARussianLocale)
{
    const ScopedLocale russian("ru_RU.UTF-8");
    WriteNameTable("pro_crit.russian.msg", "windows-1251");
    Open();
    ASSERT_EQ(SelectedIndex(), 0);
    const struct {
        const char* text;
        int row;
    } steps[] = {
        {"радскорпион", 4},  // "Радскорпион"
        {"СМЕРТИ", 6},       // "Когти смерти "
        {"СМЕРТИ", 7},
        {"коготь", kRows},  // the file name "00000041_КОГОТЬ.pro"
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        Search(QString::fromUtf8(step.text));
        EXPECT_EQ(SelectedIndex(), step.row);
    }
}

TEST_F(CodePageTest, Windows1252IsTheDefault)
{
    const ScopedLocale english("en_US.UTF-8");
    WriteNameTable("pro_crit.german.msg", "windows-1252");
    Open();
    ExpectNamesOfTheTable();
    // The Cyrillic file name's bytes, read as Windows-1252.
    QStringDecoder cp1252("windows-1252");
    EXPECT_EQ(List()->row(kRows)->text(0), QString(cp1252.decode(Encoded("windows-1251", kCyrillicName))));

    Search(QString::fromUtf8("älteste"));  // "Älteste"
    EXPECT_EQ(SelectedIndex(), 12);
    Search(QString::fromUtf8("SÜßE"));  // "Süße Sklavin"
    EXPECT_EQ(SelectedIndex(), 16);
}
