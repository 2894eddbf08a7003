#pragma once
// Writes a ZIP archive from entries held in memory.

#include <string>
#include <utility>
#include <vector>

namespace sample {

// Creates (or replaces) the archive at `path` with the entries in the given order; an entry
// name may hold folders ("a/b.gif"). Every entry gets the same fixed time stamp, so the same
// entries give the same archive bytes. With no entries no file is left at `path` (libzip writes
// no empty archive). Raises platform::Error when the archive cannot be written.
void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace sample
