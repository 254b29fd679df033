// A zip archive in memory: each entry's bytes compressed with deflate
// (or stored, when deflate would not make it smaller), with its CRC-32,
// then the central directory. Every entry carries the same fixed date, so
// one set of entries always gives the same bytes. Entries and the archive
// must stay below 4 GB; the archive has no zip64 records.
#pragma once

#include <string>
#include <vector>

namespace tessivane {

struct ZipEntry {
  // A path inside the archive, "/" between folders.
  std::string name;
  std::string bytes;
};

// Raises an InputError when an entry or the archive is too large, or when
// compression fails.
std::string zip_archive(const std::vector<ZipEntry>& entries);

}  // namespace tessivane
