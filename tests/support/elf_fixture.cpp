/*
 * Writes a hand-made ELF executable to the offsets an ElfLayout gives. WriteElfExecutable first
 * sets the file to its full size, so the gaps read as zeros. It then has WriteElf, built for
 * either the 32-bit or the 64-bit header types, write the header, the section-name strings, a
 * version record and a four-entry section table at those offsets. Any failed open, resize or write
 * makes the result false.
 */
#include "tests/support/elf_fixture.h"

#include "platform/version_info.h"

#include <elf.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace testsupport {

namespace {

bool WriteAt(int fd, uint64_t offset, const void* bytes, size_t count)
{
    // A count short of the requested bytes also counts as failure; pwrite leaves the file position
    // alone, so the writes need no order.
    return ::pwrite(fd, bytes, count, off_t(offset)) == ssize_t(count);
}

template <typename Ehdr, typename Shdr>
bool WriteElf(int fd, const ElfLayout& at, unsigned char elfClass)
{
    // The explicit length keeps the embedded zeros. The sh_name offsets follow from it:
    // ".shstrtab" starts at 1, ".text" at 11, and the layout's section name at 17.
    const std::string names = std::string("\0.shstrtab\0.text\0", 17) + at.sectionName + '\0';
    Ehdr header{};
    std::memcpy(header.e_ident, ELFMAG, SELFMAG);
    header.e_ident[EI_CLASS] = elfClass;
    header.e_ident[EI_DATA] = ELFDATA2LSB;
    header.e_ident[EI_VERSION] = EV_CURRENT;
    header.e_type = ET_EXEC;
    header.e_version = EV_CURRENT;
    header.e_ehsize = sizeof(Ehdr);
    header.e_shoff = at.table;
    header.e_shentsize = sizeof(Shdr);
    // Entry 0 stays all zero as the null section; e_shstrndx 1 points names lookups at the string
    // table.
    header.e_shnum = 4;
    header.e_shstrndx = 1;
    Shdr table[4]{};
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
    platform::FileVersionRecord record{{}, {1, 4, 6, 11}};
    std::memcpy(record.magic, at.magic, std::min(std::strlen(at.magic) + 1, sizeof record.magic));

    // The record and table lengths are capped at the bytes left up to layout.size, so the writes
    // never grow the file.
    return WriteAt(fd, 0, &header, sizeof header) && WriteAt(fd, at.names, names.data(), names.size()) &&
           WriteAt(fd, at.section, &record, std::min<uint64_t>(sizeof record, at.size - at.section)) &&
           WriteAt(fd, at.table, table, std::min<uint64_t>(sizeof table, at.size - at.table));
}

}  // namespace

bool WriteElfExecutable(const std::string& path, const ElfLayout& layout)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0755);
    if (fd < 0)
        return false;
    // Sizing the file before any write makes the terabyte layout a sparse file; a file system that
    // refuses that size makes the result false.
    bool written = ::ftruncate(fd, off_t(layout.size)) == 0;
    if (written)
        written = layout.elf32 ? WriteElf<Elf32_Ehdr, Elf32_Shdr>(fd, layout, ELFCLASS32)
                               : WriteElf<Elf64_Ehdr, Elf64_Shdr>(fd, layout, ELFCLASS64);
    ::close(fd);
    return written;
}

}  // namespace testsupport
