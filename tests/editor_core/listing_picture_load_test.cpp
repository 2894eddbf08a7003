// The listing's name cache, the picture lookup and the load, without the window.
#include "editor/core/listing.h"
#include "editor/core/load_critter.h"
#include "editor/core/picture_lookup.h"
#include "editor/core/prototype_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/text_file.h"
#include "platform/unzip.h"
#include "sample/lib/zip_writer.h"
#include "tests/support/allocation_count.h"
#include "tests/support/big_endian.h"
#include "tests/support/peak_memory.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <unistd.h>

using namespace editor;
using testsupport::ErrorOf;
using testsupport::GetBigEndian;
using testsupport::PutBigEndian;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// Records what the lookup and the load show, and keeps the boxes as texts.
struct FakeForm : CritterForm {
    // The file names, not paths, of each picture shown, in order; an entry is added only when the
    // file exists.
    std::vector<std::string> pictures;
    // Every art text set, so a test can count how often a caller changed it.
    std::vector<std::string> artTexts;
    // Box name to last text filled; BoxText throws std::out_of_range for a box never filled.
    std::map<std::string, std::string> boxes;
    // Box names in fill order with repeats kept, so the first box a load writes can be checked.
    std::vector<std::string> writes;
    // -99 marks that SelectGender was never called.
    int gender = -99;

    // A missing path raises an open error naming it, so the callers' fallbacks and error paths are
    // exercised; otherwise only the file name is recorded.
    void LoadPicture(const std::string& path) override
    {
        if (!platform::FileExists(path))
            throw platform::Error("Cannot open file \"" + path + "\"");
        pictures.push_back(std::filesystem::path(path).filename().string());
    }
    void SetArtText(const std::string& text) override { artTexts.push_back(text); }
    void FillBox(Box box, const std::string& text) override
    {
        boxes[std::string(BoxName(box))] = text;
        writes.push_back(std::string(BoxName(box)));
    }
    // A load must fill boxes through FillBox only; any SetBoxText call fails the test without
    // stopping it.
    void SetBoxText(Box, const std::string&) override { ADD_FAILURE() << "a load writes boxes as the load does"; }
    std::string BoxText(Box box) const override { return boxes.at(std::string(BoxName(box))); }
    void SelectGender(int32_t index) override { gender = index; }
    int32_t GenderIndex() const override { return gender; }
};

// A program folder with a picture archive of the given list and entries.
struct ProgramFolder {
    TempDir dir;
    std::string path() const { return dir.path(); }
    // The list goes in as art/gif_critters.lst and each gif under art/ with the content GIF: plus
    // its name, so extracted files can be told apart.
    void Archive(const std::string& list, std::vector<std::string> gifs)
    {
        std::vector<std::pair<std::string, std::string>> entries = {{"art/gif_critters.lst", list}};
        for (const auto& name : gifs)
            entries.push_back({"art/" + name, "GIF:" + name});
        sample::WriteZip(dir / kPictureArchiveName, entries);
    }
};

}  // namespace

// Four prototypes, one of them 00000001_old.pro, which starts like 00000001.pro. The cache
// temp/tmp.txt must hold one line per file in ScanPrototypes order: the Description value under
// the file's key, or an empty line.
TEST(Listing, NameCachePairsFilesWithIniLinesInScanOrder)
{
    ProgramFolder prog;
    testsupport::MakeDirs(prog.dir / "FO2");
    WriteFile(prog.dir / "FO2/pro_crit.ini", "[Description]\r\n100=Men\r\n200=Rat\r\n");
    for (const char* name : {"00000001.pro", "00000002.pro", "00000003.pro", "00000001_old.pro"})
        WriteFile(prog.dir / ("FO2/" + std::string(name)), "");
    BuildNameCache(prog.path(), "/FO2/");

    const auto scan = ScanPrototypes(prog.path() + "/FO2/");
    platform::TextReader cache(prog.dir / "temp/tmp.txt");
    for (const auto& name : scan) {
        // Both names starting 00000001 expect Men, so the number comes from the leading digits;
        // file 1 pairs with key 100, file 2 with 200, and file 3 with the absent key 300.
        const std::string expected = name.rfind("00000001", 0) == 0 ? "Men" : name == "00000002.pro" ? "Rat" : "";
        EXPECT_EQ(cache.ReadLine(), expected) << name;
    }
    EXPECT_TRUE(cache.Eof());
    // 16777328 = 16777216 (1 << 24) + 112.
    EXPECT_EQ(PidText(FileNumber("00000112.pro")), "16777328");
    // The key is the file number times 100: 21474837 * 100 = 2147483700, which wraps by 2^32 to
    // -2147483596.
    EXPECT_EQ(NameKey(21474837), "-2147483596");  // the key wraps in 32 bits
}

