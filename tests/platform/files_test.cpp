// Opening files by name: regular files only, never waiting; text read through a buffer; the
// copy behind a move across file systems.
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/text_file.h"
#include "platform/unzip.h"
#include "tests/support/fifo_drain.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using testsupport::ErrorOf;
using testsupport::TempDir;

namespace {

// The error of the action on `path`; should the action wait in the open of a FIFO, it goes on
// and the test fails instead of hanging.
std::string ErrorWithoutWaiting(const std::string& path, const std::function<void(const std::string&)>& action)
{
    const testsupport::FifoWriter writer(path);
    return ErrorOf([&] { action(path); });
}

// The lines of a text as the platform defines them, split in one piece.
std::vector<std::string> LinesOf(std::string text)
{
    text = text.substr(0, text.find('\x1A'));
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t lf = text.find('\n', pos);
        if (lf == std::string::npos) {
            lines.push_back(text.substr(pos));
            break;
        }
        std::string line = text.substr(pos, lf - pos);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        pos = lf + 1;
    }
    return lines;
}

}  // namespace

TEST(RegularFilesOnly, EveryReaderRefusesFifosDevicesAndFolders)
{
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0666), 0);
    testsupport::MakeDirs(dir / "folder");
    ASSERT_EQ(::symlink("/dev/null", (dir / "device").c_str()), 0);

    const std::pair<const char*, std::function<void(const std::string&)>> readers[] = {
        {"TextReader", [](const std::string& p) { TextReader reader(p); }},
        {"OpenRead", [](const std::string& p) { ByteFile::OpenRead(p); }},
        {"OpenReadWrite", [](const std::string& p) { ByteFile::OpenReadWrite(p); }},
        {"ReadAllBytes", [](const std::string& p) { ReadAllBytes(p); }},
        {"RequireRegularFile", [](const std::string& p) { RequireRegularFile(p); }},
        {"ExtractMatching", [&](const std::string& p) { ExtractMatching(p, dir / "folder", "*"); }},
    };
    for (const auto& [reader, action] : readers) {
        for (const char* kind : {"fifo", "folder", "device"})
            EXPECT_EQ(ErrorWithoutWaiting(dir / kind, action), "File access denied") << reader << " of a " << kind;
    }

    // A regular file, also behind a link, still opens.
    testsupport::WriteFile(dir / "plain", "a\r\n");
    ASSERT_EQ(::symlink((dir / "plain").c_str(), (dir / "link").c_str()), 0);
    EXPECT_EQ(ReadAllBytes(dir / "link"), "a\r\n");
    EXPECT_NO_THROW(ByteFile::OpenReadWrite(dir / "link"));
    EXPECT_EQ(ErrorOf([&] { RequireRegularFile(dir / "missing"); }), "File not found");
}

