// The whole-file conversions: order of lines, line ends, attributes and the files a failure leaves.
#include "msgconv/core/conversion.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "tests/msgconv/conversion_support.h"
#include "tests/support/fifo_drain.h"
#include "tests/support/peak_memory.h"
#include "tests/support/small_file_system.h"
#include "tests/support/test_support.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

// Each test gets its own fixture, so `msg` and `ini` name two files in a folder of their own;
// neither file exists until the test writes it.
class msgconvConversion : public testing::Test {
protected:
    testsupport::TempDir dir;
    const std::string msg = dir / "pro_crit.msg";
    const std::string ini = dir / "pro_crit.ini";
};

using testsupport::ErrorOf;

TEST_F(msgconvConversion, EmptyMessageFileGivesTheHeaderOnly)
{
    WriteFile(msg, "");
    msgconv::ConvertMsgToIni(msg, ini);
    EXPECT_EQ(ReadFile(ini), "[Description]\r\n");
}

TEST_F(msgconvConversion, RoundTripWrapsTheHeaderIntoAMessageLine)
{
    // The first line ends in LF alone and the second in CR LF; the INI output ends every line with
    // CR LF.
    WriteFile(msg, "{100}{}{Men}\n{101}{}{A man.}\r\n");
    msgconv::ConvertMsgToIni(msg, ini);
    EXPECT_EQ(ReadFile(ini), "[Description]\r\n100=Men\r\n101=A man.\r\n");

    // The INI line "[Description]" has no '=', so it becomes the whole message line
    // {[Description]}.
    msgconv::ConvertIniToMsg(ini, msg);
    EXPECT_EQ(ReadFile(msg), "{[Description]}\r\n{100}{}{Men}\r\n{101}{}{A man.}\r\n");

    // That message line turns back into "[Description]" after the header the conversion always
    // writes, so each full round trip adds one header line.
    msgconv::ConvertMsgToIni(msg, ini);
    EXPECT_EQ(ReadFile(ini), "[Description]\r\n[Description]\r\n100=Men\r\n101=A man.\r\n");
}

TEST_F(msgconvConversion, Byte26EndsTheInput)
{
    // The byte 26 stops the read: the line after it is never converted, though it is well formed.
    WriteFile(msg, "{100}{}{Men}\r\n\x1A{200}{}{Women}\r\n");
    msgconv::ConvertMsgToIni(msg, ini);
    EXPECT_EQ(ReadFile(ini), "[Description]\r\n100=Men\r\n");
}

TEST_F(msgconvConversion, MessageFileIsLeftReadOnlyAndRewrittenNextTime)
{
    WriteFile(ini, "[Description]\r\n100=Men\r\n");
    msgconv::ConvertIniToMsg(ini, msg);
    EXPECT_TRUE(platform::IsReadOnly(msg));

    // This INI text has no header line, so the message file has one line only; the read-only file
    // from the first run is still replaced.
    WriteFile(ini, "100=Women\r\n");
    msgconv::ConvertIniToMsg(ini, msg);
    EXPECT_EQ(ReadFile(msg), "{100}{}{Women}\r\n");
    EXPECT_TRUE(platform::IsReadOnly(msg));

    msgconv::ConvertMsgToIni(msg, ini);  // a read-only message file is still read
    EXPECT_EQ(ReadFile(ini), "[Description]\r\n100=Women\r\n");
}

TEST_F(msgconvConversion, MissingInputLeavesTheOutputUntouched)
{
    WriteFile(msg, "{1}{}{old}\n");
    // The old output is made read-only to check that its mode, as well as its bytes, survives a
    // failed conversion.
    platform::SetFileAttr(msg, platform::kAttrReadOnly);
    const int msgMode = testsupport::FileMode(msg);
    EXPECT_EQ(ErrorOf([&] { msgconv::ConvertIniToMsg(ini, msg); }), "File not found");
    EXPECT_EQ(ReadFile(msg), "{1}{}{old}\n");
    EXPECT_EQ(testsupport::FileMode(msg), msgMode);

    std::filesystem::remove(msg);
    WriteFile(ini, "old=ini");
    EXPECT_EQ(ErrorOf([&] { msgconv::ConvertMsgToIni(msg, ini); }), "File not found");
    EXPECT_EQ(ReadFile(ini), "old=ini");
}

