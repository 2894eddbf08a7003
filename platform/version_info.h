#pragma once
// The fixed file version of an executable. Linux executables carry no version resource, so the
// build places a FileVersionRecord into the ELF section ".fileversion" of the executable.

#include <cstdint>
#include <string>

namespace platform {

struct FileVersionRecord {
    char magic[8];     // "FILEVER" and a zero byte
    uint16_t part[4];  // major, minor, release, build
};

// Defines the record of the executable this line is compiled into.
#define PLATFORM_FILE_VERSION(major, minor, release, build)                                                            \
    extern "C" __attribute__((section(".fileversion"), used))                                                          \
    const ::platform::FileVersionRecord platform_file_version = {{'F', 'I', 'L', 'E', 'V', 'E', 'R', '\0'},            \
                                                                 {major, minor, release, build}}

// "major.minor.release.build" of the named executable, or empty text when the file or its record
// is missing. A bare name is looked up in `programFolder` (the running executable's folder when
// empty) first, then in the current directory.
std::string GetFileVersionText(const std::string& fileName, const std::string& programFolder = {});

}  // namespace platform
