// The runtime layer's non-window services.
#include "platform/ascii.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/int_text.h"
#include "platform/text_file.h"
#include "platform/unzip.h"
#include "platform/version_info.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <optional>
#include <set>

using namespace platform;
using testsupport::ErrorOf;
using testsupport::TempDir;

// Gives this test program the version section that GetFileVersionText reads back as "3.0.12.65535"
// in the VersionInfo test.
PLATFORM_FILE_VERSION(3, 0, 12, 65535);

// The accepted syntax, case by case. Leading spaces are allowed, but tabs and trailing spaces are
// not. A sign may come before a hex prefix ($, x, X, 0x or 0X), but not after it. "010" is decimal
// 10. A hex value that fits in 32 bits wraps into the signed range, so $FFFFFFFF gives -1, while a
// decimal value out of range fails. Hex leading zeros do not count toward the width, so
// $00000000000A is 10, but $100000000 needs 33 bits and fails.
TEST(IntegerText, AcceptsExactlyTheIntegerSyntax)
{
    const struct {
        const char* text;
        std::optional<int32_t> value;
    } cases[] = {
        {"0", 0},
        {"12", 12},
        {"   12", 12},
        {"+5", 5},
        {"-5", -5},
        {"010", 10},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"$A", 10},
        {"x1F", 31},
        {"X1f", 31},
        {"0x1F", 31},
        {"0X1f", 31},
        {"-$A", -10},
        {"$FFFFFFFF", -1},
        {"$80000000", INT32_MIN},
        {"  -0x10", -16},
        {"$00000000000A", 10},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"x", std::nullopt},
        {"0x", std::nullopt},
        {"12 ", std::nullopt},
        {"1 2", std::nullopt},
        {"- 5", std::nullopt},
        {"\t5", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$100000000", std::nullopt},
        {"1a", std::nullopt},
        {"+-1", std::nullopt},
        {"0x-1", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseIntegerText(c.text), c.value);
        // IsIntegerText must accept exactly the texts that ParseIntegerText gives a value for.
        EXPECT_EQ(IsIntegerText(c.text), c.value.has_value());
    }
}

TEST(IntegerText, ConversionErrorNamesTheText)
{
    // The message quotes the text exactly as given, trailing space and empty text included.
    EXPECT_EQ(ErrorOf([] { StrToInt("7 "); }), "'7 ' is not a valid integer value");
    EXPECT_EQ(ErrorOf([] { StrToInt(""); }), "'' is not a valid integer value");
    EXPECT_THROW(StrToInt("abc"), ConvertError);
    EXPECT_EQ(IntToStr(-42), "-42");
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(WrapAdd(INT32_MAX, 1), INT32_MIN);
    // 21474837 * 100 = 2147483700, which is 53 above INT32_MAX; wrapping subtracts 2^32 and gives
    // -2147483596.
    EXPECT_EQ(WrapMul(21474837, 100), -2147483596);
}