TEST_F(msgconvConversion, ReadOnlyIniFileIsRefusedAndUntouched)
{
    WriteFile(msg, "{100}{}{Men}\r\n");
    WriteFile(ini, "old=ini");
    // Unlike the read-only message file, which the conversion replaces, a read-only INI output is
    // refused.
    platform::SetFileAttr(ini, platform::kAttrReadOnly);
    EXPECT_EQ(ErrorOf([&] { msgconv::ConvertMsgToIni(msg, ini); }), "File access denied");
    EXPECT_EQ(ReadFile(ini), "old=ini");
}

TEST_F(msgconvConversion, AFifoAsTheOutputIsRefusedWithoutWaitingAndTheInputKept)
{
    // Some 100 KB each: more than a pipe holds.
    std::string msgText;
    std::string iniText = "[Description]\r\n";
    for (int i = 0; i < 4000; ++i) {
        msgText += "{" + std::to_string(i) + "}{}{A critter of some name}\r\n";
        iniText += std::to_string(i) + "=A critter of some name\r\n";
    }
    const struct {
        const char* what;
        std::string input, inputText, output;
        std::function<void()> convert;
    } cases[] = {
        {"MSG ---> INI", msg, msgText, ini, [&] { msgconv::ConvertMsgToIni(msg, ini); }},
        {"INI ---> MSG", ini, iniText, msg, [&] { msgconv::ConvertIniToMsg(ini, msg); }},
    };
    // Each case removes both files first, because mkfifo fails on a name that exists and the
    // previous case left its input there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(msg);
        std::filesystem::remove(ini);
        WriteFile(c.input, c.inputText);
        ASSERT_EQ(::mkfifo(c.output.c_str(), 0666), 0);
        // The FIFO is read while the conversion runs, so a conversion that opened it for writing
        // would not block; the test expects no byte read from it and the FIFO still in place.
        const auto result = testsupport::ErrorWhileDraining(c.output, c.convert);
        EXPECT_EQ(result.error, "File access denied");
        EXPECT_EQ(result.drained, 0u);
        EXPECT_TRUE(testsupport::IsFifo(c.output));
        EXPECT_EQ(ReadFile(c.input), c.inputText);
    }
}

using msgconvtest::Direction;
using msgconvtest::kDirections;

using msgconvtest::ManyLines;

TEST(msgconvReplacement, ADiskThatFillsUpLeavesTheOldOutputAsItWas)
{
    for (const Direction& d : kDirections) {
        SCOPED_TRACE(d.what);
        testsupport::TempDir dir;
        const std::string input = dir / (d.msgToIni ? "pro_crit.msg" : "pro_crit.ini");
        // 10000 lines of 33 bytes make about 330 KB of input, far more than the 128 KB file system
        // holds, while the 40000-byte old output fits there.
        WriteFile(input, ManyLines(d.msgToIni));
        testsupport::MakeDirs(dir / "disk");
        testsupport::SmallFileSystem disk(dir / "disk", "128k");
        if (!disk.mounted())
            GTEST_SKIP() << "no small file system could be mounted";
        const std::string output = dir / (d.msgToIni ? "disk/pro_crit.ini" : "disk/pro_crit.msg");
        const std::string old(40000, 'o');
        WriteFile(output, old);
        if (!d.msgToIni)
            platform::SetFileAttr(output, platform::kAttrReadOnly);  // as the last run left it
        const int mode = testsupport::FileMode(output);

        // "Disk full" must come with the old file's bytes and mode unchanged.
        EXPECT_EQ(ErrorOf([&] { d.Run(input, output); }), "Disk full");
        EXPECT_TRUE(ReadFile(output) == old) << "the old output was changed";
        EXPECT_EQ(testsupport::FileMode(output), mode);
        // Only the output's own name may remain on the small disk: a scratch file left after the
        // failure would show up here.
        EXPECT_EQ(testsupport::NamesIn(dir / "disk"),
                  std::set<std::string>{std::filesystem::path(output).filename().string()});
        EXPECT_TRUE(ReadFile(input) == ManyLines(d.msgToIni)) << "the input was changed";
    }
}