// Two ini files that would cost a lot if held whole: the names followed by one 48 MiB line of NUL
// bytes, and a million keys no prototype asks for, placed before key 100. Building the cache for
// two prototypes must raise peak memory by less than 8 MiB.
TEST(Listing, NameCacheMemoryIsBoundedByThePrototypesNotTheIni)
{
    ProgramFolder prog;
    testsupport::MakeDirs(prog.dir / "FO2");
    for (const char* name : {"00000001.pro", "00000003.pro"})  // 300 has no key
        WriteFile(prog.dir / ("FO2/" + std::string(name)), "");
    const std::string ini = prog.dir / "FO2/pro_crit.ini";
    constexpr long long kBound = 8 << 20;

    const struct {
        const char* what;
        std::function<void()> write;
    } cases[] = {
        {"names, then one line of NUL bytes",
         [&] {
             WriteFile(ini, "[Description]\r\n100=Men\r\n200=Rat\r\n");
             // truncate grows the ini to 48 MiB in all, with unwritten zero bytes after the names
             // forming one line with no line end.
             ASSERT_EQ(::truncate(ini.c_str(), 48 << 20), 0);  // holes: no disk space
         }},
        {"a million keys of no prototype, then the name",
         [&] {
             std::ofstream out(ini, std::ios::binary);
             out << "[Description]\r\n";
             // Keys 1000000 to 1999999 belong to file numbers no scanned prototype has, and all
             // precede the one wanted name.
             for (int key = 1000000; key < 2000000; ++key)
                 out << key << "=Rat\r\n";
             out << "100=Men\r\n";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.write();
        const auto growth = testsupport::PeakMemoryGrowth([&] { BuildNameCache(prog.path(), "/FO2/"); });
        if (!growth)
            GTEST_SKIP() << "the kernel reports no peak memory";
        EXPECT_LT(*growth, kBound);
        const auto scan = ScanPrototypes(prog.path() + "/FO2/");
        // One CRLF line per prototype in scan order: Men for file 1 and an empty line for file 3,
        // whose key 300 is absent.
        EXPECT_EQ(ReadFile(prog.dir / "temp/tmp.txt"), scan.front() == "00000001.pro" ? "Men\r\n\r\n" : "\r\nMen\r\n");
    }
}

// With no data folder the cache is written empty and no error is raised. With a prototype but no
// pro_crit.ini, the build raises File not found and the cache is empty. A .pro name without a
// leading number raises the integer conversion error.
TEST(Listing, Failures)
{
    ProgramFolder prog;
    // No data folder: an empty cache, no error.
    BuildNameCache(prog.path(), "/FO1/");
    EXPECT_EQ(ReadFile(prog.dir / "temp/tmp.txt"), "");

    testsupport::MakeDirs(prog.dir / "FO2");
    WriteFile(prog.dir / "FO2/00000001.pro", "");
    EXPECT_EQ(ErrorOf([&] { BuildNameCache(prog.path(), "/FO2/"); }), "File not found");
    // The failed build leaves an empty cache, not part of one.
    EXPECT_EQ(ReadFile(prog.dir / "temp/tmp.txt"), "");

    WriteFile(prog.dir / "FO2/pro_crit.ini", "[Description]\r\n");
    WriteFile(prog.dir / "FO2/abc.pro", "");
    EXPECT_EQ(ErrorOf([&] { BuildNameCache(prog.path(), "/FO2/"); }), "'abc.pro' is not a valid integer value");
}

// Plants a symbolic link, a dangling link, a hard link, an old cache, a read-only cache and a
// folder under the cache's name. In the first four cases the cache must become a new regular file
// holding only Men, while outside.txt keeps its content and is never created. The last two raise
// File access denied.
TEST(Listing, NameCacheReplacesWhatStandsUnderItsNameAndFollowsNoLink)
{
    ProgramFolder prog;
    testsupport::MakeDirs(prog.dir / "FO2");
    testsupport::MakeDirs(prog.dir / "temp");
    WriteFile(prog.dir / "FO2/pro_crit.ini", "[Description]\r\n100=Men\r\n");
    WriteFile(prog.dir / "FO2/00000001.pro", "");
    const std::string cache = prog.dir / "temp/tmp.txt";
    const std::string outside = prog.dir / "outside.txt";

    const struct {
        const char* what;
        std::function<void()> plant;
        std::string error;  // empty: the cache is written
    } cases[] = {
        {"link to a file outside",
         [&] {
             WriteFile(outside, "keep");
             // symlink(target, name): the cache name becomes a link to outside.txt.
             ASSERT_EQ(::symlink(outside.c_str(), cache.c_str()), 0);
         },
         ""},
        {"dangling link", [&] { ASSERT_EQ(::symlink(outside.c_str(), cache.c_str()), 0); }, ""},
        {"hard link to a file outside",
         [&] {
             WriteFile(outside, "keep");
             // A hard link shares outside.txt's data, so writing the cache in place would change
             // outside.txt too.
             ASSERT_EQ(::link(outside.c_str(), cache.c_str()), 0);
         },
         ""},
        {"old cache", [&] { WriteFile(cache, "old\r\nlines\r\n"); }, ""},
        {"read-only cache",
         [&] {
             WriteFile(cache, "old\r\n");
             platform::SetFileAttr(cache, platform::kAttrReadOnly);
         },
         "File access denied"},
        {"folder", [&] { testsupport::MakeDirs(cache); }, "File access denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all clears whatever the last case left, a folder included, and removing
        // outside.txt makes hadOutside describe this case only.
        std::filesystem::remove_all(cache);
        std::filesystem::remove(outside);
        c.plant();
        // The dangling link has no outside file, and following it would create one, which the
        // check below rejects.
        const bool hadOutside = std::filesystem::exists(outside);
        EXPECT_EQ(ErrorOf([&] { BuildNameCache(prog.path(), "/FO2/"); }), c.error.empty() ? "(no error)" : c.error);
        EXPECT_EQ(std::filesystem::exists(outside), hadOutside);
        if (hadOutside) {
            EXPECT_EQ(ReadFile(outside), "keep");
        }
        if (c.error.empty()) {
            // symlink_status looks at the name itself, so a link left in place fails here even
            // when its target is a regular file.
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(cache)));
            EXPECT_EQ(ReadFile(cache), "Men\r\n");
        }
        platform::SetFileAttr(cache, platform::kAttrArchive);
    }
}

// List lines count from 0, so art 1 is abc.frm, and its art text drops the .frm. A load shows the
// asked facing and sets the direction and the art text. A facing button keeps the asked direction
// even when facing 0 is shown in its place, and leaves the art text unchanged.
TEST(PictureLookup, FallbacksAndTheCallersDifferences)
{
    ProgramFolder prog;
    prog.Archive("first.frm\r\nabc.frm\r\nnopics\r\n", {"abc.frm-2.gif", "abc.frm-0.gif", "first.frm.gif"});
    int direction = 0;
    FakeForm form;

    ShowCritterPicture(prog.path(), 1, 2, PictureCaller::Load, direction, form);
    EXPECT_EQ(form.pictures, std::vector<std::string>{"abc.frm-2.gif"});
    EXPECT_EQ(form.artTexts, std::vector<std::string>{"abc, FID: 1"});
    EXPECT_EQ(direction, 2);

    // Facing 3 is missing: facing 0 is shown, and the direction is the asked one.
    ShowCritterPicture(prog.path(), 1, 3, PictureCaller::FacingButton, direction, form);
    EXPECT_EQ(form.pictures.back(), "abc.frm-0.gif");
    EXPECT_EQ(direction, 3);
    EXPECT_EQ(form.artTexts.size(), 1u);  // the buttons leave the art text alone

    // first.frm has no facing pictures, so the picture named by the whole line plus .gif is shown.
    ShowCritterPicture(prog.path(), 0, 2, PictureCaller::Load, direction, form);
    EXPECT_EQ(form.pictures.back(), "first.frm.gif");

    // No placeholder in the archive: the load keeps the picture, a button raises the open error.
    const size_t shown = form.pictures.size();
    ShowCritterPicture(prog.path(), 2, 2, PictureCaller::Load, direction, form);
    EXPECT_EQ(form.pictures.size(), shown);
    EXPECT_EQ(form.artTexts.back(), "nopics, FID: 2");
    // The button's error names reservAA.gif, the placeholder it tried to open.
    EXPECT_NE(ErrorOf([&] {
                  ShowCritterPicture(prog.path(), 2, 4, PictureCaller::FacingButton, direction, form);
              }).find("reservAA.gif"),
              std::string::npos);

    // A line beyond the list changes nothing.
    direction = 5;
    ShowCritterPicture(prog.path(), 9, 2, PictureCaller::Load, direction, form);
    EXPECT_EQ(direction, 5);
}

TEST(PictureLookup, EightBitLineCounterLetsTheLastMatchWin)
{
    ProgramFolder prog;
    std::string list;
    for (int i = 0; i < 300; ++i)
        list += "art" + std::to_string(i) + "\r\n";
    prog.Archive(list, {"art5-2.gif", "art261-2.gif", "reservAA.gif"});
    int direction = 0;
    FakeForm form;
    ShowCritterPicture(prog.path(), 5, 2, PictureCaller::Load, direction, form);
    EXPECT_EQ(form.pictures, (std::vector<std::string>{"art5-2.gif", "art261-2.gif"}));
    EXPECT_EQ(form.artTexts.back(), "art261, FID: 5");
}

// A missing archive, an empty archive and non-zip bytes each stop the lookup with a different
// error text. ArtText keeps a.b\c whole because a separator follows its last full stop.
TEST(PictureLookup, ArchiveAndListErrors)
{
    ProgramFolder prog;
    int direction = 0;
    FakeForm form;
    EXPECT_EQ(ErrorOf([&] { ShowCritterPicture(prog.path(), 0, 2, PictureCaller::Load, direction, form); }),
              "File not found");
    WriteFile(prog.dir / kPictureArchiveName, "");
    EXPECT_EQ(ErrorOf([&] { ShowCritterPicture(prog.path(), 0, 2, PictureCaller::Load, direction, form); }),
              "Invalid Stream");
    WriteFile(prog.dir / kPictureArchiveName, "garbage, not a zip");
    EXPECT_EQ(ErrorOf([&] { ShowCritterPicture(prog.path(), 0, 2, PictureCaller::Load, direction, form); }),
              "Unhandled Archive Type");
    EXPECT_EQ(ArtText("a.b\\c", 3), "a.b\\c, FID: 3");
    EXPECT_EQ(ArtText("plain", 0), "plain, FID: 0");
}

// List and picture entries differ from the looked-up line only in letter case, and the picture is
// found under whatever spelling extraction wrote. Two entries differing only in case become one
// file, and the later one is shown. The line ../outside must not reach outside-2.gif beside temp,
// so the placeholder is shown.
TEST(PictureLookup, FindsWhatExtractionWroteWhateverTheLetterCaseAndStaysInTheTempFolder)
{
    using Entries = std::vector<std::pair<std::string, std::string>>;
    const struct {
        const char* list;  // the list's entry name
        const char* line;
        std::vector<std::string> pictures;
        const char* shown;
    } cases[] = {
        {"GIF_CRITTERS.LST", "c001", {"C001-2.GIF"}, "C001-2.GIF"},
        {"gif_critters.lst", "C001", {"c001-0.gif"}, "c001-0.gif"},
        {"Gif_Critters.Lst", "c001", {"RESERVAA.GIF"}, "RESERVAA.GIF"},
        {"gif_critters.lst", "twin", {"twin-2.gif", "TWIN-2.GIF"}, "TWIN-2.GIF"},  // one file; the later entry
        {"gif_critters.lst", "../outside", {"reservAA.gif"}, "reservAA.gif"},      // not the file beside temp
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + c.line);
        ProgramFolder prog;
        Entries entries = {{c.list, std::string(c.line) + "\r\n"}};
        for (const std::string& name : c.pictures)
            entries.push_back({name, "GIF:" + name});
        sample::WriteZip(prog.dir / kPictureArchiveName, entries);
        WriteFile(prog.dir / "outside-2.gif", "GIF");
        int direction = 0;
        FakeForm form;
        ShowCritterPicture(prog.path(), 0, 2, PictureCaller::Load, direction, form);
        EXPECT_EQ(form.pictures, std::vector<std::string>{c.shown});
        EXPECT_EQ(form.artTexts, std::vector<std::string>{ArtText(c.line, 0)});
        // Only the shown picture is extracted to temp, under its entry's spelling.
        EXPECT_EQ(platform::ScanFolder(prog.dir / "temp", "*.gif"), std::vector<std::string>{c.shown});

        // With the pictures gone from the archive, the files extracted before are found in the temp folder.
        sample::WriteZip(prog.dir / kPictureArchiveName, {{"other.txt", ""}});
        ShowCritterPicture(prog.path(), 0, 2, PictureCaller::Load, direction, form);
        ShowCritterPicture(prog.path(), 0, 2, PictureCaller::FacingButton, direction, form);
        // Three pictures in all: the first load's, then one from the second load and one from the
        // button, all found in temp.
        EXPECT_EQ(form.pictures, std::vector<std::string>(3, c.shown));
    }
}

