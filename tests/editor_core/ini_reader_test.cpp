/*
 * Checks the single-key look-up ReadIniValue and the many-key IniSectionReader against the same
 * expectations. These cover how section headers, key lines, letter case, line ends, byte 26 and
 * NUL bytes are matched, and where over-long values are cut. They also check that a stray or
 * hostile file neither throws nor costs memory or reads in proportion to its size. Each test
 * writes its file into a fresh TempDir. A reader must be built with every key it will later be
 * asked, since it refuses any other. Memory and read-count checks skip when the kernel offers no
 * peak figure or no /proc/self/io.
 */
#include "editor/core/ini_reader.h"

#include "platform/errors.h"
#include "tests/support/peak_memory.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace {

using editor::ReadIniValue;

// One table row: the file's bytes, the section and key asked for, and the value expected, where an
// empty expected value means the key is not found; what is printed with a failure.
struct IniCase {
    const char* what;
    std::string content;
    std::string section;
    std::string key;
    std::string expected;
};

// Each row is checked three ways: by ReadIniValue, then by an IniSectionReader driven through
// every key first in order and then backwards. A reader's answer therefore must not depend on what
// it scanned for earlier keys. The rows show that only ASCII letters fold case, that blanks around
// headers, keys and = are never trimmed, that only LF ends a line, and that a line starting with [
// ends the section even when it also holds =.
TEST(IniReader, EdgeCases)
{
    // Shared content of the first three rows, with the CRLF line ends the other rows use too.
    const std::string men = "[Description]\r\n100=Men\r\n";
    const IniCase cases[] = {
        {"plain key", men, "Description", "100", "Men"},
        {"absent key", men, "Description", "200", ""},
        {"section in small letters", men, "description", "100", "Men"},
        {"header in small letters", "[description]\r\n100=Men\r\n", "Description", "100", "Men"},
        {"blank before header", " [Description]\r\n100=Men\r\n", "Description", "100", ""},
        {"blank after header", "[Description] \r\n100=Men\r\n", "Description", "100", ""},
        {"blank before =", "[Description]\r\n100 =Men\r\n", "Description", "100", ""},
        {"blank after =", "[Description]\r\n100= Men\r\n", "Description", "100", " Men"},
        {"trailing blanks kept", "[Description]\r\n100=Men  \r\n", "Description", "100", "Men  "},
        {"second = in value", "[Description]\r\n100=a=b\r\n", "Description", "100", "a=b"},
        {"empty value", "[Description]\r\n100=\r\n200=x\r\n", "Description", "100", ""},
        {"first of two", "[Description]\r\n100=first\r\n100=second\r\n", "Description", "100", "first"},
        {"section ends at next header", "[Description]\r\n[Other]\r\n100=x\r\n", "Description", "100", ""},
        {"key line above header", "100=x\r\n[Description]\r\n200=y\r\n", "Description", "100", ""},
        {"doubled header", "[Description]\r\n[Description]\r\n100=x\r\n", "Description", "100", ""},
        {"empty and stray lines", "[Description]\r\n\r\nstray text\r\n100=x\r\n", "Description", "100", "x"},
        {"stray line after a key line", "[Description]\r\n200=y\r\nstray\r\n", "Description", "100", ""},
        {"last line without line end", "[Description]\r\n200=y\r\n100=x", "Description", "100", "x"},
        {"last line with line end", "[Description]\r\n200=y\r\n100=x\r\n", "Description", "100", "x"},
        {"header is the last line", "100=x\r\n[Description]\r\n", "Description", "100", ""},
        {"header alone without line end", "[Description]", "Description", "100", ""},
        {"empty file", "", "Description", "100", ""},
        {"LF line ends", "[Description]\n100=Men\n", "Description", "100", "Men"},
        {"CR alone is no line end", "[Description]\r100=Men\r\n", "Description", "100", ""},
        {"key case ignored", "[Description]\r\nabc=v\r\n", "Description", "ABC", "v"},
        {"leading zero", "[Description]\r\n0100=x\r\n", "Description", "100", ""},
        {"blank before key", "[Description]\r\n 100=x\r\n", "Description", "100", ""},
        {"letters beyond a-z keep their case", "[Description]\r\n\xC3\xA4=v\r\n", "Description", "\xC3\x84", ""},
        {"same bytes beyond a-z", "[D\xC3\xA9]\r\n\xC3\xA4=v\r\n", "d\xC3\xA9", "\xC3\xA4", "v"},
        {"[ line matches only through its own key", "[Description]\r\n[x=1\r\n100=x\r\n", "Description", "[x", "1"},
        {"[ line ends the scan", "[Description]\r\n[x=1\r\n100=x\r\n", "Description", "100", ""},
        {"byte 26 ends the text",
         "[Description]\r\n\x1A"
         "100=x\r\n",
         "Description", "100", ""},
        {"byte 26 after the value",
         "[Description]\r\n100=x\x1A"
         "200=y\r\n",
         "Description", "100", "x"},
        {"NUL bytes are bytes", std::string("[Description]\r\n100=a\0b\r\n", 24), "Description", "100",
         std::string("a\0b", 3)},
        {"NUL inside the key part",
         std::string("[Description]\r\n10\0"
                     "0=x\r\n100=y\r\n",
                     30),
         "Description", "100", "y"},
    };
    testsupport::TempDir dir;
    const std::string path = dir / "pro_crit.ini";
    // The empty key first, then every row's key with duplicates kept, so each reader is built with
    // its own row's key plus keys absent from that row's file.
    std::vector<std::string> keys = {""};
    for (const auto& c : cases)
        keys.push_back(c.key);
    for (const auto& c : cases) {
        testsupport::WriteFile(path, c.content);
        // The single look-up is the reference that both reader passes below must agree with.
        EXPECT_EQ(ReadIniValue(path, c.section, c.key), c.expected) << c.what;
        // One reader for many keys answers each as a fresh look-up would, whatever came before.
        for (const bool backwards : {false, true}) {
            // Built afresh for each direction, so the forward pass leaves nothing behind for the
            // backwards one.
            editor::IniSectionReader reader(path, c.section, keys);
            // The answers are thrown away; these calls only make the reader handle every other key
            // before the checked one is asked again.
            for (size_t i = 0; i < keys.size(); ++i)
                reader.Value(keys[backwards ? keys.size() - 1 - i : i]);
            EXPECT_EQ(reader.Value(c.key), c.expected)
                << c.what << (backwards ? ", keys backwards" : ", keys in order");
        }
    }
}

