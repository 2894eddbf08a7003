// The sample program folder: layout, prototypes, name tables and the picture archive.
#include "sample/lib/sample_folder.h"

#include "platform/files.h"
#include "platform/text_file.h"
#include "platform/unzip.h"
#include "tests/support/big_endian.h"
#include "tests/support/test_support.h"

#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using testsupport::GetBigEndian;
using testsupport::ReadFile;
using testsupport::TempDir;

// Reads lines until the reader reports the end, using the platform's text reader rather than raw
// bytes.
std::vector<std::string> Lines(const std::string& path)
{
    platform::TextReader reader(path);
    std::vector<std::string> lines;
    while (!reader.Eof())
        lines.push_back(reader.ReadLine());
    return lines;
}

// Every line ends in CR LF.
bool HasCrLfLines(const std::string& text)
{
    // Empty text, and text whose last line lacks CR LF, both fail.
    if (text.size() < 2 || text.substr(text.size() - 2) != "\r\n")
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return false;
    return true;
}

class SampleFolder : public ::testing::Test {
protected:
    // The folder is built once for the whole suite; every test then reads the same files.
    static void SetUpTestSuite()
    {
        dir_ = new TempDir;
        sample::BuildSampleProgramFolder(dir_->path());
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }
    // Joins a name relative to the shared folder.
    static std::string Path(const std::string& name) { return *dir_ / name; }

    static TempDir* dir_;
};

TempDir* SampleFolder::dir_ = nullptr;

// Art names of the picture list, by art index.
std::vector<std::string> PictureList(const std::string& archive, const TempDir& into)
{
    // Only the list file is extracted from the archive.
    platform::ExtractMatching(archive, into.path(), "gif_critters.lst");
    return Lines(into / "gif_critters.lst");
}

TEST_F(SampleFolder, GameFoldersHoldNamedPrototypesOfTheirSize)
{
    TempDir scratch;
    const auto arts = PictureList(Path("frm_critters.zip"), scratch);
    // FO1 prototypes are 412 bytes with at least 6 files; FO2 prototypes are 416 bytes with at
    // least 8.
    for (const auto& [game, size, atLeast] : {std::tuple{"FO1", 412, 6}, std::tuple{"FO2", 416, 8}}) {
        SCOPED_TRACE(game);
        const std::string folder = Path(game);
        const std::string iniText = ReadFile(platform::JoinPath(folder, "pro_crit.ini"));
        EXPECT_TRUE(HasCrLfLines(iniText));
        const auto iniLines = Lines(platform::JoinPath(folder, "pro_crit.ini"));
        ASSERT_FALSE(iniLines.empty());
        // The first line is the section header, and every later line is key=value.
        EXPECT_EQ(iniLines[0], "[Description]");
        std::map<std::string, std::string> ini;
        for (size_t i = 1; i < iniLines.size(); ++i) {
            const auto eq = iniLines[i].find('=');
            ASSERT_NE(eq, std::string::npos) << iniLines[i];
            ini.emplace(iniLines[i].substr(0, eq), iniLines[i].substr(eq + 1));
        }

        const auto files = platform::ScanFolder(folder, "*.pro");
        EXPECT_GE(static_cast<int>(files.size()), atLeast);
        std::set<std::string> names;
        for (const auto& file : files) {
            SCOPED_TRACE(file);
            // A name is eight digits and ".pro", twelve characters in all.
            ASSERT_EQ(file.size(), 12u);
            ASSERT_TRUE(std::all_of(file.begin(), file.begin() + 8, [](char c) { return c >= '0' && c <= '9'; }));
            const int number = std::stoi(file.substr(0, 8));
            const std::string bytes = ReadFile(platform::JoinPath(folder, file));
            ASSERT_EQ(static_cast<int>(bytes.size()), size);
            EXPECT_EQ(bytes[0], 1);
            EXPECT_EQ(GetBigEndian(bytes, 2, 2), number);
            // The field at byte 4 holds the number times 100. For 00000015.pro that is 1500, which
            // is also the key of its name in the ini file.
            EXPECT_EQ(GetBigEndian(bytes, 4, 4), number * 100);
            // Byte 11 is an index into the picture list.
            EXPECT_LT(GetBigEndian(bytes, 11, 1), static_cast<int>(arts.size()));
            for (size_t stat = 0; stat < 7; ++stat) {
                // Seven 4-byte values starting at byte 48 each lie between 1 and 10.
                const int value = GetBigEndian(bytes, 48 + 4 * stat, 4);
                EXPECT_GE(value, 1);
                EXPECT_LE(value, 10);
            }
            EXPECT_GT(GetBigEndian(bytes, 76, 4), 0);  // hit points
            const int gender = GetBigEndian(bytes, 184, 4);
            EXPECT_TRUE(gender == 0 || gender == 1);
            // Bytes outside the editor's fields are zero, the type byte aside.
            for (const auto& [from, to] :
                 {std::pair{1, 1}, {8, 10}, {12, 47}, {172, 183}, {312, 323}, {400, 403}, {408, size - 1}})
                for (int at = from; at <= to; ++at)
                    ASSERT_EQ(bytes[static_cast<size_t>(at)], 0) << "byte " << at;

            const std::string key = std::to_string(number * 100);
            ASSERT_TRUE(ini.count(key)) << key;
            EXPECT_FALSE(ini[key].empty());
            // The key one above, 1501 in the example, must also hold text.
            EXPECT_FALSE(ini[std::to_string(number * 100 + 1)].empty());
            // The set is made anew for each game, so names must be unique only within a game.
            EXPECT_TRUE(names.insert(ini[key]).second) << "name used twice: " << ini[key];
        }
    }
}