// '@', '[', '`' and '{' sit just beside the ASCII letter ranges and must not fold. Bytes above
// 0x7F are left as they are and compared exactly.
TEST(AsciiCase, OnlyTheAsciiLettersFold)
{
    EXPECT_EQ(AsciiLower("aBc-Z9@[`{"), "abc-z9@[`{");
    EXPECT_EQ(AsciiUpper("\xC3\xA4\xE9 az"), "\xC3\xA4\xE9 AZ");
    const struct {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"pro_crit.INI", "PRO_CRIT.ini", true}, {"", "", true},    {"ab", "abc", false},
        {"\xC3\xA4", "\xC3\x84", false},        {"@", "`", false}, {"[", "{", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AsciiEqualsIgnoringCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

// Known codes have fixed texts, and any other code reads "I/O error N". For ENOENT, the code
// depends on whether the parent folder exists: 2 when it does, 3 when it does not. EROFS maps to
// the same code as EACCES.
TEST(IoErrors, MessagesAndErrnoMapping)
{
    const std::pair<int, const char*> table[] = {
        {2, "File not found"},
        {3, "Invalid filename"},
        {4, "Too many open files"},
        {5, "File access denied"},
        {100, "Read beyond end of file"},
        {101, "Disk full"},
        {106, "Invalid numeric input"},
        {6, "I/O error 6"},
        {183, "I/O error 183"},
    };
    for (const auto& [code, text] : table)
        EXPECT_EQ(IoError(code).what(), std::string(text));

    TempDir dir;
    EXPECT_EQ(IoCodeFromErrno(ENOENT, dir / "missing.txt"), 2);
    EXPECT_EQ(IoCodeFromErrno(ENOENT, dir / "no-folder/missing.txt"), 3);
    EXPECT_EQ(IoCodeFromErrno(EACCES, "x"), 5);
    EXPECT_EQ(IoCodeFromErrno(EROFS, "x"), 5);
    EXPECT_EQ(IoCodeFromErrno(EMFILE, "x"), 4);
    EXPECT_EQ(IoCodeFromErrno(ENOSPC, "x"), 101);
    EXPECT_EQ(IoCodeFromErrno(EEXIST, "x"), 183);
}

// Lines end at LF, and a CR is dropped only just before an LF, so a lone CR stays in the line. A
// final line ending adds no empty line, but a second one does. The byte 0x1A ends the text, and
// NUL bytes are kept. Writing ends each line with CR LF and leaves the bytes as given.
TEST(TextFiles, LineEndsAndEndOfText)
{
    TempDir dir;
    const std::string path = dir / "t.txt";
    const struct {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb\nc", {"a", "b", "c"}},
        {"a\r\n", {"a"}},
        {"a\r\n\r\n", {"a", ""}},
        {"a\rb\n", {"a\rb"}},
        {"one\x1Atwo\r\n", {"one"}},
        {"\x1A", {}},
        {"", {}},
        {std::string("n\0ul\n", 5), {std::string("n\0ul", 4)}},
    };
    for (const auto& c : cases) {
        testsupport::WriteFile(path, c.bytes);
        TextReader reader(path);
        std::vector<std::string> lines;
        while (!reader.Eof())
            lines.push_back(reader.ReadLine());
        EXPECT_EQ(lines, c.lines) << testing::PrintToString(c.bytes);
    }
    EXPECT_EQ(ErrorOf([&] { TextReader r(dir / "missing"); }), "File not found");

    {
        TextWriter writer(path);
        writer.WriteLine("x\xE9");
        writer.WriteLine("");
        writer.Close();
    }
    EXPECT_EQ(testsupport::ReadFile(path), "x\xE9\r\n\r\n");
}

// Read-only clears every write bit (0664 becomes 0444); archive gives write back to the owner only
// (0644). Opening for writing, creating and deleting are refused while the file is read-only, and
// the content stays intact.
TEST(Attributes, ReadOnlyAndArchiveMapToWriteBits)
{
    TempDir dir;
    const std::string path = dir / "f.pro";
    testsupport::WriteFile(path, "abcd");
    ::chmod(path.c_str(), 0664);

    EXPECT_TRUE(SetFileAttr(path, kAttrReadOnly));
    EXPECT_EQ(testsupport::FileMode(path), 0444);
    EXPECT_TRUE(IsReadOnly(path));
    // Root is not stopped by permission bits; the layer refuses anyway.
    EXPECT_EQ(ErrorOf([&] { ByteFile::OpenReadWrite(path); }), "File access denied");
    EXPECT_EQ(ErrorOf([&] { ByteFile::Create(path); }), "File access denied");
    EXPECT_FALSE(DeleteFile(path));
    EXPECT_EQ(ReadAllBytes(path), "abcd");

    EXPECT_TRUE(SetFileAttr(path, kAttrArchive));
    EXPECT_EQ(testsupport::FileMode(path), 0644);
    EXPECT_NO_THROW(ByteFile::OpenReadWrite(path));
    EXPECT_FALSE(SetFileAttr(dir / "missing", kAttrArchive));
}

TEST(ByteFiles, ErrorsOfOpeningAndReading)
{
    TempDir dir;
    // An empty path gives code 6, not "File not found".
    EXPECT_EQ(ErrorOf([] { ByteFile::OpenReadWrite(""); }), "I/O error 6");
    EXPECT_EQ(ErrorOf([&] { ByteFile::OpenReadWrite(dir / "missing.pro"); }), "File not found");
    EXPECT_EQ(ErrorOf([&] { ByteFile::OpenReadWrite(dir / "nofolder/x.pro"); }), "Invalid filename");
    // A folder opened as a byte file is refused as access denied.
    EXPECT_EQ(ErrorOf([&] { ByteFile::OpenReadWrite(dir.path()); }), "File access denied");

    testsupport::WriteFile(dir / "short", "ab");
    ByteFile file = ByteFile::OpenReadWrite(dir / "short");
    EXPECT_EQ(file.Size(), 2);
    file.Seek(1);
    char buffer[2];
    // After Seek(1) only one of the two bytes is left, so reading two fails.
    EXPECT_EQ(ErrorOf([&] { file.Read(buffer, 2); }), "Read beyond end of file");
}

// Mask matching ignores case, and files starting with a dot and folders are skipped. "*.*" also
// matches "noext", so it counts all 5 visible files: 6 written, minus the hidden one, with the
// folder left out. A missing folder gives an empty list instead of an error.
TEST(FolderScan, MasksHiddenFilesAndFolders)
{
    TempDir dir;
    for (const char* name : {"00000001.pro", "B.PRO", "c.Pro", ".hidden.pro", "x.txt", "noext"})
        testsupport::WriteFile(dir / name, "");
    testsupport::MakeDirs(dir / "folder.pro");

    auto names = ScanFolder(dir.path(), "*.pro");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"00000001.pro", "B.PRO", "c.Pro"}));
    EXPECT_EQ(ScanFolder(dir.path(), "*.*").size(), 5u);
    EXPECT_TRUE(ScanFolder(dir / "missing", "*.pro").empty());

    EXPECT_TRUE(MatchesMask("Crit-2.GIF", "crit-?.gif"));
    // A ';' separates alternative masks.
    EXPECT_TRUE(MatchesMask("a.gif", "x.lst;*.gif"));
    EXPECT_FALSE(MatchesMask("a.gif", "a.gi"));
    // A mask must match the whole name, not just its start.
    EXPECT_FALSE(MatchesMask("ab", "a"));
    // The '*' must try later matches: the first "ab" in "abcabd" is followed by "c", so only the
    // second "ab" can end the match.
    EXPECT_TRUE(MatchesMask("abcabd", "*abd"));
}

