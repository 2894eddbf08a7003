// The archive writer: what it writes, and that every failure leaves no archive behind.
#include "sample/lib/zip_writer.h"

#include "platform/files.h"
#include "platform/unzip.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <ctime>

using testsupport::ErrorOf;
using testsupport::ReadFile;
using testsupport::TempDir;

// Reopens the written archive with libzip to check each entry's name, order and time stamp, then
// checks that extraction and a second write agree with it.
TEST(ZipWriter, EntriesInOrderWithTheFixedTimeStamp)
{
    TempDir dir;
    sample::WriteZip(dir / "a.zip", {{"list.lst", "one\r\n"}, {"pics/b.gif", "GIF89a"}, {"empty", ""}});
    int error = 0;
    zip_t* archive = zip_open((dir / "a.zip").c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr);
    ASSERT_EQ(zip_get_num_entries(archive, 0), 3);
    const char* names[] = {"list.lst", "pics/b.gif", "empty"};
    std::tm noon{};  // 1 January 2000, 12:00 local time, as MS-DOS time stamps are
    // tm_year counts from 1900, and the zeroed tm_mon is January.
    noon.tm_year = 100;
    noon.tm_mday = 1;
    noon.tm_hour = 12;
    // -1 lets mktime decide whether daylight saving applies, so the expected stamp matches in any
    // time zone.
    noon.tm_isdst = -1;
    for (zip_uint64_t i = 0; i < 3; ++i) {
        zip_stat_t st;
        ASSERT_EQ(zip_stat_index(archive, i, 0, &st), 0);
        EXPECT_STREQ(st.name, names[i]);
        EXPECT_EQ(st.mtime, std::mktime(&noon));
    }
    zip_discard(archive);

    TempDir out;
    // Extracting with "*" puts "pics/b.gif" at out/b.gif, without its folder, as the next checks
    // expect.
    platform::ExtractMatching(dir / "a.zip", out.path(), "*");
    EXPECT_EQ(ReadFile(out / "list.lst"), "one\r\n");
    EXPECT_EQ(ReadFile(out / "b.gif"), "GIF89a");
    sample::WriteZip(dir / "again.zip", {{"list.lst", "one\r\n"}, {"pics/b.gif", "GIF89a"}, {"empty", ""}});
    // Identical inputs must give identical bytes; the fixed time stamp keeps the clock out of the
    // file.
    EXPECT_EQ(ReadFile(dir / "again.zip"), ReadFile(dir / "a.zip"));
}

TEST(ZipWriter, FailuresRaiseAndLeaveNoArchive)
{
    TempDir dir;
    // A folder in the archive's place makes the open fail.
    testsupport::MakeDirs(dir / "folder.zip");
    const struct {
        std::string path;
        std::vector<std::pair<std::string, std::string>> entries;
    } cases[] = {
        {dir / "folder.zip", {{"a", "1"}}},                  // cannot be opened
        {dir / "bad.zip", {{"a", "1"}, {"\xFF\xFE", "2"}}},  // a name that is no UTF-8 cannot be added
        {dir / "missing/x.zip", {{"a", "1"}}},               // cannot be closed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // ErrorOf yields the text of what the write raised. The rfind at position 0 is a prefix
        // test, so each message must start with the path.
        const std::string error = ErrorOf([&] { sample::WriteZip(c.path, c.entries); });
        EXPECT_EQ(error.rfind("Cannot write archive " + c.path + ": ", 0), 0u) << error;
        // This holds even for the bad name, where the first entry was already added.
        EXPECT_FALSE(platform::FileExists(c.path));
    }
}