// Slides the text so that each byte near the header and the key lines in turn falls at index
// 65535, the last byte of a 65536-byte read, and both look-ups must still find both keys.
TEST(IniReader, HeaderAndKeyLinesAcrossTheReadBuffer)
{
    constexpr size_t kChunk = 65536;
    testsupport::TempDir dir;
    const std::string path = dir / "pro_crit.ini";
    const std::string header = "[Description]\r\n";
    const std::string tail = "\r\n100=Men\r\n2000=Rat\r\n";
    // Every byte of the header, of the key lines and of their line ends in turn the last one of a read.
    for (size_t shift = 0; shift < tail.size() + header.size(); ++shift) {
        // The filler line holds 's' bytes inside the section and the tail's leading CRLF ends it;
        // its length is 65536 - shift + tail.size(), so shift 1 puts that CR at index 65535 and
        // each larger shift moves one later tail byte there.
        const std::string inSection = header + std::string(kChunk - header.size() - shift, 's') + tail;
        // Here the filler comes before the header and the CRLF is written first, so tail.substr(2)
        // drops the tail's own one; shift 3 puts the [ of the header at index 65535.
        const std::string beforeHeader = std::string(kChunk - shift, 's') + "\r\n" + header + tail.substr(2);
        for (const std::string& content : {inSection, beforeHeader}) {
            testsupport::WriteFile(path, content);
            // Asking 2000 before 100, the reverse of file order, checks that passing the 100 line
            // on the way does not lose it for the next question.
            editor::IniSectionReader names(path, "Description", {"2000", "100"});
            EXPECT_EQ(names.Value("2000"), "Rat") << shift;
            EXPECT_EQ(names.Value("100"), "Men") << shift;
            EXPECT_EQ(ReadIniValue(path, "Description", "100"), "Men") << shift;
        }
    }
}

