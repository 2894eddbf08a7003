// The version section of executables laid out by hand: what is read and when the text is empty.
#include "platform/version_info.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <elf.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

using platform::GetFileVersionText;
using testsupport::TempDir;

namespace {

// Where the parts of an executable lie and what they hold.
struct Layout {
    uint64_t names = 0x100;    // the section names
    uint64_t section = 0x200;  // the version record
    uint64_t table = 0x300;    // the section table
    uint64_t size = 0x400;     // the file's size
    bool elf32 = false;
    const char* sectionName = ".fileversion";
    uint64_t sectionSize = sizeof(platform::FileVersionRecord);
    const char* magic = "FILEVER";
};

void WriteAt(int fd, uint64_t offset, const void* bytes, size_t count)
{
    ASSERT_EQ(::pwrite(fd, bytes, count, off_t(offset)), ssize_t(count));
}

// Four sections: none, the names, a text section and the version section. The file has the
// layout's size, the bytes between the parts being a hole that reads as zeros.
template <typename Ehdr, typename Shdr>
void WriteElf(int fd, const Layout& at, unsigned char elfClass)
{
    const std::string names = std::string("\0.shstrtab\0.text\0", 17) + at.sectionName + '\0';
    Ehdr header {};
    std::memcpy(header.e_ident, ELFMAG, SELFMAG);
    header.e_ident[EI_CLASS] = elfClass;
    header.e_ident[EI_DATA] = ELFDATA2LSB;
    header.e_ident[EI_VERSION] = EV_CURRENT;
    header.e_type = ET_EXEC;
    header.e_version = EV_CURRENT;
    header.e_ehsize = sizeof(Ehdr);
    header.e_shoff = at.table;
    header.e_shentsize = sizeof(Shdr);
    header.e_shnum = 4;
    header.e_shstrndx = 1;
    Shdr table[4] {};
    table[1].sh_name = 1;
    table[1].sh_type = SHT_STRTAB;
    table[1].sh_offset = at.names;
    table[1].sh_size = names.size();
    table[2].sh_name = 11;
    table[2].sh_type = SHT_PROGBITS;
    table[2].sh_offset = sizeof(Ehdr);
    table[3].sh_name = 17;
    table[3].sh_type = SHT_PROGBITS;
    table[3].sh_offset = at.section;
    table[3].sh_size = at.sectionSize;
    platform::FileVersionRecord record {{}, {1, 4, 6, 11}};
    std::memcpy(record.magic, at.magic, std::strlen(at.magic) + 1);

    WriteAt(fd, 0, &header, sizeof header);
    WriteAt(fd, at.names, names.data(), names.size());
    WriteAt(fd, at.section, &record, std::min<size_t>(sizeof record, at.size - at.section));
    WriteAt(fd, at.table, table, std::min<size_t>(sizeof table, at.size - at.table));
}

// Writes the executable; false when the file system cannot hold a file of that size.
bool WriteExecutable(const std::string& path, const Layout& at)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0755);
    if (fd < 0)
        return false;
    const bool fits = ::ftruncate(fd, off_t(at.size)) == 0;
    if (fits) {
        if (at.elf32)
            WriteElf<Elf32_Ehdr, Elf32_Shdr>(fd, at, ELFCLASS32);
        else
            WriteElf<Elf64_Ehdr, Elf64_Shdr>(fd, at, ELFCLASS64);
    }
    ::close(fd);
    return fits;
}

}  // namespace

TEST(VersionSection, TextOrEmptyByTheLayout)
{
    const struct {
        const char* what;
        Layout layout;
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
        ASSERT_TRUE(WriteExecutable(dir / "Tolvane", c.layout));
        EXPECT_EQ(GetFileVersionText("Tolvane", dir.path()), c.text);
    }
}

TEST(VersionSection, OnlyTheHeaderTablesNamesAndRecordAreRead)
{
    // A terabyte of executable whose parts lie far apart: no whole-file read could come back.
    constexpr uint64_t kGiB = uint64_t(1) << 30;
    const Layout huge {.names = 256 * kGiB, .section = 512 * kGiB, .table = 1024 * kGiB - 4096, .size = 1024 * kGiB};
    TempDir dir;
    if (!WriteExecutable(dir / "Tolvane", huge))
        GTEST_SKIP() << "the file system holds no file of a terabyte";
    EXPECT_EQ(GetFileVersionText("Tolvane", dir.path()), "1.4.6.11");
}