// An existing target is never replaced: the move fails with code 183 and leaves the target intact.
// A missing target folder gives code 3.
TEST(Folders, MoveNeverReplaces)
{
    TempDir dir;
    testsupport::WriteFile(dir / "a", "new");
    testsupport::WriteFile(dir / "b", "old");
    EXPECT_EQ(ErrorOf([&] { MoveFileNoReplace(dir / "a", dir / "b"); }), "I/O error 183");
    EXPECT_EQ(testsupport::ReadFile(dir / "b"), "old");
    EXPECT_EQ(ErrorOf([&] { MoveFileNoReplace(dir / "a", dir / "none/b"); }), "Invalid filename");
    MoveFileNoReplace(dir / "a", dir / "c");
    EXPECT_EQ(testsupport::ReadFile(dir / "c"), "new");
    EXPECT_FALSE(FileExists(dir / "a"));

    // Across file systems the move copies, still never replacing.
    if (DirectoryExists("/dev/shm")) {
        char pattern[] = "/dev/shm/tolvane-move-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        const std::string other = std::string(pattern) + "/moved";
        MoveFileNoReplace(dir / "c", other);
        EXPECT_EQ(testsupport::ReadFile(other), "new");
        EXPECT_FALSE(FileExists(dir / "c"));
        EXPECT_EQ(ErrorOf([&] { MoveFileNoReplace(dir / "b", other); }), "I/O error 183");
        EXPECT_EQ(testsupport::ReadFile(other), "new");
        ::unlink(other.c_str());
        ::rmdir(pattern);
    }

    EXPECT_TRUE(ForceDirectories(dir / "x/y/z"));
    EXPECT_TRUE(DirectoryExists(dir / "x/y/z"));
    // A folder that still has contents is not removed.
    EXPECT_FALSE(RemoveDirectory(dir / "x"));
    EXPECT_EQ(JoinPath("/p", "n"), "/p/n");
    // JoinPath adds a separator only when the folder does not already end with one.
    EXPECT_EQ(JoinPath("/p/", "n"), "/p/n");
}

