// The whole run (import, cleaning, placement, enrollment and the two
// schedule files) on small sample schools edited as the fuzz input describes
// (see school_edits.h). A run either writes both schedules or stops with an
// InputError; any other exception, a crash or a sanitizer report is a fault.
//
// Environment, for reading a fuzz input or a campaign:
//   TESSIVANE_FUZZ_STATS=1      at exit, how many runs wrote the schedules
//   TESSIVANE_FUZZ_DESCRIBE=1   each input's school and edits, on stderr
//   TESSIVANE_FUZZ_FOLDER=DIR   run in DIR and leave the last school there,
//                               to be run again with tessivane-run --dir DIR
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

#include "fuzz/discarding_stream.h"
#include "fuzz/private_folder.h"
#include "fuzz/school_edits.h"
#include "model/import.h"
#include "model/input_error.h"
#include "reports/schedule_files.h"
#include "reports/the_code.h"

namespace {

using tessivane::fuzzing::SchoolTables;

struct Tally {
  long runs = 0;
  long wrote_schedules = 0;
};
Tally tally;

void print_tally() {
  const double share = tally.runs ? 100.0 * static_cast<double>(tally.wrote_schedules) /
                                        static_cast<double>(tally.runs)
                                  : 0.0;
  std::fprintf(
      stderr,
      "whole run: %ld runs, %ld reached the output stage and wrote both schedules (%.1f%%)\n",
      tally.runs, tally.wrote_schedules, share);
}

bool environment_flag(const char* name) {
  const char* value = std::getenv(name);
  return value && *value && std::string_view(value) != "0";
}

// Sample schools are made once per process: the maker is not the code under
// test, and making one for every input would only slow the fuzzer down.
const SchoolTables& sample_school(int number) {
  static std::map<int, SchoolTables> made;
  auto found = made.find(number);
  if (found == made.end()) {
    found = made.emplace(number, tessivane::fuzzing::sample_school_tables(number)).first;
  }
  return found->second;
}

// A folder private to this process, or the one the environment names.
const std::filesystem::path& run_folder() {
  static const tessivane::fuzzing::PrivateFolder private_folder;
  static const std::filesystem::path folder = [] {
    const char* named = std::getenv("TESSIVANE_FUZZ_FOLDER");
    if (!named || !*named) return private_folder.path();
    std::filesystem::create_directories(named);
    return std::filesystem::path(named);
  }();
  return folder;
}

void write(const std::filesystem::path& file, const tessivane::fuzzing::CsvRows& rows) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << tessivane::fuzzing::join_csv(rows);
}

void prepare_folder(const std::filesystem::path& folder, const SchoolTables& school) {
  std::filesystem::remove(folder / tessivane::kStudentScheduleFile);
  std::filesystem::remove(folder / tessivane::kMasterScheduleFile);
  write(folder / tessivane::kTeacherFile, school.teachers);
  write(folder / tessivane::kClassFile, school.classes);
  write(folder / tessivane::kStudentFile, school.students);
}

bool start() {
  if (environment_flag("TESSIVANE_FUZZ_STATS")) std::atexit(print_tally);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool started = start();
  (void)started;
  const auto description = tessivane::fuzzing::decode_school(data, size);
  if (environment_flag("TESSIVANE_FUZZ_DESCRIBE")) {
    std::cerr << tessivane::fuzzing::describe(description);
  }
  SchoolTables school = sample_school(description.sample_school);
  tessivane::fuzzing::apply_description(description, school);
  const std::filesystem::path& folder = run_folder();
  prepare_folder(folder, school);

  tessivane::fuzzing::DiscardingStream console;
  tessivane::Xoshiro256Random random(description.run_seed);
  tessivane::HeadlessWindow window;
  tessivane::ProgressCounter progress;
  tessivane::RunEnvironment environment{folder, console, random, window, progress};
  ++tally.runs;
  try {
    tessivane::the_code(environment);
  } catch (const tessivane::InputError&) {
    return 0;
  }
  if (!std::filesystem::exists(folder / tessivane::kStudentScheduleFile) ||
      !std::filesystem::exists(folder / tessivane::kMasterScheduleFile)) {
    std::fprintf(stderr, "the run ended normally but did not write both schedules\n");
    std::abort();
  }
  ++tally.wrote_schedules;
  return 0;
}

// Replaying the corpus checks that it still does its job: some of its
// schools must be scheduled all the way to the two files.
extern "C" int tessivane_corpus_verdict() {
  if (tally.wrote_schedules > 0) return 0;
  print_tally();
  std::fprintf(stderr, "no input of the corpus reached the schedule files\n");
  return 1;
}
