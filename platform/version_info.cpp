#include "platform/version_info.h"

#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <new>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

constexpr char kSectionName[] = ".fileversion";

// An executable opened for reading its version: only the parts asked for are read.
class ElfFile {
public:
    explicit ElfFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        struct stat st {};
        if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode))
            size_ = uint64_t(st.st_size);
    }
    ~ElfFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    ElfFile(const ElfFile&) = delete;
    ElfFile& operator=(const ElfFile&) = delete;

    uint64_t Size() const { return size_; }

    // Reads up to `count` bytes at `offset` that lie within the file; the number read.
    size_t ReadAt(uint64_t offset, void* buffer, size_t count) const
    {
        if (offset >= size_)
            return 0;
        if (count > size_ - offset)
            count = size_t(size_ - offset);
        size_t done = 0;
        while (done < count) {
            const ssize_t got = ::pread(fd_, static_cast<char*>(buffer) + done, count - done, off_t(offset + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += size_t(got);
        }
        return done;
    }

    template <typename T>
    bool Read(uint64_t offset, T& out) const
    {
        return ReadAt(offset, &out, sizeof out) == sizeof out;
    }

private:
    int fd_;
    uint64_t size_ = 0;
};

// The first `count` bytes of the version section, or empty text. Read are the header, the section
// table, the section names and those bytes, nothing else.
template <typename Ehdr, typename Shdr>
std::string ReadVersionSection(const ElfFile& file, size_t count)
{
    Ehdr header{};
    if (!file.Read(0, header) || header.e_shentsize != sizeof(Shdr) || header.e_shstrndx >= header.e_shnum)
        return {};
    // The table as far as the file holds it; the search fails at an entry the file cuts short.
    std::vector<Shdr> table(header.e_shnum);
    const size_t entries = file.ReadAt(header.e_shoff, table.data(), table.size() * sizeof(Shdr)) / sizeof(Shdr);
    if (header.e_shstrndx >= entries)
        return {};
    const Shdr& names = table[header.e_shstrndx];
    std::string nameBytes(size_t(std::min<uint64_t>(names.sh_size, file.Size())), '\0');
    nameBytes.resize(file.ReadAt(names.sh_offset, nameBytes.data(), nameBytes.size()));
    const std::string_view wanted(kSectionName, sizeof kSectionName);  // with its ending zero
    for (size_t i = 0; i < entries; ++i) {
        const Shdr& section = table[i];
        if (section.sh_name >= nameBytes.size() ||
            std::string_view(nameBytes).substr(section.sh_name, wanted.size()) != wanted)
            continue;
        if (section.sh_offset > file.Size() || file.Size() - section.sh_offset < section.sh_size ||
            section.sh_size < count)
            return {};
        std::string bytes(count, '\0');
        return file.ReadAt(section.sh_offset, bytes.data(), count) == count ? bytes : std::string();
    }
    return {};
}

std::string LocateFile(const std::string& fileName, const std::string& programFolder)
{
    if (fileName.find('/') != std::string::npos)
        return FileExists(fileName) ? fileName : std::string();
    std::string beside = JoinPath(programFolder.empty() ? ProgramFolder() : programFolder, fileName);
    if (FileExists(beside))
        return beside;
    return FileExists(fileName) ? fileName : std::string();
}

}  // namespace

std::string GetFileVersionText(const std::string& fileName, const std::string& programFolder)
{
    const std::string path = LocateFile(fileName, programFolder);
    if (path.empty())
        return {};
    const ElfFile file(path);
    unsigned char ident[EI_NIDENT]{};
    if (!file.Read(0, ident) || std::memcmp(ident, ELFMAG, SELFMAG) != 0)
        return {};
    std::string section;
    try {
        section = ident[EI_CLASS] == ELFCLASS64
                      ? ReadVersionSection<Elf64_Ehdr, Elf64_Shdr>(file, sizeof(FileVersionRecord))
                      : ReadVersionSection<Elf32_Ehdr, Elf32_Shdr>(file, sizeof(FileVersionRecord));
    } catch (const std::bad_alloc&) {
        return {};  // a section table or name table far too large for any executable
    }
    FileVersionRecord record{};
    if (section.size() < sizeof record)
        return {};
    std::memcpy(&record, section.data(), sizeof record);
    if (std::memcmp(record.magic, "FILEVER", 8) != 0)
        return {};
    return std::to_string(record.part[0]) + "." + std::to_string(record.part[1]) + "." +
           std::to_string(record.part[2]) + "." + std::to_string(record.part[3]);
}

}  // namespace platform