// A bare name is looked up in the program folder, or in the folder given as the second argument. A
// file that is not an executable, a missing file, and an executable without the section all give
// an empty string.
TEST(VersionInfo, ReadsTheSectionOfTheNamedExecutable)
{
    const std::string self = ProgramFolder() + "/tests_platform";
    ASSERT_TRUE(FileExists(self));
    EXPECT_EQ(GetFileVersionText(self), "3.0.12.65535");
    EXPECT_EQ(GetFileVersionText("tests_platform"), "3.0.12.65535");  // bare name: program folder

    TempDir dir;
    testsupport::WriteFile(dir / "plain", "not an executable");
    EXPECT_EQ(GetFileVersionText("plain", dir.path()), "");
    EXPECT_EQ(GetFileVersionText("missing", dir.path()), "");
    EXPECT_EQ(GetFileVersionText("/bin/true"), "");  // an executable without the section
}

namespace {

// ZIP_TRUNCATE replaces an existing archive. The buffer sources do not take over the entry bytes,
// and libzip reads them at zip_close, so `entries` must live until then. ZIP_FL_ENC_RAW stores
// each name byte for byte.
void MakeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    int err = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, bytes] : entries) {
        zip_source_t* src = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        ASSERT_GE(zip_file_add(zip, name.c_str(), src, ZIP_FL_ENC_RAW), 0);
    }
    ASSERT_EQ(zip_close(zip), 0);
}

}  // namespace

TEST(Unzip, ExtractsByBareNameIntoTheFolderOnly)
{
    TempDir dir;
    const std::string archive = dir / "frm_critters.zip";
    const std::string out = dir / "prog/temp";
    testsupport::MakeDirs(out);
    MakeZip(archive, {{"art/crit-2.gif", "two"},
                      {"crit-3.gif", "three"},
                      {"../escape.gif", "bad"},
                      {"/abs/evil.gif", "bad2"},
                      {"..\\back.gif", "bad3"},
                      {"dir/", ""}});

    // The mask ignores case and picks only the matching entry.
    ExtractMatching(archive, out, "CRIT-2.GIF");
    EXPECT_EQ(testsupport::ReadFile(out + "/crit-2.gif"), "two");
    EXPECT_FALSE(FileExists(out + "/crit-3.gif"));

    // Entries with folder parts land in the folder under their bare names, nowhere else.
    ExtractMatching(archive, out, "*.gif");
    EXPECT_EQ(testsupport::ReadFile(out + "/escape.gif"), "bad");
    EXPECT_EQ(testsupport::ReadFile(out + "/evil.gif"), "bad2");
    EXPECT_EQ(testsupport::ReadFile(out + "/back.gif"), "bad3");
    EXPECT_FALSE(FileExists(dir / "prog/escape.gif"));
    EXPECT_FALSE(FileExists("/abs/evil.gif"));

    // A link planted in the folder is replaced, not followed.
    testsupport::WriteFile(dir / "victim", "keep");
    ::unlink((out + "/crit-2.gif").c_str());
    ASSERT_EQ(::symlink((dir / "victim").c_str(), (out + "/crit-2.gif").c_str()), 0);
    ExtractMatching(archive, out, "crit-2.gif");
    EXPECT_EQ(testsupport::ReadFile(dir / "victim"), "keep");
    EXPECT_EQ(testsupport::ReadFile(out + "/crit-2.gif"), "two");

    ExtractMatching(archive, out, "nothing.gif");  // no match: no error
    // Both separators cut the name. A name ending in ".." has no bare name, just as the "dir/"
    // entry has none, and such entries leave nothing in the folder.
    EXPECT_EQ(BareEntryName("a/b\\c.gif"), "c.gif");
    EXPECT_EQ(BareEntryName("a/.."), "");
}

// The archive with the uncompressed size of its first entry stated as `size`, in its local header
// and in the central directory.
std::string WithStatedSize(std::string zip, uint32_t size)
{
    // Writes `size` into four bytes, least significant first, so a size of 10 becomes 0A 00 00 00.
    const auto put = [&](size_t at) {
        for (size_t i = 0; i < 4; ++i)
            zip[at + i] = char(size >> (8 * i));
    };
    // Within the local file header, the uncompressed size lies 22 bytes after the signature;
    // within the central directory entry, it lies 24 bytes after. find() locates the first of
    // each, which is the first entry.
    put(zip.find("PK\x03\x04") + 22);
    put(zip.find("PK\x01\x02") + 24);
    return zip;
}