// An output name that is a link: to the input it is refused and neither file touched; to
// another file the link itself is replaced and that file kept.
TEST(msgconvReplacement, AnOutputNameThatIsALinkNeverWritesThroughIt)
{
    for (const Direction& d : kDirections) {
        for (const bool toInput : {true, false}) {
            for (const bool symbolic : {true, false}) {
                SCOPED_TRACE(std::string(d.what) + (toInput ? ", to the input" : ", to another file") +
                             (symbolic ? ", symbolic link" : ", hard link"));
                testsupport::TempDir dir;
                const std::string input = dir / (d.msgToIni ? "pro_crit.msg" : "pro_crit.ini");
                const std::string output = dir / (d.msgToIni ? "pro_crit.ini" : "pro_crit.msg");
                const std::string other = dir / "other.txt";
                const std::string text = d.msgToIni ? "{100}{}{Men}\r\n" : "100=Men\r\n";
                WriteFile(input, text);
                WriteFile(other, "other");
                // Four combinations per direction: a symbolic or hard link, pointing to the input
                // or to an unrelated file.
                const std::string& target = toInput ? input : other;
                ASSERT_EQ(symbolic ? ::symlink(target.c_str(), output.c_str()) : ::link(target.c_str(), output.c_str()),
                          0);

                const std::string error = ErrorOf([&] { d.Run(input, output); });
                EXPECT_EQ(ReadFile(input), text);
                EXPECT_EQ(ReadFile(other), "other");
                // The three names are the input, the output name and other.txt.
                EXPECT_EQ(testsupport::NamesIn(dir.path()).size(), 3u);  // no scratch file left
                struct stat st {};
                ASSERT_EQ(::lstat(output.c_str(), &st), 0);
                if (toInput) {
                    // The refusal leaves the link as it was, so a hard link to the input still
                    // counts two names for one inode.
                    EXPECT_EQ(error, "\"" + output + "\" is the same file as \"" + input + "\": nothing was converted");
                    EXPECT_TRUE(symbolic ? S_ISLNK(st.st_mode) : st.st_nlink == 2);
                } else {
                    EXPECT_EQ(error, "(no error)");
                    // The link is replaced by a new regular file with one name, and other.txt
                    // keeps "other", so nothing was written through the link.
                    EXPECT_EQ(ReadFile(output), d.msgToIni ? "[Description]\r\n100=Men\r\n" : "{100}{}{Men}\r\n");
                    EXPECT_TRUE(S_ISREG(st.st_mode) && st.st_nlink == 1);
                }
            }
        }
    }
}

TEST(msgconvReplacement, ALongLineIsConvertedWithoutBeingHeld)
{
    // 64 << 20 is 67108864 bytes; a peak memory growth under 16 MiB, a quarter of that, shows the
    // line was never held whole.
    constexpr off_t kHoles = 64 << 20;  // one line of NUL bytes, taking no disk space
    constexpr long long kBound = 16 << 20;
    const struct {
        Direction direction;
        std::string before, after, expectedBefore, expectedAfter;
    } cases[] = {
        {kDirections[0], "{100}{}{", "}\r\n", "[Description]\r\n100=", "\r\n"},
        {kDirections[1], "100=", "\r\n", "{100}{}{", "}\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction.what);
        testsupport::TempDir dir;
        const std::string input = dir / "input", output = dir / "output";
        WriteFile(input, c.before);
        // Extending the file with truncate adds a hole that reads as NUL bytes, so the input is
        // one long line after `before`.
        ASSERT_EQ(::truncate(input.c_str(), off_t(c.before.size()) + kHoles), 0);
        std::ofstream(input, std::ios::binary | std::ios::app) << c.after;

        const auto growth = testsupport::PeakMemoryGrowth([&] { c.direction.Run(input, output); });
        if (!growth)
            GTEST_SKIP() << "the kernel reports no peak memory";
        EXPECT_LT(*growth, kBound);
        const std::string written = ReadFile(output);
        // The converted line keeps every NUL byte: its size is the expected prefix, 67108864 bytes
        // and the expected suffix.
        ASSERT_EQ(written.size(), c.expectedBefore.size() + size_t(kHoles) + c.expectedAfter.size());
        EXPECT_TRUE(written.starts_with(c.expectedBefore));
        EXPECT_TRUE(written.ends_with(c.expectedAfter));
        // Searching for the first byte that is not NUL after the prefix must land exactly where
        // the suffix starts, so the middle holds nothing but NUL bytes.
        EXPECT_EQ(written.find_first_not_of('\0', c.expectedBefore.size()), written.size() - c.expectedAfter.size());
    }
}

}  // namespace
