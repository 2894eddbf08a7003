// The Fallout 1 to Fallout 2 conversion over a data folder, run from a scratch current directory.
#include "editor/core/convert_fo1.h"
#include "platform/files.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace editor;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// Bytes that differ at every offset, so a shifted or cut copy shows.
std::string Pattern(size_t size, int seed)
{
    // Byte i holds (i × 7 + seed) mod 256, so Pattern(412, 1) starts 1, 8, 15, and two seeds give
    // different contents of the same size.
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + size_t(seed)) & 0xFF);
    return bytes;
}

// A folder that does not exist gives an empty list, so tests can compare without checking first.
// The names are sorted because directory order is not fixed.
std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Each test gets a fresh data folder and a fresh current directory. inCwd is declared after cwd so
// the directory exists before it becomes current, and the conversion's scratch file lands inside
// it.
class ConvertFO1Test : public ::testing::Test {
protected:
    std::string Scratch() const { return cwd / kConvertScratchFile; }

    // Runs the conversion over the folder, named as the window names it (with a trailing
    // separator); the error text, or empty when it ran to its end.
    std::string Run(const TempDir& folder)
    {
        try {
            // The messages are recorded in order, so a test can tell whether the run reached its
            // done message.
            ConvertFO1Files(folder.path() + "/", [this](const std::string& text) { messages.push_back(text); });
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
    std::string Run() { return Run(data); }

    TempDir data;
    TempDir cwd;
    testsupport::ScopedCwd inCwd{cwd.path()};
    std::vector<std::string> messages;
    const std::vector<std::string> bothMessages{kConvertStartMessage, kConvertDoneMessage};
};

}  // namespace

TEST_F(ConvertFO1Test, Copies412ByteFilesPaddedAndSkipsOthers)
{
    const std::string fo1 = Pattern(412, 1);
    const std::string fo2 = Pattern(416, 2);
    WriteFile(data / "00000001.pro", fo1);
    WriteFile(data / "00000002.pro", fo2);
    platform::SetFileAttr(data / "00000001.pro", platform::kAttrReadOnly);  // converted all the same

    EXPECT_EQ(Run(), "");
    EXPECT_EQ(messages, bothMessages);
    EXPECT_EQ(
        std::string(kConvertStartMessage),
        "Start conversion FO1 *.pro files to FO2 size. After clicking \"OK\" wait until the process is completed!");

    // The 412-byte prototype is copied into converted/ with four zero bytes added, reaching 416.
    // The 416-byte file is left alone. The read-only flag stays on the source but does not pass to
    // the copy.
    ASSERT_EQ(Names(data / "converted"), std::vector<std::string>{"00000001.pro"});
    EXPECT_EQ(ReadFile(data / "converted/00000001.pro"), fo1 + std::string(4, '\0'));
    EXPECT_FALSE(platform::IsReadOnly(data / "converted/00000001.pro"));
    EXPECT_EQ(ReadFile(data / "00000001.pro"), fo1);
    EXPECT_EQ(ReadFile(data / "00000002.pro"), fo2);
    EXPECT_TRUE(platform::IsReadOnly(data / "00000001.pro"));
    EXPECT_FALSE(platform::IsReadOnly(data / "00000002.pro"));  // skipped: archive
    // After a finished run no scratch file remains.
    EXPECT_FALSE(platform::FileExists(Scratch()));
}

TEST_F(ConvertFO1Test, SecondRunStopsAtTheExistingCopyAndReplacesNothing)
{
    const std::string fo1 = Pattern(412, 3);
    WriteFile(data / "00000001.pro", fo1);
    testsupport::MakeDirs(data / "converted");
    WriteFile(data / "converted/other.pro", "keep");

    // An existing converted folder is used as it is, and files in it that the run does not produce
    // stay untouched.
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(Names(data / "converted"), (std::vector<std::string>{"00000001.pro", "other.pro"}));
    EXPECT_EQ(ReadFile(data / "converted/other.pro"), "keep");

    // The copy of the first run was edited meanwhile; the second run must not overwrite it.
    WriteFile(data / "converted/00000001.pro", "edited");
    messages.clear();
    // With the copy already present, the run stops with this text before sending the done message.
    EXPECT_EQ(Run(), "I/O error 183");
    EXPECT_EQ(messages, std::vector<std::string>{kConvertStartMessage});
    EXPECT_EQ(ReadFile(data / "converted/00000001.pro"), "edited");
    EXPECT_EQ(ReadFile(data / "converted/other.pro"), "keep");
    EXPECT_EQ(ReadFile(Scratch()), fo1 + std::string(4, '\0'));  // the finished copy stays behind
    EXPECT_FALSE(platform::IsReadOnly(data / "00000001.pro"));
}

TEST_F(ConvertFO1Test, NothingToConvertMakesNoFolderAndNoScratchFile)
{
    const struct {
        const char* what;
        std::vector<std::pair<std::string, size_t>> files;
    } cases[] = {
        {"no prototype", {}},
        {"other sizes only", {{"00000002.pro", 416}, {"00000003.pro", 0}, {"00000004.pro", 413}}},
        {"412 bytes but no prototype name", {{"notes.txt", 412}}},
    };
    // Each case uses its own folder, so nothing from an earlier case counts. In none of them may
    // the run create converted/ or leave a scratch file, yet it still sends both messages.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        for (const auto& [name, size] : c.files)
            WriteFile(folder / name, std::string(size, 'x'));
        messages.clear();
        EXPECT_EQ(Run(folder), "");
        EXPECT_EQ(messages, bothMessages);
        EXPECT_FALSE(std::filesystem::exists(folder / "converted"));
        EXPECT_FALSE(std::filesystem::exists(Scratch()));
    }
}