// The archive frm_critters.zip in the folder, the size of its first entry stated as `statedSize`
// (0: as written).
std::string MakeArchive(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& entries,
                        uint32_t statedSize)
{
    const std::string archive = folder + "/frm_critters.zip";
    MakeZip(archive, entries);
    // A stated size of 0 means the archive is left as written, so a stated size of zero cannot be
    // tried this way.
    if (statedSize)
        testsupport::WriteFile(archive, WithStatedSize(testsupport::ReadFile(archive), statedSize));
    return archive;
}

// Exactly 1000 bytes extracts. One byte more is refused by the stated size before writing: the old
// crit.gif stays and small.gif is not reached. A size stated as 10 with 5000 bytes given is caught
// while writing: the partial file is removed, the old crit.gif with it, and small.gif is not
// written.
TEST(Unzip, RefusesAnEntryLargerThanTheLimitBeforeAndWhileWritingIt)
{
    constexpr uint64_t kLimit = 1000;
    const struct {
        const char* what;
        std::string bytes;
        uint32_t statedSize;  // 0: as written
        bool extracted;
        std::set<std::string> left;
    } cases[] = {
        {"at the limit", std::string(1000, 'a'), 0, true, {"crit.gif", "small.gif"}},
        {"one byte more: nothing is written", std::string(1001, 'a'), 0, false, {"crit.gif"}},
        {"stated small, giving more: the partial file goes", std::string(5000, '\0'), 10, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string archive =
            MakeArchive(dir.path(), {{"art/crit.gif", c.bytes}, {"small.gif", "s"}}, c.statedSize);
        const std::string out = dir / "temp";
        testsupport::MakeDirs(out);
        testsupport::WriteFile(out + "/crit.gif", "old");

        EXPECT_EQ(ErrorOf([&] { ExtractMatching(archive, out, "*.gif", kLimit); }),
                  c.extracted ? "(no error)"
                              : "Cannot extract \"crit.gif\" from \"" + archive + "\": Entry larger than 1000 bytes");
        EXPECT_EQ(testsupport::NamesIn(out), c.left);
        if (c.left.count("crit.gif")) {
            EXPECT_EQ(testsupport::ReadFile(out + "/crit.gif"), c.extracted ? c.bytes : "old");
        }
    }

    // The limit of the picture archive; a highly compressible entry just above it.
    static_assert(kMaxEntrySize == 64u << 20);
    TempDir dir;
    const std::string archive = dir / "frm_critters.zip";
    // One byte over 64 MiB; the zeros compress so well that the archive stays small.
    MakeZip(archive, {{"crit.gif", std::string(kMaxEntrySize + 1, '\0')}});
    EXPECT_EQ(ErrorOf([&] { ExtractMatching(archive, dir / "temp", "crit.gif"); }),
              "Cannot extract \"crit.gif\" from \"" + archive + "\": Entry larger than 64 MiB");
    EXPECT_FALSE(FileExists(dir / "temp/crit.gif"));
}

// One budget spans several extractions. 600 + 400 fills 1000 exactly. With 600 + 401, the second
// extraction is refused and a.gif stays. Under "*.gif", the stated sizes are summed before
// anything is written, so neither file appears. A stated 10 with 5000 given crosses the budget
// while writing, and the partial file goes.
TEST(Unzip, ABudgetBoundsWhatExtractionsWriteTogetherBeforeAndWhileWriting)
{
    constexpr uint64_t kBudget = 1000;
    const std::string a600(600, 'a'), b400(400, 'b'), b401(401, 'b');
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> entries;
        uint32_t statedSize;             // of the first entry; 0: as written
        std::vector<const char*> masks;  // one extraction each, all from the one budget
        const char* crossing;            // the entry the last extraction names; nullptr: no error
        std::set<std::string> left;
    } cases[] = {
        // clang-format off
        {"filled exactly by two extractions", {{"a.gif", a600}, {"b.gif", b400}}, 0, {"a.gif", "b.gif"}, nullptr,
         {"a.gif", "b.gif"}},
        {"one byte more: nothing of the second is written", {{"a.gif", a600}, {"b.gif", b401}}, 0,
         {"a.gif", "b.gif"}, "b.gif", {"a.gif"}},
        {"stated sizes crossing it in one extraction: nothing is written", {{"a.gif", a600}, {"b.gif", b401}}, 0,
         {"*.gif"}, "b.gif", {}},
        {"stated small, giving more: the partial file goes", {{"a.gif", std::string(5000, '\0')}, {"b.gif", "s"}},
         10, {"*.gif"}, "a.gif", {}},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string archive = MakeArchive(dir.path(), c.entries, c.statedSize);
        const std::string out = dir / "temp";
        testsupport::MakeDirs(out);
        ExtractionBudget budget(kBudget);
        std::string error = "(no error)";
        for (const char* mask : c.masks) {
            // Only the last extraction of a case may fail; any earlier error is reported here.
            EXPECT_EQ(error, "(no error)") << "an extraction before the last";
            error = ErrorOf([&] { ExtractMatching(archive, out, mask, kMaxEntrySize, &budget); });
        }
        EXPECT_EQ(error, c.crossing ? "Cannot extract \"" + std::string(c.crossing) + "\" from \"" + archive +
                                          "\": Entries larger than 1000 bytes in total"
                                    : "(no error)");
        EXPECT_EQ(testsupport::NamesIn(out), c.left);
    }

    // The entry limit and its message come first: by the stated size, and by the bytes given, also
    // when the budget runs out before the limit is reached (several reads of the entry).
    constexpr uint64_t kLimit = 200000;
    for (const uint32_t statedSize : {uint32_t(0), uint32_t(1000)}) {
        SCOPED_TRACE(statedSize ? "stated small" : "stated as written");
        TempDir dir;
        // 300000 bytes against an entry limit of 200000 and a budget of 100000. The budget runs
        // out first, yet the entry-limit message must win, both when the stated size gives the
        // excess away beforehand and when only the bytes given do.
        const std::string archive = MakeArchive(dir.path(), {{"b.gif", std::string(300000, '\0')}}, statedSize);
        testsupport::MakeDirs(dir / "temp");
        ExtractionBudget budget(kLimit / 2);
        EXPECT_EQ(ErrorOf([&] { ExtractMatching(archive, dir / "temp", "*.gif", kLimit, &budget); }),
                  "Cannot extract \"b.gif\" from \"" + archive + "\": Entry larger than 200000 bytes");
        EXPECT_EQ(testsupport::NamesIn(dir / "temp"), std::set<std::string>{});
    }
}

