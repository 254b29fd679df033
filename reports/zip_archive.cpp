/*
 * Builds a zip archive in one string. For each entry it writes a local header, the name and the
 * body, either deflated or stored, and keeps the header values in a Written record. The central
 * directory then repeats those values with each entry's offset, and an end record gives the entry
 * count and the directory's size and position. Sizes are checked against the 32-bit fields before
 * they are written.
 */
#include "reports/zip_archive.h"

#include <zlib.h>

#include <cstdint>
#include <limits>

#include "model/input_error.h"

namespace tessivane {

namespace {

constexpr std::uint16_t kVersion = 20;  // 2.0: deflate
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint16_t kUtf8Names = 1 << 11;
// 1 January 1980 00:00, the first day a zip date can hold.
constexpr std::uint16_t kDosTime = 0;
constexpr std::uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;
// In a 32-bit zip field, 0xFFFFFFFF signals zip64, so sizes and offsets must stay below it.
constexpr std::uint64_t kLargest = std::numeric_limits<std::uint32_t>::max();

// Zip fields are little-endian: put32 of 0x04034b50 writes the bytes 50 4b 03 04.
void put16(std::string& out, std::uint64_t value) {
  out += static_cast<char>(value & 0xff);
  out += static_cast<char>((value >> 8) & 0xff);
}

void put32(std::string& out, std::uint64_t value) {
  put16(out, value & 0xffff);
  put16(out, (value >> 16) & 0xffff);
}

void check_size(std::uint64_t size, const std::string& what) {
  if (size >= kLargest) throw InputError(what + " is too large for a zip file (4 GB or more)");
}

// Raw deflate (no zlib header), as zip entries hold it.
std::string deflated(const std::string& bytes) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw InputError("Could not start compressing the zip file");
  }
  // deflateBound gives room for the whole output, so the single Z_FINISH call must reach
  // Z_STREAM_END; any other result is reported as a failure after the stream is freed.
  std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw InputError("Could not compress the zip file");
  return out;
}

struct Written {
  std::uint16_t method;
  std::uint32_t crc;
  std::uint64_t compressed;
  std::uint64_t size;
  std::uint64_t offset;
};

void put_header_fields(std::string& out, const Written& entry, std::size_t name_size) {
  put16(out, kVersion);
  put16(out, kUtf8Names);
  put16(out, entry.method);
  put16(out, kDosTime);
  put16(out, kDosDate);
  put32(out, entry.crc);
  put32(out, entry.compressed);
  put32(out, entry.size);
  put16(out, name_size);
  put16(out, 0);  // no extra field
}

}  // namespace

std::string zip_archive(const std::vector<ZipEntry>& entries) {
  std::string archive;
  std::vector<Written> written;
  written.reserve(entries.size());
  for (const auto& entry : entries) {
    check_size(entry.bytes.size(), entry.name);
    std::string packed = deflated(entry.bytes);
    // Deflate can make small or random data larger. An empty entry, whose deflated form still
    // takes bytes, is stored.
    const bool store = packed.size() >= entry.bytes.size();
    const std::string& body = store ? entry.bytes : packed;
    // The CRC is always computed over the uncompressed bytes.
    const auto crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(entry.bytes.data()),
                           static_cast<uInt>(entry.bytes.size()));
    const Written record{store ? kStored : kDeflated, static_cast<std::uint32_t>(crc), body.size(),
                         entry.bytes.size(), archive.size()};
    put32(archive, 0x04034b50);
    put_header_fields(archive, record, entry.name.size());
    archive += entry.name;
    archive += body;
    written.push_back(record);
  }
  const std::uint64_t directory_offset = archive.size();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    put32(archive, 0x02014b50);
    put16(archive, kVersion);  // made by: 2.0, MS-DOS attributes
    put_header_fields(archive, written[i], entries[i].name.size());
    put16(archive, 0);  // no comment
    put16(archive, 0);  // disk 0
    put16(archive, 0);  // internal attributes
    put32(archive, 0);  // external attributes
    put32(archive, written[i].offset);
    archive += entries[i].name;
  }
  const std::uint64_t directory_size = archive.size() - directory_offset;
  // The whole archive is checked once the directory is written; every entry offset and the
  // directory offset are smaller, so they fit too.
  check_size(archive.size(), "The archive");
  // 0xFFFF in the count fields also signals zip64.
  if (entries.size() >= 0xffff) throw InputError("Too many files for a zip file");
  put32(archive, 0x06054b50);
  // These are the disk numbers: this disk and the disk where the directory starts, both 0.
  put16(archive, 0);
  put16(archive, 0);
  put16(archive, entries.size());
  put16(archive, entries.size());
  put32(archive, directory_size);
  put32(archive, directory_offset);
  put16(archive, 0);
  return archive;
}

}  // namespace tessivane