TEST_F(ConvertFO1Test, AConvertedFolderThatCannotBeMadeStopsTheRun)
{
    // A plain file named converted stands where the folder must go.
    WriteFile(data / "00000001.pro", Pattern(412, 4));
    WriteFile(data / "converted", "a file in the folder's place");
    EXPECT_EQ(Run(), "Invalid filename");
    EXPECT_EQ(messages, std::vector<std::string>{kConvertStartMessage});
    // The scratch copy, 412 + 4 = 416 bytes, is already written when creating the folder fails, so
    // it is left behind.
    EXPECT_EQ(ReadFile(Scratch()).size(), 416u);
    EXPECT_FALSE(platform::IsReadOnly(data / "00000001.pro"));
}

TEST_F(ConvertFO1Test, TheScratchFileIsMadeAnewAndNeverWrittenThroughWhatStoodThere)
{
    const std::string fo1 = Pattern(412, 5);
    WriteFile(data / "00000005.pro", fo1);
    // The planted links point at victim, and it must come out of every case with its text and a
    // single link.
    const std::string victim = cwd / "victim";
    const struct {
        const char* what;
        std::function<void()> plant;
    } cases[] = {
        {"link to a file", [&] { ASSERT_EQ(::symlink(victim.c_str(), Scratch().c_str()), 0); }},
        {"dangling link", [&] { ASSERT_EQ(::symlink((cwd / "gone").c_str(), Scratch().c_str()), 0); }},
        {"hard link to a file", [&] { ASSERT_EQ(::link(victim.c_str(), Scratch().c_str()), 0); }},
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(Scratch().c_str(), 0666), 0); }},
        {"leftover of a failed run", [&] { WriteFile(Scratch(), std::string(500, 'o')); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing converted/ makes every case a first run; otherwise the run would stop at the
        // existing copy.
        std::filesystem::remove_all(data / "converted");
        std::filesystem::remove(Scratch());
        WriteFile(victim, "keep");
        // Something is planted at the scratch path before the run, and the run must still succeed
        // without writing into it.
        c.plant();
        messages.clear();
        EXPECT_EQ(Run(), "");
        EXPECT_EQ(messages, bothMessages);
        EXPECT_EQ(ReadFile(victim), "keep");
        const std::string copy = data / "converted/00000005.pro";
        // Checked first: reading a FIFO would wait for a writer.
        ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(copy)));
        // A link count of one shows the copy shares no data with victim through a planted hard
        // link.
        EXPECT_EQ(std::filesystem::hard_link_count(copy), 1u);
        EXPECT_EQ(ReadFile(copy), fo1 + std::string(4, '\0'));
        // symlink_status also sees a dangling link, so this shows the planted entry itself was
        // removed; the check on gone shows a dangling link was never followed.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Scratch())));
        EXPECT_EQ(std::filesystem::hard_link_count(victim), 1u);
        EXPECT_FALSE(std::filesystem::exists(cwd / "gone"));
    }
}