// The list and crit-2.gif are placed in temp, and the archive holds reservAA.gif and 99 other
// entries. A 4 MiB line after the match must not cause large allocations of a quarter of its size.
// A 4 MiB matching line, which names no picture, must cost less than one copy per archive entry
// (100 * 4 MiB).
TEST(PictureLookup, ALongLineIsNotKeptWhenItDoesNotMatchAndNotCopiedPerArchiveEntryWhenItDoes)
{
#if TOLVANE_COUNTS_ALLOCATIONS
    constexpr size_t kLong = size_t(4) << 20;
    constexpr int kEntries = 100;
    const struct {
        const char* what;
        std::string list;
        const char* shown;
        size_t largeBytesBelow;
    } cases[] = {
        {"a long line after the matching one", "crit\r\n" + std::string(kLong, 'x') + "\r\n", "crit-2.gif", kLong / 4},
        {"a long matching line", std::string(kLong, 'x') + "\r\n", "reservAA.gif", kEntries * kLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder prog;
        std::vector<std::pair<std::string, std::string>> entries = {{"reservAA.gif", "GIF"}};
        for (int i = 1; i < kEntries; ++i)
            entries.push_back({"e" + std::to_string(i) + ".gif", "GIF"});
        sample::WriteZip(prog.dir / kPictureArchiveName, entries);
        testsupport::MakeDirs(prog.dir / "temp");
        WriteFile(prog.dir / "temp/gif_critters.lst", c.list);
        WriteFile(prog.dir / "temp/crit-2.gif", "GIF");
        int direction = 0;
        FakeForm form;
        {
            // The scope limits what is counted to the lookup alone.
            const testsupport::LargeAllocations large;
            ShowCritterPicture(prog.path(), 0, 2, PictureCaller::Load, direction, form);
            EXPECT_LT(large.bytes(), c.largeBytesBelow);
        }
        EXPECT_EQ(form.pictures, std::vector<std::string>{c.shown});
        EXPECT_EQ(form.artTexts.size(), 1u);
    }
#else
    GTEST_SKIP() << "allocations are not counted under the address sanitizer";
#endif
}

// A 32 MiB matching line must raise peak memory by less than 8 MiB. The art text keeps only
// kMaxListLineSize bytes of it, no file of its name is extracted, the placeholder is shown, and
// the direction ends at 2, not the asked 4; a short line the archive lacks ends the same way.
TEST(PictureLookup, AHugeMatchingLineIsHeldOnlyInPartAndNamesNoFile)
{
    const std::string huge(size_t(32) << 20, 'x');
    const struct {
        const char* what;
        std::string line;
        std::string artText;
    } cases[] = {
        {"a line whose names the archive lacks", "nothere.frm", "nothere, FID: 0"},
        {"a huge line", huge + ".frm", std::string(kMaxListLineSize, 'x') + ", FID: 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder prog;
        // The archive's own list is empty; the art text shows that the list written to temp below
        // is the one read.
        prog.Archive("", {"reservAA.gif"});
        testsupport::MakeDirs(prog.dir / "temp");
        WriteFile(prog.dir / "temp/gif_critters.lst", c.line + "\r\n");
        int direction = 5;
        FakeForm form;
        const auto growth = testsupport::PeakMemoryGrowth(
            [&] { ShowCritterPicture(prog.path(), 0, 4, PictureCaller::Load, direction, form); });
        // Memory is checked only where the kernel reports it; the other checks run either way.
        if (growth) {
            EXPECT_LT(*growth, 8 << 20);  // a quarter of the line
        }
        EXPECT_EQ(form.pictures, std::vector<std::string>{"reservAA.gif"});
        ASSERT_EQ(form.artTexts.size(), 1u);
        EXPECT_TRUE(form.artTexts[0] == c.artText) << form.artTexts[0].size() << " bytes";
        EXPECT_EQ(direction, 2);
        EXPECT_EQ(platform::ScanFolder(prog.dir / "temp", "*.gif"), std::vector<std::string>{"reservAA.gif"});
    }
}

// art255 plus -2.gif is exactly NAME_MAX bytes. art256's picture name is one byte over, so art256
// must end in the placeholder without error although its entry is one byte over kMaxEntrySize.
TEST(PictureLookup, AnArtNameIsLookedUpWhileItsPictureNameFitsAFileName)
{
    // The bound is on the picture's name with its suffix, which no longer name can be extracted
    // under; the entry named with 256 bytes is too large, so that matching it at all would raise.
    const std::string art255(NAME_MAX - std::string("-2.gif").size(), 'x');
    const std::string art256 = art255 + 'x';
    ProgramFolder prog;
    sample::WriteZip(prog.dir / kPictureArchiveName,
                     {{kPictureListName, art255 + "\r\n" + art256 + "\r\n"},
                      {art255 + "-2.gif", "GIF"},
                      {art256 + "-2.gif", std::string(platform::kMaxEntrySize + 1, '\0')},
                      {kPlaceholderName, "GIF"}});
    const struct {
        int artIndex;
        std::string shown;
    } cases[] = {
        {0, art255 + "-2.gif"},
        {1, kPlaceholderName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.artIndex);
        int direction = 0;
        FakeForm form;
        EXPECT_EQ(
            ErrorOf([&] { ShowCritterPicture(prog.path(), c.artIndex, 2, PictureCaller::Load, direction, form); }),
            "(no error)");
        EXPECT_EQ(form.pictures, std::vector<std::string>{c.shown});
    }
}

// The expectations fix the order. The part after the last full stop, when no separator follows it,
// is dropped from the whole line. The rest is then cut to kMaxListLineSize bytes, moving back to a
// whole character only if that rest is valid UTF-8. So x + y.frm loses .frm and then its y, ab.c +
// x keeps just ab, and ya + .fr\xFF is judged on ya alone.
TEST(PictureLookup, TheArtTextOfALongLineIsCutAsANameIs)
{
    constexpr size_t kBound = kMaxListLineSize;
    const std::string x(kBound, 'x');
    std::string ya;  // 2 bytes a character, one cut in half at the bound
    for (size_t i = 0; i < kBound / 2 + 1; ++i)
        ya += "\u042F";
    const struct {
        const char* what;
        std::string line;
        std::string artName;
    } cases[] = {
        {"the extension beyond the bound", x + "y.frm", x},
        {"the extension within the bound", "ab.c" + x, "ab"},
        {"a separator after the last full stop", "a.b" + x + "\\c", "a.b" + x.substr(3)},
        {"UTF-8", ya + ".frm", ya.substr(0, kBound - 1)},
        {"not UTF-8 after the bound", ya + "\xFF.frm", ya.substr(0, kBound)},
        {"UTF-8 up to the extension only", ya + ".fr\xFF", ya.substr(0, kBound - 1)},
        {"cp1251", std::string(kBound + 1, '\xDF') + ".frm", std::string(kBound, '\xDF')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = ArtText(c.line, 7);
        EXPECT_TRUE(text == c.artName + ", FID: 7") << text.size() << " bytes";
    }
}

// Matching lines sit 256 lines apart, so each matches art index 0. A matching line equal to the
// one before shows nothing new: after crit, the first empty line brings the placeholder and the
// later empty lines add nothing, and crit after other is shown again.
TEST(PictureLookup, AMatchingLineLikeTheOneBeforeIsNotLookedUpAgain)
{
    const struct {
        const char* what;
        std::vector<std::string> matching;  // the lines 0, 256, 512, ...
        std::vector<std::string> shown;
    } cases[] = {
        {"a list of line ends after the first line",
         [] {
             std::vector<std::string> lines = {"crit"};
             lines.resize(41);
             return lines;
         }(),
         {"crit-2.gif", "reservAA.gif"}},
        {"the same line again after another",
         {"crit", "crit", "other", "other", "crit"},
         {"crit-2.gif", "other-2.gif", "crit-2.gif"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string list;
        for (const std::string& line : c.matching)
            list += line + std::string(256, '\n');
        ProgramFolder prog;
        sample::WriteZip(
            prog.dir / kPictureArchiveName,
            {{kPictureListName, list}, {"crit-2.gif", "GIF"}, {"other-2.gif", "GIF"}, {"reservAA.gif", "GIF"}});
        int direction = 0;
        FakeForm form;
        ShowCritterPicture(prog.path(), 0, 2, PictureCaller::Load, direction, form);
        EXPECT_EQ(form.pictures, c.shown);
        EXPECT_EQ(form.artTexts.size(), c.shown.size());
        EXPECT_EQ(form.artTexts.back(), ArtText(c.matching.back(), 0));
    }
}

// An entry one byte over kMaxEntrySize, whether the list or the matched picture, stops the lookup
// with an error naming the entry and the archive. Nothing of that name reaches temp, and the form
// and the direction stay as they were.
TEST(PictureLookup, AnOversizedEntryStopsTheLookupWithItsErrorBeforeAnythingIsWritten)
{
    const std::string huge(platform::kMaxEntrySize + 1, '\0');  // a small archive
    const struct {
        const char* entry;
        std::string list;
    } cases[] = {
        {kPictureListName, huge},
        {"crit-2.gif", "crit\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        ProgramFolder prog;
        std::vector<std::pair<std::string, std::string>> entries = {{kPictureListName, c.list},
                                                                    {"reservAA.gif", "GIF"}};
        // In the first case this makes a second, also oversized, entry under the list's name.
        entries.push_back({c.entry, huge});
        sample::WriteZip(prog.dir / kPictureArchiveName, entries);
        int direction = 5;
        FakeForm form;
        EXPECT_EQ(ErrorOf([&] { ShowCritterPicture(prog.path(), 0, 2, PictureCaller::Load, direction, form); }),
                  std::string("Cannot extract \"") + c.entry + "\" from \"" + (prog.dir / kPictureArchiveName) +
                      "\": Entry larger than 64 MiB");
        EXPECT_FALSE(platform::FileExists(prog.dir / ("temp/" + std::string(c.entry))));
        EXPECT_TRUE(form.pictures.empty());
        EXPECT_TRUE(form.artTexts.empty());
        EXPECT_EQ(direction, 5);
    }
}

// Each picture is kMaxEntrySize - 1 bytes and passes the check on single entries, but one lookup
// may extract at most kMaxLookupExtraction bytes in all.
TEST(PictureLookup, OneLookupExtractsNoMoreThan64MiBInAll)
{
    static_assert(kMaxLookupExtraction == 64u << 20);
    // The line "*" names every picture: three entries just within the entry limit, a small archive.
    const std::string nearlyFull(platform::kMaxEntrySize - 1, '\0');
    ProgramFolder prog;
    const std::string archive = prog.dir / kPictureArchiveName;
    sample::WriteZip(archive, {{kPictureListName, "*\r\n"},
                               {"b00-2.gif", nearlyFull},
                               {"b01-2.gif", nearlyFull},
                               {"b02-2.gif", nearlyFull},
                               {"reservAA.gif", "GIF"}});
    // The first load also extracts the list, so that already the first picture is too much.
    for (const char* crossing : {"b00-2.gif", "b01-2.gif", "b01-2.gif"}) {
        SCOPED_TRACE(crossing);
        int direction = 5;
        FakeForm form;
        EXPECT_EQ(ErrorOf([&] { ShowCritterPicture(prog.path(), 0, 2, PictureCaller::Load, direction, form); }),
                  std::string("Cannot extract \"") + crossing + "\" from \"" + archive +
                      "\": Entries larger than 64 MiB in total");
        EXPECT_TRUE(form.pictures.empty());
        EXPECT_TRUE(form.artTexts.empty());
        EXPECT_EQ(direction, 5);
    }
    uintmax_t inTemp = 0;
    for (const auto& file : std::filesystem::directory_iterator(prog.dir / "temp"))
        inTemp += file.file_size();
    // After three refused loads, temp holds under 130 MiB, which is less than three of the nearly
    // full pictures.
    EXPECT_LT(inTemp, uintmax_t(130) << 20);
}

// A 416-byte prototype of zero bytes drives the facing buttons. They set the art index from it,
// step the direction with wrap-around and leave the file read-only. A prototype of another size
// changes nothing.
TEST(PictureLookup, FacingButtons)
{
    ProgramFolder prog;
    prog.Archive("crit\r\n", {"crit-0.gif", "crit-1.gif", "crit-4.gif", "crit-5.gif"});
    std::string bytes(416, '\0');
    const std::string pro = prog.dir / "00000001.pro";
    WriteFile(pro, bytes);
    int art = 7, direction = 5;
    FakeForm form;
    // Without a load before, the buttons find no picture list.
    testsupport::MakeDirs(prog.dir / "temp");
    EXPECT_EQ(ErrorOf([&] { ShowNextDirection(prog.path(), pro, direction, art, direction, form); }), "File not found");
    // Extracts just the list into temp, as a load would, so the buttons can find it.
    platform::ExtractMatching(prog.dir / kPictureArchiveName, prog.dir / "temp", kPictureListName);
    art = 7;
    direction = 5;

    // An empty prototype path fails with I/O error 6 and leaves the art index at 7.
    EXPECT_EQ(ErrorOf([&] { ShowNextDirection(prog.path(), "", direction, art, direction, form); }), "I/O error 6");
    EXPECT_EQ(art, 7);

    // The zeroed prototype gives art 0, and the next step after facing 5 wraps to 0.
    ShowNextDirection(prog.path(), pro, direction, art, direction, form);  // 5 -> 0
    EXPECT_EQ(direction, 0);
    EXPECT_EQ(art, 0);
    EXPECT_TRUE(platform::IsReadOnly(pro));
    ShowPreviousDirection(prog.path(), pro, direction, art, direction, form);  // 0 -> 5
    EXPECT_EQ(direction, 5);
    EXPECT_EQ(form.pictures, (std::vector<std::string>{"crit-0.gif", "crit-5.gif"}));

    // A prototype of another size changes nothing and stays writable.
    platform::SetFileAttr(pro, platform::kAttrArchive);
    // The attribute is reset first so WriteFile can replace the read-only file; 500 bytes is not a
    // size the buttons accept.
    WriteFile(pro, std::string(500, '\0'));
    ShowNextDirection(prog.path(), pro, direction, art, direction, form);
    EXPECT_EQ(direction, 5);
    EXPECT_FALSE(platform::IsReadOnly(pro));
}

// The shown ID is the text ID divided by 100, rounded half to even. 150 gives 1.5 → 2, 250 gives
// 2.5 → 2, 50 gives 0.5 → 0, -250 gives -2, and 345 gives 3.45 → 3. 2147483647 gives 21474836
// without overflow.
TEST(LoadCritter, RoundsTheTextIdHalfToEven)
{
    const std::pair<int32_t, int32_t> cases[] = {{150, 2},   {250, 2}, {350, 4},   {149, 1},   {50, 0},
                                                 {-150, -2}, {345, 3}, {-250, -2}, {-151, -2}, {2147483647, 21474836}};
    for (const auto& [id, shown] : cases)
        EXPECT_EQ(RoundTextId(id), shown) << id;
}

TEST(LoadCritter, FillsEveryBoxFromTheFileAndRefusesOtherSizes)
{
    ProgramFolder prog;
    prog.Archive("zero\r\nabc.frm\r\n", {"abc.frm-2.gif"});
    testsupport::MakeDirs(prog.dir / "FO2");
    WriteFile(prog.dir / "FO2/pro_crit.ini", "[Description]\r\n150=Half name\r\n");

    // A 416-byte big-endian prototype with 0x5A filler; every value below is written at the offset
    // its box reads.
    std::string bytes(416, '\x5A');
    PutBigEndian(bytes, 0, 0xFFFF, 2);
    PutBigEndian(bytes, 2, 5, 2);
    // Text ID 150 shows as 2 and names the critter through key 150 of the ini.
    PutBigEndian(bytes, 4, 150);
    // Byte 11 is the art index: 1, so abc.frm and its facing-2 picture.
    bytes[11] = 1;
    const int32_t primaries[7] = {6, 7, 8, 4, 9, 5, 3};
    for (int i = 0; i < 17; ++i) {
        // 17 base stats from offset 48 and their extras from 188. ST is base 5 plus extra 1 = 6;
        // HP is base 17 plus extra -7 = 10.
        PutBigEndian(bytes, 48 + 4 * i, i < 7 ? primaries[i] - 1 : 10 + i);
        PutBigEndian(bytes, 188 + 4 * i, i < 7 ? 1 : -i);
    }
    for (int i = 0; i < 14; ++i) {
        // 14 base damage values from 116 and extras from 256: DT normal is 0 + 100, DR normal is 7
        // + 107 = 114 %, DT laser 1 + 101 and DR explode 13 + 113.
        PutBigEndian(bytes, 116 + 4 * i, i);
        PutBigEndian(bytes, 256 + 4 * i, 100 + i);
    }
    PutBigEndian(bytes, 184, 2);
    PutBigEndian(bytes, 324, 7);
    for (int i = 0; i < 18; ++i)
        PutBigEndian(bytes, 328 + 4 * i, i * 3);
    // Experience points read back as the signed value -5.
    PutBigEndian(bytes, 404, 0xFFFFFFFB);
    // Base 0x7FFFFFFF plus extra 1 wraps to -2147483648 in the total box.
    PutBigEndian(bytes, 112, 0x7FFFFFFF);  // BaseBetterCriticals, with extra 1 below
    PutBigEndian(bytes, 252, 1);
    const std::string pro = prog.dir / "FO2/00000005.pro";
    WriteFile(pro, bytes);

    bool filling = false;
    int art = 0, direction = 0;
    const LoadState state{prog.path(), "/FO2/", true, filling, art, direction};
    FakeForm form;
    // The load returns true, restores the filling flag to false, sets art and direction from the
    // picture shown, and writes EditIDNumber first.
    ASSERT_TRUE(LoadCritter(pro, state, form));
    EXPECT_FALSE(filling);
    EXPECT_EQ(art, 1);
    EXPECT_EQ(direction, 2);
    EXPECT_EQ(form.gender, 2);
    EXPECT_EQ(form.writes.front(), "EditIDNumber");

    const std::map<std::string, std::string> expected = {
        {"EditIDNumber", "2"},
        {"EditCritterName", "Half name"},
        {"EditCritterPID", "16777221"},
        {"EditBaseST", "5"},
        {"EditExtraST", "1"},
        {"EditST", "6"},
        {"EditLU", "3"},
        {"EditBaseHP", "17"},
        {"EditExtraHP", "-7"},
        {"EditHP", "10"},
        {"EditBetterCriticals", "-2147483648"},
        {"EditBaseDTnormal", "0"},
        {"EditExtraDTnormal", "100"},
        {"EditCritterDTnormal", "100"},
        {"EditBaseDRnormal", "7"},
        {"EditExtraDRnormal", "107"},
        {"EditCritterDRnormal", "114 %"},
        {"EditCritterDTlaser", "102"},
        {"EditCritterDRexplode", "126 %"},
        {"EditGender", "2"},
        {"EditExtraGender", "7"},
        {"EditExpPoints", "-5"},
        {"EditSkillUnarmedBase", "52"},
        {"EditSkillUnarmedExtra", "9"},
        {"EditSkillUnarmed", "61"},
        {"EditSkillTrapsBase", "22"},
        {"EditSkillOutdoorsmanBase", "34"},
        {"EditSkillSmallGunsBase", "25"},
        {"EditSkillSmallguns", "25"},
    };
    for (const auto& [box, text] : expected)
        EXPECT_EQ(form.boxes[box], text) << box;
    EXPECT_EQ(form.boxes.size(), 2u + 1 + 17 * 3 + 14 * 3 + 2 + 1 + 18 * 3);

    // The same first 412 bytes load alike.
    WriteFile(prog.dir / "FO2/00000006.pro", bytes.substr(0, 412));
    FakeForm fo1;
    ASSERT_TRUE(LoadCritter(prog.dir / "FO2/00000006.pro", state, fo1));
    EXPECT_EQ(fo1.boxes, form.boxes);

    for (size_t size : {0, 411, 413, 415, 417}) {
        // Sizes up to 416 take a prefix, and 417 appends one NUL; 412 and 416 are the only sizes
        // accepted.
        WriteFile(pro, bytes.substr(0, std::min(size, bytes.size())) + std::string(size > 416 ? 1 : 0, '\0'));
        FakeForm untouched;
        // A refused size writes no box and leaves art at 1 from the good load.
        EXPECT_FALSE(LoadCritter(pro, state, untouched)) << size;
        EXPECT_TRUE(untouched.writes.empty());
        EXPECT_EQ(art, 1);
    }
}

// Without pro_crit.ini the load raises File not found after writing only EditIDNumber, and the
// filling flag returns to its earlier value, false or true.
TEST(LoadCritter, GivesTheFillingFlagBackOnFailure)
{
    ProgramFolder prog;
    prog.Archive("a\r\n", {});
    testsupport::MakeDirs(prog.dir / "FO1");
    const std::string pro = prog.dir / "FO1/00000001.pro";
    WriteFile(pro, std::string(412, '\0'));
    int art = 0, direction = 0;
    for (bool before : {false, true}) {
        bool filling = before;
        FakeForm form;
        const LoadState state{prog.path(), "/FO1/", false, filling, art, direction};
        EXPECT_EQ(ErrorOf([&] { LoadCritter(pro, state, form); }), "File not found");  // no pro_crit.ini
        EXPECT_EQ(filling, before);
        EXPECT_EQ(form.writes, std::vector<std::string>{"EditIDNumber"});
    }
}

// For each corpus prototype, a sample of boxes must equal the big-endian values read straight from
// the file at their offsets, and the art index must equal byte 11; skipped without a corpus.
TEST(LoadCritter, CorpusPrototypesLoadTheirOwnBytes)
{
    const std::string corpus = testsupport::CorpusDir();
    if (corpus.empty())
        GTEST_SKIP() << "no corpus";
    ProgramFolder prog;
    prog.Archive("x\r\n", {});
    testsupport::MakeDirs(prog.dir / "FO2");
    WriteFile(prog.dir / "FO2/pro_crit.ini", "[Description]\r\n");
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus + "/fo2/proto")) {
        const std::string bytes = ReadFile(entry.path().string());
        const std::string pro = prog.dir / "FO2/p.pro";
        if (platform::FileExists(pro))
            platform::SetFileAttr(pro, platform::kAttrArchive);
        WriteFile(pro, bytes);
        bool filling = false;
        int art = 0, direction = 0;
        FakeForm form;
        ASSERT_TRUE(LoadCritter(pro, {prog.path(), "/FO2/", true, filling, art, direction}, form));
        const auto at = [&](int offset) { return std::to_string(GetBigEndian(bytes, size_t(offset))); };
        // As in the hand-built case, the PID is 16777216 plus the 2-byte number at offset 2.
        EXPECT_EQ(form.boxes["EditCritterPID"], std::to_string(16777216 + GetBigEndian(bytes, 2, 2)));
        EXPECT_EQ(form.boxes["EditBaseAG"], at(68));
        EXPECT_EQ(form.boxes["EditExtraDRemp"], at(304));
        EXPECT_EQ(form.boxes["EditSkillGamblingExtra"], at(392));
        EXPECT_EQ(form.boxes["EditExpPoints"], at(404));
        EXPECT_EQ(art, uint8_t(bytes[11]));
        ++checked;
    }
    EXPECT_GT(checked, 0);
}
