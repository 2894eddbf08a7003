#include "platform/unzip.h"

#include "platform/errors.h"
#include "platform/files.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace platform {

namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

// Writes one entry; false when anything fails (the entry is then skipped).
bool ExtractEntry(zip_t* archive, zip_uint64_t index, const std::string& target)
{
    std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive, index, 0));
    if (!entry)
        return false;
    // Replace whatever stands at the target, never following a link out of the folder.
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode) || ::unlink(target.c_str()) != 0)
            return false;
    }
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool ok = true;
    char buffer[65536];
    for (;;) {
        const zip_int64_t got = zip_fread(entry.get(), buffer, sizeof buffer);
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
        const char* at = buffer;
        zip_int64_t left = got;
        while (left > 0) {
            const ssize_t put = ::write(fd, at, static_cast<size_t>(left));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                ok = false;
                break;
            }
            at += put;
            left -= put;
        }
        if (!ok)
            break;
    }
    if (::close(fd) != 0)
        ok = false;
    if (!ok)
        ::unlink(target.c_str());
    return ok;
}

}  // namespace

std::string BareEntryName(const std::string& entryName)
{
    const auto cut = entryName.find_last_of("/\\");
    std::string bare = cut == std::string::npos ? entryName : entryName.substr(cut + 1);
    if (bare == "." || bare == "..")
        return {};
    return bare;
}

void ExtractMatching(const std::string& archive, const std::string& folder, const std::string& mask)
{
    struct stat st {};
    if (archive.empty())
        throw IoError(kInvalidHandle);
    RequireRegularFile(archive);  // a FIFO or a device would block the archive's open
    if (::stat(archive.c_str(), &st) != 0)
        ThrowIoFromErrno(errno, archive);
    if (S_ISREG(st.st_mode) && st.st_size == 0)
        throw Error("Invalid Stream");

    int err = 0;
    std::unique_ptr<zip_t, ArchiveCloser> zip(zip_open(archive.c_str(), ZIP_RDONLY, &err));
    if (!zip) {
        if (err == ZIP_ER_OPEN || err == ZIP_ER_READ)
            throw IoError(kAccessDenied);
        throw Error("Unhandled Archive Type");
    }
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* rawName = zip_get_name(zip.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (!rawName)
            continue;
        const std::string bare = BareEntryName(rawName);
        if (bare.empty() || !MatchesMask(bare, mask))
            continue;
        ExtractEntry(zip.get(), static_cast<zip_uint64_t>(i), JoinPath(folder, bare));
    }
}

}  // namespace platform