TEST(Unzip, ArchiveErrors)
{
    TempDir dir;
    // A missing archive, an empty file and a file that is not an archive each give their own
    // message.
    EXPECT_EQ(ErrorOf([&] { ExtractMatching(dir / "none.zip", dir.path(), "*"); }), "File not found");
    testsupport::WriteFile(dir / "empty.zip", "");
    EXPECT_EQ(ErrorOf([&] { ExtractMatching(dir / "empty.zip", dir.path(), "*"); }), "Invalid Stream");
    testsupport::WriteFile(dir / "text.zip", "this is not an archive at all");
    EXPECT_EQ(ErrorOf([&] { ExtractMatching(dir / "text.zip", dir.path(), "*"); }), "Unhandled Archive Type");
}

// Guarded catches the error, shows its text under the program's name as caption with a full stop
// added unless the text already ends with one, and returns, so the next call still runs.
// ShowMessage goes to the messages and not the errors, and its text is shown as given.
TEST(DispatchGuard, ShowsTheErrorWithAFullStopAndGoesOn)
{
    testsupport::BoxLog log;
    bool after = false;
    Guarded([] { throw IoError(2); });
    Guarded([] { StrToInt("q"); });
    Guarded([] { throw Error("Ends with a stop."); });
    Guarded([&] { after = true; });
    EXPECT_TRUE(after);
    EXPECT_EQ(log.errors,
              (std::vector<std::string>{"File not found.", "'q' is not a valid integer value.", "Ends with a stop."}));
    EXPECT_EQ(log.lastCaption, "tests_platform");
    ShowMessage("Check red fields!");
    EXPECT_EQ(log.messages, std::vector<std::string>{"Check red fields!"});
}
