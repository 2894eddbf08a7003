#include "platform/version_info.h"

#include "platform/files.h"

#include <cstring>
#include <elf.h>

namespace platform {

namespace {

template <typename T>
bool ReadAt(const std::string& bytes, uint64_t offset, T& out)
{
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T))
        return false;
    std::memcpy(&out, bytes.data() + offset, sizeof(T));
    return true;
}

// Contents of the named section, or empty text.
template <typename Ehdr, typename Shdr>
std::string FindSection(const std::string& bytes, const char* wanted)
{
    Ehdr header {};
    if (!ReadAt(bytes, 0, header) || header.e_shentsize != sizeof(Shdr) || header.e_shstrndx >= header.e_shnum)
        return {};
    Shdr names {};
    if (!ReadAt(bytes, header.e_shoff + uint64_t(header.e_shstrndx) * sizeof(Shdr), names))
        return {};
    for (unsigned i = 0; i < header.e_shnum; ++i) {
        Shdr section {};
        if (!ReadAt(bytes, header.e_shoff + uint64_t(i) * sizeof(Shdr), section))
            return {};
        const uint64_t nameAt = uint64_t(names.sh_offset) + section.sh_name;
        const size_t wantedLen = std::strlen(wanted) + 1;
        if (nameAt > bytes.size() || bytes.size() - nameAt < wantedLen)
            continue;
        if (std::memcmp(bytes.data() + nameAt, wanted, wantedLen) != 0)
            continue;
        if (section.sh_offset > bytes.size() || bytes.size() - section.sh_offset < section.sh_size)
            return {};
        return bytes.substr(section.sh_offset, section.sh_size);
    }
    return {};
}

std::string LocateFile(const std::string& fileName, const std::string& programFolder)
{
    if (fileName.find('/') != std::string::npos)
        return FileExists(fileName) ? fileName : std::string();
    const std::string beside = JoinPath(programFolder.empty() ? ProgramFolder() : programFolder, fileName);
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
    std::string bytes;
    try {
        bytes = ReadAllBytes(path);
    } catch (const std::exception&) {
        return {};
    }
    if (bytes.size() < EI_NIDENT || std::memcmp(bytes.data(), ELFMAG, SELFMAG) != 0)
        return {};
    const std::string section = bytes[EI_CLASS] == ELFCLASS64
        ? FindSection<Elf64_Ehdr, Elf64_Shdr>(bytes, ".fileversion")
        : FindSection<Elf32_Ehdr, Elf32_Shdr>(bytes, ".fileversion");
    FileVersionRecord record {};
    if (section.size() < sizeof record)
        return {};
    std::memcpy(&record, section.data(), sizeof record);
    if (std::memcmp(record.magic, "FILEVER", 8) != 0)
        return {};
    return std::to_string(record.part[0]) + "." + std::to_string(record.part[1]) + "." +
        std::to_string(record.part[2]) + "." + std::to_string(record.part[3]);
}

}  // namespace platform