// A reader answers only keys named when it was built; an unnamed key throws std::invalid_argument
// and the reader still answers named keys afterwards.
TEST(IniReader, AKeyNotNamedBeforehandIsRefused)
{
    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "pro_crit.ini", "[Description]\r\n100=Men\r\n");
    editor::IniSectionReader names(dir / "pro_crit.ini", "Description", {"100"});
    EXPECT_THROW(names.Value("200"), std::invalid_argument);
    EXPECT_EQ(names.Value("100"), "Men");
}

// A path with no full stop anywhere gets .ini appended, while a full stop anywhere, even in a
// folder name, makes the path be used as given. The test skips when the temporary folder's own
// path holds one, since the first half could then not be shown.
TEST(IniReader, FileNameGetsIniOnlyWithoutAnyFullStop)
{
    testsupport::TempDir dir;
    if (dir.path().find('.') != std::string::npos)
        GTEST_SKIP() << "temporary folder name holds a full stop";
    testsupport::WriteFile(dir / "names.ini", "[Description]\r\n100=from ini\r\n");
    EXPECT_EQ(ReadIniValue(dir / "names", "Description", "100"), "from ini");

    // my.dir puts the full stop only in the folder: the bare file names must be read, not
    // names.ini beside it.
    testsupport::MakeDirs(dir / "my.dir");
    testsupport::WriteFile(dir / "my.dir/names", "[Description]\r\n100=bare\r\n");
    testsupport::WriteFile(dir / "my.dir/names.ini", "[Description]\r\n100=from ini\r\n");
    EXPECT_EQ(ReadIniValue(dir / "my.dir/names", "Description", "100"), "bare");
}

// Only a to z change. Non-ASCII bytes, the ASCII marks next to the letter ranges (backquote,
// brace, at sign, bracket), NUL bytes, the empty text and a 70000-byte text keep their bytes and
// length.
TEST(IniReader, UpperCaseTextMapsOnlyAsciiLetters)
{
    EXPECT_EQ(editor::UpperCaseText("aBc-z9"), "ABC-Z9");
    EXPECT_EQ(editor::UpperCaseText("\xC3\xA4\xE9`{@["), "\xC3\xA4\xE9`{@[");
    EXPECT_EQ(editor::UpperCaseText(std::string("a\0b", 3)), std::string("A\0B", 3));
    EXPECT_EQ(editor::UpperCaseText(""), "");
    EXPECT_EQ(editor::UpperCaseText(std::string(70000, 'q')), std::string(70000, 'Q'));
}

// A missing file is an error, unlike an absent key, which gives an empty value: a
// platform::IoError with kFileNotFound and the text File not found.
TEST(IniReader, MissingFileRaisesFileNotFound)
{
    testsupport::TempDir dir;
    try {
        ReadIniValue(dir / "absent.ini", "Description", "100");
        FAIL() << "no error";
    } catch (const platform::IoError& e) {
        EXPECT_EQ(e.code(), platform::kFileNotFound);
        EXPECT_EQ(std::string(e.what()), "File not found");
    }
}