TEST(RegularFilesOnly, EveryWriterRefusesFifosDevicesAndFoldersAndLeavesThem)
{
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0666), 0);
    testsupport::MakeDirs(dir / "folder");
    ASSERT_EQ(::symlink("/dev/null", (dir / "device").c_str()), 0);
    const std::string bytes(100000, 'x');  // more than a pipe holds

    const std::pair<const char*, std::function<void(const std::string&)>> writers[] = {
        {"Create", [](const std::string& p) { ByteFile::Create(p); }},
        {"TextWriter",
         [&](const std::string& p) {
             TextWriter writer(p);
             writer.WriteLine(bytes);
             writer.Close();
         }},
        {"WriteAllBytes", [&](const std::string& p) { WriteAllBytes(p, bytes); }},
    };
    for (const auto& [writer, write] : writers) {
        const auto& action = write;  // a lambda cannot capture a structured binding in C++20
        for (const char* kind : {"fifo", "folder", "device"}) {
            const auto result = testsupport::ErrorWhileDraining(dir / kind, [&] { action(dir / kind); });
            EXPECT_EQ(result.error, "File access denied") << writer << " of a " << kind;
            EXPECT_EQ(result.drained, 0u) << writer << " of a " << kind;
        }
    }
    EXPECT_TRUE(testsupport::IsFifo(dir / "fifo"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
    EXPECT_EQ(std::filesystem::read_symlink(dir / "device"), "/dev/null");

    // A regular file, also behind a link, is still emptied and written; a missing one is created.
    testsupport::WriteFile(dir / "plain", "old contents");
    ASSERT_EQ(::symlink((dir / "plain").c_str(), (dir / "link").c_str()), 0);
    WriteAllBytes(dir / "link", "new");
    EXPECT_EQ(testsupport::ReadFile(dir / "plain"), "new");
    WriteAllBytes(dir / "fresh", "a");
    EXPECT_EQ(testsupport::ReadFile(dir / "fresh"), "a");
}

TEST(TextFiles, LinesAcrossTheReadBufferAsInOnePiece)
{
    constexpr size_t kChunk = 65536;
    const std::string filler(kChunk - 1, 'f');
    const std::string cases[] = {
        filler + "\r\nnext\r\n",                      // CR ends one read, LF begins the next
        filler + "\r",                                // a CR at the very end is kept
        filler + "x\nnext",                           // LF first byte of the second read
        std::string(3 * kChunk + 5, 'L') + "\nlast",  // a line longer than the buffer
        filler + "ab\x1Atail\r\n",                    // byte 26 in the second read
        std::string(kChunk, '\n'),                    // only line ends, exactly one read
        std::string(kChunk, 'z') + "\x1A",            // byte 26 alone in the second read
        std::string(kChunk + 3, '\0') + "\n\0",       // NUL bytes are text
    };
    TempDir dir;
    const std::string path = dir / "t.txt";
    for (const std::string& text : cases) {
        testsupport::WriteFile(path, text);
        TextReader reader(path);
        std::vector<std::string> lines;
        while (!reader.Eof())
            lines.push_back(reader.ReadLine());
        EXPECT_EQ(reader.ReadLine(), "");
        EXPECT_EQ(lines, LinesOf(text)) << "case of " << text.size() << " bytes";

        // Piece by piece: the pieces of each line join up to the same lines.
        TextReader pieces(path);
        std::vector<std::string> joined;
        while (!pieces.Eof()) {
            std::string line;
            for (bool lineEnd = false; !lineEnd;)
                line += pieces.ReadPiece(lineEnd);
            joined.push_back(line);
        }
        EXPECT_EQ(joined, lines) << "pieces of " << text.size() << " bytes";

        // Skipping every other line leaves the others as they read.
        TextReader skipping(path);
        std::vector<std::string> kept;
        for (size_t i = 0; !skipping.Eof(); ++i) {
            if (i % 2 == 1) {
                skipping.SkipLine();
                continue;
            }
            kept.push_back(skipping.ReadLine());
            EXPECT_EQ(kept.back(), lines[i]) << "line " << i << " of the case of " << text.size() << " bytes";
        }
        EXPECT_EQ(kept.size(), (lines.size() + 1) / 2);
    }
}

TEST(Folders, AFailedCopyAcrossFileSystemsRemovesTheTargetItMade)
{
    TempDir dir;
    char pattern[] = "/dev/shm/tolvane-copy-XXXXXX";
    struct stat here {
    }, there{};
    if (!DirectoryExists("/dev/shm") || !::mkdtemp(pattern))
        GTEST_SKIP() << "no second file system";
    const std::string other = pattern;
    // Removed also when an expectation fails on the way.
    const struct Cleanup {
        std::string folder;
        ~Cleanup()
        {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    } cleanup{other};
    if (::stat(dir.path().c_str(), &here) != 0 || ::stat(other.c_str(), &there) != 0 || here.st_dev == there.st_dev)
        GTEST_SKIP() << "the temporary folder shares the file system of /dev/shm";
    const std::string source = dir / "scratch";
    const std::string target = other + "/00000001.pro";
    const std::string bytes(100000, 'p');
    testsupport::WriteFile(source, bytes);

    // A file size limit makes the copy's writes fail part-way, as a full disk does.
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    limited.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const std::string error = ErrorOf([&] { MoveFileNoReplace(source, target); });
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(error, IoError(IoCodeFromErrno(EFBIG, target)).what());
    EXPECT_FALSE(FileExists(target));
    EXPECT_EQ(testsupport::ReadFile(source), bytes);
    // So the next move is not stopped by a leftover.
    MoveFileNoReplace(source, target);
    EXPECT_EQ(testsupport::ReadFile(target), bytes);
    EXPECT_FALSE(FileExists(source));
}

TEST(AttributeRule, ReadOnlyIsSetAgainOnlyAfterTheWorkSucceeded)
{
    enum class Outcome { Returns, ReturnsTrue, ReturnsFalse, Raises };
    const struct {
        Outcome outcome;
        bool readOnlyAfter;
    } cases[] = {
        {Outcome::Returns, true},
        {Outcome::ReturnsTrue, true},
        {Outcome::ReturnsFalse, false},
        {Outcome::Raises, false},
    };
    TempDir dir;
    const std::string path = dir / "c.pro";
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.outcome));
        testsupport::WriteFile(path, "x");
        ASSERT_TRUE(SetFileAttr(path, kAttrReadOnly));
        bool writableInside = false;
        const auto inside = [&] {
            writableInside = !IsReadOnly(path);
            ByteFile::OpenReadWrite(path).Close();
        };
        const std::string error = ErrorOf([&] {
            switch (c.outcome) {
            case Outcome::Returns: WithReadOnlySetAgainAfterSuccess(path, inside); break;
            case Outcome::ReturnsTrue:
                WithReadOnlySetAgainAfterSuccess(path, [&] {
                    inside();
                    return true;
                });
                break;
            case Outcome::ReturnsFalse:
                WithReadOnlySetAgainAfterSuccess(path, [&] {
                    inside();
                    return false;
                });
                break;
            case Outcome::Raises:
                WithReadOnlySetAgainAfterSuccess(path, [&] {
                    inside();
                    throw IoError(kDiskFull);
                });
                break;
            }
        });
        EXPECT_EQ(error, c.outcome == Outcome::Raises ? "Disk full" : "(no error)");
        EXPECT_TRUE(writableInside);
        EXPECT_EQ(IsReadOnly(path), c.readOnlyAfter);
        EXPECT_EQ(testsupport::FileMode(path) & 0222, c.readOnlyAfter ? 0 : 0200);
    }
    // The attribute steps report nothing, also for a file that is not there.
    int runs = 0;
    WithReadOnlySetAgainAfterSuccess(dir / "missing.pro", [&] { ++runs; });
    WithReadOnlySetAgainAfterSuccess("", [&] { ++runs; });
    EXPECT_EQ(runs, 2);
}

