#pragma once
// Executables laid out by hand for the version section: where each part lies and what it holds.

#include <cstdint>
#include <string>

namespace testsupport {

struct ElfLayout {
    uint64_t names = 0x100;    // the section names
    uint64_t section = 0x200;  // the version record
    uint64_t table = 0x300;    // the section table
    uint64_t size = 0x400;     // the file's size
    bool elf32 = false;
    const char* sectionName = ".fileversion";
    uint64_t sectionSize = 16;  // the record's size
    const char* magic = "FILEVER";
};

// Writes an executable of four sections (none, the names, a text section, the version section
// holding 1.4.6.11) at the layout's places; the bytes between them are a hole that reads as
// zeros. False when the file system holds no file of that size.
bool WriteElfExecutable(const std::string& path, const ElfLayout& layout);

// A terabyte of executable whose parts lie hundreds of gigabytes apart: no whole-file read of it
// could come back.
inline constexpr uint64_t kGiB = uint64_t(1) << 30;
inline constexpr ElfLayout kTerabyteExecutable{
    .names = 256 * kGiB, .section = 512 * kGiB, .table = 1024 * kGiB - 4096, .size = 1024 * kGiB};

}  // namespace testsupport
