// The version section of executables laid out by hand: what is read and when the text is empty.
#include "platform/version_info.h"
#include "tests/support/elf_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <elf.h>

using platform::GetFileVersionText;
using testsupport::ElfLayout;
using testsupport::TempDir;

// Each case rewrites the same file. A renamed or short section, a missing mark, a record past the
// end or a cut table all give empty text, while every readable layout, 32-bit included, gives the
// same version.
TEST(VersionSection, TextOrEmptyByTheLayout)
{
    // At 0x3F0 the record still fits inside the 0x400-byte file. Eight bytes later, at 0x3F8, the
    // section runs past the end and the text is empty.
    const struct {
        const char* what;
        ElfLayout layout;
        const char* text;
    } cases[] = {
        {"64-bit", {}, "1.4.6.11"},
        {"32-bit", {.elf32 = true}, "1.4.6.11"},
        {"record at the very end", {.section = 0x3F0, .table = 0x200, .size = 0x400}, "1.4.6.11"},
        {"no version section", {.sectionName = ".version"}, ""},
        {"short section", {.sectionSize = sizeof(platform::FileVersionRecord) - 1}, ""},
        {"section beyond the end", {.section = 0x3F8, .table = 0x200, .size = 0x400}, ""},
        {"record without its mark", {.magic = "FILEVEX"}, ""},
        {"table cut short", {.size = 0x300 + 3 * sizeof(Elf64_Shdr)}, ""},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testsupport::WriteElfExecutable(dir / "Tolvane", c.layout));
        // The file name and its folder are passed separately.
        EXPECT_EQ(GetFileVersionText("Tolvane", dir.path()), c.text);
    }
}

TEST(VersionSection, OnlyTheHeaderTablesNamesAndRecordAreRead)
{
    TempDir dir;
    // The fixture's terabyte file needs a file system that can hold it; otherwise the test is
    // skipped rather than failed.
    if (!testsupport::WriteElfExecutable(dir / "Tolvane", testsupport::kTerabyteExecutable))
        GTEST_SKIP() << "the file system holds no file of a terabyte";
    EXPECT_EQ(GetFileVersionText("Tolvane", dir.path()), "1.4.6.11");
}