TEST(Folders, PathHelpersAtTheirEdges)
{
    TempDir dir;
    testsupport::WriteFile(dir / "file", "");
    EXPECT_FALSE(ForceDirectories(""));
    EXPECT_TRUE(ForceDirectories(dir.path()));  // already there
    EXPECT_TRUE(ForceDirectories(dir / "a/b/"));
    EXPECT_TRUE(DirectoryExists(dir / "a/b"));
    EXPECT_FALSE(ForceDirectories(dir / "file"));
    EXPECT_FALSE(ForceDirectories(dir / "file/sub"));
    EXPECT_FALSE(DirectoryExists(dir / "file"));
    EXPECT_TRUE(FileExists(dir / "file"));
    EXPECT_FALSE(FileExists(dir / "a"));
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(DirectoryExists(""));

    EXPECT_EQ(JoinPath("", "n"), "n");
    EXPECT_EQ(JoinPath("p", ""), "p/");
    EXPECT_EQ(JoinPath("/", "n"), "/n");
    EXPECT_EQ(JoinPath("p", "q/n"), "p/q/n");

    const std::string program = ProgramFolder();
    ASSERT_FALSE(program.empty());
    EXPECT_TRUE(program == "/" || program.back() != '/');
    EXPECT_TRUE(FileExists(JoinPath(program, "tests_platform")));

    // A link counts as what it points to; a link that leads nowhere is not listed.
    std::filesystem::create_symlink(dir / "file", dir / "to-file.pro");
    std::filesystem::create_symlink(dir / "a", dir / "to-folder.pro");
    std::filesystem::create_symlink(dir / "gone", dir / "dangling.pro");
    EXPECT_EQ(ScanFolder(dir.path(), "*.pro"), std::vector<std::string>{"to-file.pro"});
    EXPECT_TRUE(FileExists(dir / "to-file.pro"));
    EXPECT_TRUE(DirectoryExists(dir / "to-folder.pro"));
    EXPECT_FALSE(FileExists(dir / "dangling.pro"));
}

TEST(Folders, ARealFolderReplacesWhatStandsInItsPlaceAndFollowsNoLink)
{
    TempDir dir;
    const std::string outside = dir / "outside";
    const std::string folder = dir / "program/temp";
    const struct {
        const char* what;
        std::function<void()> plant;
    } cases[] = {
        {"nothing, nor the parent", [] {}},
        {"a folder", [&] { testsupport::MakeDirs(folder); }},
        {"a link to a folder outside", [&] { std::filesystem::create_directory_symlink(outside, folder); }},
        {"a dangling link", [&] { std::filesystem::create_symlink(dir / "gone", folder); }},
        {"a file", [&] { testsupport::WriteFile(folder, "x"); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(folder.c_str(), 0666), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir / "program");
        std::filesystem::remove_all(outside);
        testsupport::MakeDirs(outside);
        testsupport::WriteFile(outside + "/notes.txt", "1");
        if (std::string(c.what) != "nothing, nor the parent")
            testsupport::MakeDirs(dir / "program");
        c.plant();
        EXPECT_TRUE(ForceRealDirectory(folder + "/"));
        EXPECT_TRUE(IsRealDirectory(folder));
        EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::symlink_status(folder)));
        EXPECT_EQ(testsupport::NamesIn(outside), std::set<std::string>{"notes.txt"});
    }
    // A link to a folder is no folder of its own, also named with a trailing separator.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory_symlink(outside, folder);
    EXPECT_FALSE(IsRealDirectory(folder));
    EXPECT_FALSE(IsRealDirectory(folder + "/"));
    EXPECT_TRUE(DirectoryExists(folder));
    EXPECT_FALSE(IsRealDirectory(""));
    EXPECT_FALSE(ForceRealDirectory(""));
    testsupport::WriteFile(dir / "plain", "");
    EXPECT_FALSE(ForceRealDirectory(dir / "plain/sub"));  // a file in a parent's place stays
}