TEST_F(SampleFolder, ArchiveHoldsSixDecodableFacingsPerArtAndThePlaceholder)
{
    TempDir pictures;
    // "*" extracts every file of the archive.
    platform::ExtractMatching(Path("frm_critters.zip"), pictures.path(), "*");
    const auto arts = Lines(pictures / "gif_critters.lst");
    ASSERT_GE(arts.size(), 10u);
    EXPECT_TRUE(HasCrLfLines(ReadFile(pictures / "gif_critters.lst")));

    std::set<int> withoutPictures;
    int animated = 0;
    for (size_t index = 0; index < arts.size(); ++index) {
        const std::string& art = arts[index];
        SCOPED_TRACE(art);
        EXPECT_NE(art.find('.'), std::string::npos);  // the list carries extensions
        int present = 0;
        for (int facing = 0; facing < 6; ++facing)
            present += platform::FileExists(pictures / (art + "-" + std::to_string(facing) + ".gif"));
        // An art has either all six facings or none.
        EXPECT_TRUE(present == 0 || present == 6) << present << " facings";
        if (present == 0)
            withoutPictures.insert(static_cast<int>(index));
    }
    EXPECT_FALSE(withoutPictures.empty());
    EXPECT_TRUE(platform::FileExists(pictures / "reservAA.gif"));

    // Some critter points at an art without pictures, so the placeholder is shown.
    bool placeholderUsed = false;
    for (const char* game : {"FO1", "FO2"})
        for (const auto& file : platform::ScanFolder(Path(game), "*.pro"))
            placeholderUsed |=
                withoutPictures.count(static_cast<uint8_t>(ReadFile(platform::JoinPath(Path(game), file))[11])) > 0;
    EXPECT_TRUE(placeholderUsed);

    const auto gifs = platform::ScanFolder(pictures.path(), "*.gif");
    // Each art with pictures adds six files, and the placeholder adds one. With 10 arts of which 2
    // lack pictures, that is 8 × 6 + 1 = 49.
    EXPECT_EQ(gifs.size(), (arts.size() - withoutPictures.size()) * 6 + 1);
    for (const auto& gif : gifs) {
        SCOPED_TRACE(gif);
        QImageReader reader(QString::fromStdString(pictures / gif));
        const int frames = reader.imageCount();
        ASSERT_GE(frames, 1);
        animated += frames > 1;
        for (int f = 0; f < frames; ++f) {
            const QImage image = reader.read();
            ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
            // Every frame fits within 137 by 129 pixels.
            EXPECT_LE(image.width(), 137);
            EXPECT_LE(image.height(), 129);
            EXPECT_FALSE(image.hasAlphaChannel());
        }
    }
    // At least six files hold more than one frame.
    EXPECT_GE(animated, 6);
}

TEST_F(SampleFolder, SameBytesOnEveryRun)
{
    TempDir again;
    // A second build into another folder must give byte-identical files.
    sample::BuildSampleProgramFolder(again.path());
    for (const char* name :
         {"frm_critters.zip", "FO1/pro_crit.ini", "FO2/pro_crit.ini", "FO1/00000001.pro", "FO2/00000015.pro"})
        EXPECT_EQ(ReadFile(again / name), ReadFile(Path(name))) << name;
}

}  // namespace
