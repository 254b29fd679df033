// Any bytes given as a working folder's versions database
// (Tessivane_Versions.sqlite), used as the runner uses it: the versions are
// listed with their figures, the first few listed are opened (writing their
// schedule files), the first and the last are compared, and a version of a
// small school is saved into the file. Each step ends with an InputError
// (the database is damaged, foreign, from a newer program, or a version in
// it does not hold together) or succeeds; a save that is refused leaves the
// file byte for byte as it was, unless the file was of the older schema
// (brought up to date in a transaction of its own). Anything else, a crash,
// a sanitizer report or a hang is a fault.
//
// Environment: TESSIVANE_FUZZ_STATS=1 prints at exit how many databases
// listed, opened and took a version.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/discarding_stream.h"
#include "fuzz/private_folder.h"
#include "model/folder_lock.h"
#include "model/input_error.h"
#include "tests/support/report_schools.h"
#include "versions/version_commands.h"
#include "versions/version_store.h"

namespace {

// Enough versions opened to reach every kind of row; a damaged file may
// list many more.
constexpr std::size_t kMostVersionsOpened = 4;
// A database file of SQLite begins with this header; user_version is the
// big-endian 32-bit number at byte 60.
constexpr std::string_view kSqliteHeader{"SQLite format 3\0", 16};
constexpr std::size_t kUserVersionOffset = 60;

struct Tally {
  long databases = 0;
  long listed = 0;
  long opened = 0;
  long saved = 0;
};
Tally tally;

void print_tally() {
  std::fprintf(stderr,
               "versions database: %ld files, %ld listed versions, %ld opened one, %ld took a "
               "save\n",
               tally.databases, tally.listed, tally.opened, tally.saved);
}

bool start() {
  const char* stats = std::getenv("TESSIVANE_FUZZ_STATS");
  if (stats && *stats && std::string_view(stats) != "0") std::atexit(print_tally);
  return true;
}

[[noreturn]] void fault(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

// The folder holds the input alone: no journal, lock or schedule file an
// earlier input left behind.
void write_only_file(const std::filesystem::path& folder, const std::uint8_t* data,
                     std::size_t size) {
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    std::filesystem::remove_all(entry.path());
  std::ofstream out(folder / tessivane::kVersionsFile, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string file_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool of_older_schema(std::string_view bytes) {
  if (bytes.size() < kUserVersionOffset + 4 || !bytes.starts_with(kSqliteHeader)) return false;
  std::uint32_t schema = 0;
  for (std::size_t b = 0; b < 4; ++b)
    schema = schema << 8 | static_cast<unsigned char>(bytes[kUserVersionOffset + b]);
  return schema < static_cast<std::uint32_t>(tessivane::kVersionsSchema);
}

std::vector<std::string> listed_names(const std::filesystem::path& folder) {
  tessivane::fuzzing::DiscardingStream console;
  tessivane::list_versions(folder, console);
  std::vector<std::string> names;
  for (const auto& version :
       tessivane::VersionStore(folder, tessivane::VersionStore::Mode::kRead).list())
    names.push_back(version.name);
  return names;
}

// Returns how many versions opened.
long open_and_compare(const std::filesystem::path& folder, const std::vector<std::string>& names) {
  tessivane::fuzzing::DiscardingStream console;
  long opened = 0;
  for (std::size_t n = 0; n < std::min(names.size(), kMostVersionsOpened); ++n) {
    try {
      tessivane::open_version(folder, names[n], console);
      ++opened;
    } catch (const tessivane::InputError&) {
    }
  }
  if (names.size() < 2) return opened;
  try {
    tessivane::compare_saved_versions(folder, names.front(), names.back(), console);
  } catch (const tessivane::InputError&) {
  }
  return opened;
}

// A version of the board school, with a locked section, saved under the
// first listed name (replacing that version) or a name of its own.
bool save_into(const std::filesystem::path& folder, const std::vector<std::string>& names) {
  const tessivane::RunState school = tessivane::testing::board_school();
  const std::string name = names.empty() ? std::string("Fuzzed") : names.front();
  const tessivane::Version version = tessivane::make_version(
      school, school.master_schedule_list, {{1, tessivane::ScheduleGrid::cell_number(0, 1)}}, name);
  const auto file = folder / tessivane::kVersionsFile;
  const std::string before = file_bytes(file);
  tessivane::fuzzing::DiscardingStream console;
  try {
    const tessivane::FolderLock lock(folder);
    tessivane::save_version(version, lock, true, console);
    return true;
  } catch (const tessivane::InputError& error) {
    if (file_bytes(file) != before && !of_older_schema(before))
      fault(std::string("a refused save changed the database: ") + error.what());
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool started = start();
  (void)started;
  static const tessivane::fuzzing::PrivateFolder private_folder;
  const std::filesystem::path& folder = private_folder.path();
  write_only_file(folder, data, size);
  ++tally.databases;
  std::vector<std::string> names;
  try {
    names = listed_names(folder);
  } catch (const tessivane::InputError&) {
  }
  if (!names.empty()) ++tally.listed;
  if (open_and_compare(folder, names) > 0) ++tally.opened;
  if (save_into(folder, names)) ++tally.saved;
  return 0;
}

// Replaying the corpus checks that it still does its job: some of its
// databases must hold a version that opens, and some must take a save.
extern "C" int tessivane_corpus_verdict() {
  if (tally.opened > 0 && tally.saved > 0) return 0;
  print_tally();
  std::fprintf(stderr, "no database of the corpus opened a version, or none took a save\n");
  return 1;
}
