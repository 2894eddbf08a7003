#pragma once
// Owners of libzip handles: an archive that is not closed on purpose is discarded unchanged.

#include <zip.h>

#include <memory>

namespace platform {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
struct SourceFreer {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};

using ZipArchive = std::unique_ptr<zip_t, ArchiveCloser>;
using ZipEntry = std::unique_ptr<zip_file_t, EntryCloser>;
using ZipSource = std::unique_ptr<zip_source_t, SourceFreer>;

}  // namespace platform