// Random bytes must never throw, and once byte 26 is removed they must not hide a proper section
// appended after them; the table then covers long lines and long runs of line ends or NUL bytes.
TEST(IniReader, SurvivesHostileFiles)
{
    testsupport::TempDir dir;
    const std::string path = dir / "pro_crit.ini";
    const std::string tail = "\r\n[Description]\r\n100=found\r\n";

    // The fixed seed 7 writes the same garbage on every run; sizes grow from 1000 bytes in round 0
    // to 58000 bytes in round 19.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::string garbage(size_t(1000 + round * 3000), '\0');
        for (char& b : garbage)
            b = static_cast<char>(random());
        testsupport::WriteFile(path, garbage);
        EXPECT_NO_THROW(ReadIniValue(path, "Description", "100"));

        // Garbage without byte 26 before a proper section does not hide it.
        for (char& b : garbage)
            if (b == '\x1A')
                b = 'z';
        // The tail's leading CRLF closes whatever garbage line is open, so the header starts a
        // line of its own.
        testsupport::WriteFile(path, garbage + tail);
        EXPECT_EQ(ReadIniValue(path, "Description", "100"), "found");
    }

    // 100000 bytes, longer than kMaxIniValueSize: a long value comes back cut to its first
    // kMaxIniValueSize bytes, while a long stray line, key or header is skipped or matched whole;
    // the long key is asked in capitals since key case is ignored.
    const std::string longLine(100000, 'a');
    const IniCase cases[] = {
        {"long stray line", "[Description]\r\n" + longLine + "\r\n100=x\r\n", "Description", "100", "x"},
        {"long value", "[Description]\r\n100=" + longLine + "\r\n", "Description", "100",
         longLine.substr(0, editor::kMaxIniValueSize)},
        {"long key", "[Description]\r\n" + longLine + "=v\r\n", "Description", std::string(100000, 'A'), "v"},
        {"long header", "[" + longLine + "]\r\n100=x\r\n", longLine, "100", "x"},
        {"long line, no line end", "[Description]\r\n100=" + longLine, "Description", "100",
         longLine.substr(0, editor::kMaxIniValueSize)},
        {"only line ends", std::string(50000, '\n'), "Description", "100", ""},
        {"only NUL bytes", std::string(50000, '\0'), "Description", "100", ""},
        {"header then NULs", "[Description]\r\n" + std::string(50000, '\0'), "Description", "100", ""},
    };
    for (const auto& c : cases) {
        testsupport::WriteFile(path, c.content);
        EXPECT_EQ(ReadIniValue(path, c.section, c.key), c.expected) << c.what;
    }
}

