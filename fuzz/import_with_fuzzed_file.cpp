/*
 * Keeps one temporary small-school folder per process, writes each input into one working file
 * there, and imports the school with its console output discarded.
 */
#include "fuzz/import_with_fuzzed_file.h"

#include <string_view>

#include "fuzz/discarding_stream.h"
#include "model/input_error.h"
#include "tests/support/school_files.h"

namespace tessivane::fuzzing {

namespace {

// Nothing is synced to disk on import, so an ordinary temporary folder does.
const testing::TempFolder& small_school_folder() {
  static const testing::TempFolder folder;
  // Function-local statics make the folder and write its files once, on the first call; the comma
  // expression exists only to run write_small_school within that one-time initialization.
  static const bool written = (testing::write_small_school(folder), true);
  (void)written;
  return folder;
}

}  // namespace

std::optional<ImportedSchool> import_with_fuzzed_file(const std::string& working_file,
                                                      const std::uint8_t* data, std::size_t size) {
  const testing::TempFolder& folder = small_school_folder();
  // Only the named working file takes the input; the other files keep what was written on first
  // use.
  folder.write(working_file, std::string_view(reinterpret_cast<const char*>(data), size));
  DiscardingStream console;
  try {
    return import_school(folder.path(), console);
  } catch (const InputError&) {
    return std::nullopt;
  }
}

}  // namespace tessivane::fuzzing
