/*
 * Builds a ZIP archive with libzip. The archive is opened with truncation, each in-memory entry is
 * added as a buffer source with a fixed time stamp, and zip_close then writes everything at once.
 * Each libzip failure becomes platform::Error naming the path and, for an entry, its name.
 */
#include "sample/lib/zip_writer.h"

#include "platform/errors.h"
#include "platform/zip_handles.h"

namespace sample {

namespace {

// 1 January 2000, 12:00, in MS-DOS form.
constexpr zip_uint16_t kDosTime = 12 << 11;
// Year 2000 − 1980 = 20 sits from bit 9, month 1 from bit 5, day 1 in the low bits: 20 × 512 + 32
// + 1 = 10273.
constexpr zip_uint16_t kDosDate = (2000 - 1980) << 9 | 1 << 5 | 1;

[[noreturn]] void Fail(const std::string& path, const std::string& reason)
{
    throw platform::Error("Cannot write archive " + path + ": " + reason);
}

}  // namespace

void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    int openError = 0;
    // zip_open reports why it failed only through openError, which the lines below turn into a
    // message via a zip_error_t.
    platform::ZipArchive archive(zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &openError));
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, openError);
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        Fail(path, reason);
    }
    for (const auto& [name, bytes] : entries) {
        // The buffers are only read by zip_close, while `entries` still holds them.
        platform::ZipSource source(zip_source_buffer(archive.get(), bytes.data(), bytes.size(), 0));
        const zip_int64_t index =
            source ? zip_file_add(archive.get(), name.c_str(), source.get(), ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0)
            Fail(path, name + ": " + zip_strerror(archive.get()));
        (void)source.release();  // the archive owns it now
        if (zip_file_set_dostime(archive.get(), static_cast<zip_uint64_t>(index), kDosTime, kDosDate, 0) != 0)
            Fail(path, name + ": " + zip_strerror(archive.get()));
    }
    if (zip_close(archive.get()) != 0)
        Fail(path, zip_strerror(archive.get()));
    (void)archive.release();  // closed and freed by zip_close
}

}  // namespace sample