// Concatenates times copies of text; times 0 gives the empty string.
std::string Repeated(const std::string& text, size_t times)
{
    std::string repeated;
    for (size_t i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

// A value over kMaxIniValueSize bytes is cut at the bound. When the whole value is valid UTF-8,
// the cut moves back to the start of the character the bound splits; when any byte is not, the cut
// lies at the bound exactly. The rest of the long line is read past, so the next key line is still
// found.
TEST(IniReader, AValueIsCutAt65535BytesAtAWholeCharacterOfUtf8AndTheRestOfItsLineIsReadPast)
{
    static_assert(editor::kMaxIniValueSize == 65535);
    const std::string ya = "\u042F", zhe = "\u0416", euro = "\u20AC", smile = "\U0001F600";
    const std::string cp1251Ya = "\xDF", cp1251Zhe = "\xC6";  // the same letters in cp1251
    struct Case {
        std::string what;
        std::string value;
        std::string kept;
    };
    // Each ya is 2 bytes, so 32767 of them fill 65534 bytes and a following zhe has only its first
    // byte at index 65534; the UTF-8 cut drops it. Likewise "a" plus 21845 three-byte euros is
    // 65536 bytes with two bytes of the last euro within the bound, so 65533 bytes are kept.
    std::vector<Case> cases = {
        {"2-byte character split", Repeated(ya, 32767) + zhe, Repeated(ya, 32767)},
        {"3-byte character, two of its bytes within", "a" + Repeated(euro, 21845), "a" + Repeated(euro, 21844)},
        {"3-byte character, one of its bytes within", "ab" + Repeated(euro, 21845), "ab" + Repeated(euro, 21844)},
        {"4-byte character, three of its bytes within", Repeated(smile, 16384), Repeated(smile, 16383)},
        {"4-byte character, one of its bytes within", "ab" + Repeated(smile, 16384), "ab" + Repeated(smile, 16383)},
        {"UTF-8 filling the bound", "a" + Repeated(ya, 32767), "a" + Repeated(ya, 32767)},
        {"UTF-8 with a character boundary at the bound", Repeated(ya, 32767) + "ab", Repeated(ya, 32767) + "a"},
        {"UTF-8 over several reads", Repeated(ya, 100000), Repeated(ya, 32767)},
        // Not UTF-8 as a whole, so shown in the code page: cut at the bound.
        {"cp1251 of the same length", Repeated(cp1251Ya, 65535) + cp1251Zhe, Repeated(cp1251Ya, 65535)},
        {"UTF-8 up to the bound, a byte of no character after it", Repeated(ya, 32767) + zhe + "\xFF",
         Repeated(ya, 32767) + zhe[0]},
        {"UTF-8 up to the bound, an overlong form after it", Repeated(ya, 32767) + zhe + "\xC0\x80",
         Repeated(ya, 32767) + zhe[0]},
        {"UTF-8 up to the bound, a surrogate after it", Repeated(ya, 40000) + "\xED\xA0\x80",
         Repeated(ya, 32767) + ya[0]},
        {"UTF-8 up to the bound, the last character unfinished", Repeated(ya, 40000) + zhe[0],
         Repeated(ya, 32767) + ya[0]},
    };
    // ASCII of every length around the bound.
    for (const size_t length : {size_t(65534), size_t(65535), size_t(65536), size_t(65537), size_t(200000)}) {
        std::string value(length, '\0');
        for (size_t i = 0; i < length; ++i)
            value[i] = char('a' + i % 26);
        // ASCII has a character boundary after every byte, so 65534 and 65535 bytes are kept whole
        // and every longer value loses everything after byte 65535.
        cases.push_back({"ASCII of " + std::to_string(length) + " bytes", value, value.substr(0, 65535)});
    }
    testsupport::TempDir dir;
    const std::string path = dir / "pro_crit.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The 200=Rat line after the long value checks that the rest of the long line is read past
        // and the next key is still found.
        testsupport::WriteFile(path, "[Description]\r\n100=" + c.value + "\r\n200=Rat\r\n");
        // Compared whole, reported by length: a failure prints no 64 KiB texts.
        const std::string one = ReadIniValue(path, "Description", "100");
        EXPECT_TRUE(one == c.kept) << one.size() << " bytes for " << c.kept.size();
        // Asking 200 first makes the reader pass over the long 100 line and still answer it, cut
        // the same way, afterwards.
        editor::IniSectionReader names(path, "Description", {"100", "200"});
        EXPECT_EQ(names.Value("200"), "Rat");
        const std::string many = names.Value("100");
        EXPECT_TRUE(many == c.kept) << many.size() << " bytes for " << c.kept.size();
    }
}

// A file of `before`, then `holes` NUL bytes that take no disk space, then `after`.
void WriteWithHoles(const std::string& path, const std::string& before, off_t holes, const std::string& after)
{
    testsupport::WriteFile(path, before);
    // truncate extends the file with zero bytes up to before.size() + holes; on a file system with
    // sparse files these take no disk blocks.
    ASSERT_EQ(::truncate(path.c_str(), off_t(before.size()) + holes), 0);
    // Append mode puts after at the new end, beyond the holes; the temporary stream closes at the
    // end of the statement.
    std::ofstream(path, std::ios::binary | std::ios::app) << after;
}

// A 48 MiB run of NUL bytes is placed in turn before the header, inside it, as a stray line, as a
// key part, as another key's value and as the asked value. None may raise peak memory by a sixth
// of its size. Only the asked value is kept, cut to kMaxIniValueSize bytes, and holes inside the
// header line break the header, so nothing is found.
TEST(IniReader, ALongLineCostsNoMemoryOfItsSize)
{
    constexpr off_t kHoles = 48 << 20;        // one line of NUL bytes
    // 48 MiB / 6 = 8 MiB.
    constexpr long long kBound = kHoles / 6;  // the reader's buffer and what the test itself uses
    const struct {
        const char* what;
        std::string before, after, expected;
    } cases[] = {
        {"nothing but holes", "", "", ""},
        {"holes before the header", "", "\r\n[Description]\r\n100=Men\r\n", "Men"},
        {"holes inside the header line", "[Description", "]\r\n100=Men\r\n", ""},
        {"holes as a stray line", "[Description]\r\n", "\r\n100=Men\r\n", "Men"},
        {"holes as a key part", "[Description]\r\n", "=x\r\n100=Men\r\n", "Men"},
        {"holes as another key's value", "[Description]\r\n200=", "\r\n100=Men", "Men"},
        {"holes as the value", "[Description]\r\n100=", "\r\n", std::string(editor::kMaxIniValueSize, '\0')},
    };
    testsupport::TempDir dir;
    const std::string path = dir / "pro_crit.ini";
    for (const auto& c : cases) {
        WriteWithHoles(path, c.before, kHoles, c.after);
        std::string value;
        const auto growth = testsupport::PeakMemoryGrowth([&] { value = ReadIniValue(path, "Description", "100"); });
        // GTEST_SKIP returns from the test, so without a peak figure no later case runs either.
        if (!growth)
            GTEST_SKIP() << "the kernel reports no peak memory";
        EXPECT_EQ(value, c.expected) << c.what;
        EXPECT_LT(*growth, kBound) << c.what;
    }
}

// Bytes this process has read from files so far (the kernel's count).
long long BytesReadSoFar()
{
    // rchar counts the bytes this process has passed through read calls, cached or not; -1 when
    // /proc/self/io cannot be read or has no rchar line.
    std::ifstream io("/proc/self/io");
    std::string name;
    long long value = 0;
    while (io >> name >> value)
        if (name == "rchar:")
            return value;
    return -1;
}

TEST(IniReader, ALookUpReadsTheFileOnlyUpToItsMatch)
{
    if (BytesReadSoFar() < 0)
        GTEST_SKIP() << "no /proc/self/io";
    testsupport::TempDir dir;
    const std::string path = dir / "pro_crit.ini";
    // The names, then 16 MB of holes: a sparse file that costs no disk space.
    testsupport::WriteFile(path, "[Description]\r\n100=Men\r\n200=Rat\r\n");
    constexpr off_t kHoles = 16 << 20;
    // truncate sets the total size to 16 MiB, with zero bytes past the names that are never
    // written.
    ASSERT_EQ(::truncate(path.c_str(), kHoles), 0);

    for (const char* key : {"100", "200"}) {
        const long long before = BytesReadSoFar();
        EXPECT_EQ(ReadIniValue(path, "Description", key), key == std::string("100") ? "Men" : "Rat");
        // kHoles / 16 is 1 MiB: a found key may cost a buffer or a few, not the 16 MiB file.
        EXPECT_LT(BytesReadSoFar() - before, kHoles / 16) << key;
    }
    // A key that is missing reads on to the end, one buffered line at a time.
    EXPECT_EQ(ReadIniValue(path, "Description", "300"), "");

    // One reader for many keys reads the front of the file once, and opens it at the first look-up.
    const long long before = BytesReadSoFar();
    // Building the reader must add less than the read of /proc/self/io itself costs, so the file
    // is not read before the first Value call.
    editor::IniSectionReader names(path, "Description", {"100", "200"});
    EXPECT_LT(BytesReadSoFar() - before, 1024);  // what reading /proc/self/io counts itself
    EXPECT_EQ(names.Value("200"), "Rat");
    EXPECT_EQ(names.Value("100"), "Men");
    EXPECT_EQ(names.Value("200"), "Rat");
    // All three look-ups together stay within the same 1 MiB allowed for one.
    EXPECT_LT(BytesReadSoFar() - before, kHoles / 16);
}

}  // namespace
