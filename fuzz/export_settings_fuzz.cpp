// Any bytes given as the working folder's Export_Settings.txt, read as the
// runner's --export and the window's export settings dialog read it: the
// file is refused with an InputError, or its settings are sound and, saved
// again as the dialog saves them, read back as the same settings. The same
// file is also read under the runner's --school-name and --term-dates.
// Anything else, a crash or a sanitizer report is a fault.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/private_folder.h"
#include "model/input_error.h"
#include "reports/roster_settings.h"

namespace {

using tessivane::RosterSettings;

long files_accepted = 0;

// A fixed day, so an input reads the same defaults on any day it is run.
const tessivane::Date kToday{std::chrono::year(2026), std::chrono::March, std::chrono::day(10)};

[[noreturn]] void fault(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

bool same_settings(const RosterSettings& a, const RosterSettings& b) {
  if (a.school_name != b.school_name) return false;
  for (std::size_t t = 0; t < a.trimesters.size(); ++t) {
    if (a.trimesters[t].first != b.trimesters[t].first ||
        a.trimesters[t].last != b.trimesters[t].last)
      return false;
  }
  return true;
}

// The folder of the file read, and beside it one the settings are saved in.
struct Folders {
  tessivane::fuzzing::PrivateFolder read;
  std::filesystem::path saved = read.path() / "saved";
  Folders() { std::filesystem::create_directories(saved); }
};

void expect_same_when_saved_again(const RosterSettings& settings, const Folders& folders) {
  try {
    tessivane::save_roster_settings(folders.saved, settings);
    const RosterSettings again = tessivane::read_roster_settings(folders.saved, kToday);
    if (!same_settings(settings, again)) fault("the settings saved again read back otherwise");
  } catch (const tessivane::InputError& error) {
    fault(std::string("the settings saved again are refused: ") + error.what());
  }
}

void read_under_the_runners_options(const Folders& folders) {
  tessivane::RosterOverrides overrides;
  overrides.school_name = "Lakeside High";
  overrides.trimesters = tessivane::trimesters_of_year(2026);
  try {
    const RosterSettings settings =
        tessivane::read_roster_settings(folders.read.path(), kToday, overrides);
    if (settings.school_name != *overrides.school_name)
      fault("the school name of the options was not used");
  } catch (const tessivane::InputError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Folders folders;
  {
    std::ofstream out(folders.read.path() / tessivane::kExportSettingsFile,
                      std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  read_under_the_runners_options(folders);
  RosterSettings settings;
  try {
    settings = tessivane::read_roster_settings(folders.read.path(), kToday);
  } catch (const tessivane::InputError&) {
    return 0;
  }
  expect_same_when_saved_again(settings, folders);
  ++files_accepted;
  return 0;
}

// Replaying the corpus checks that it still does its job: some of its files
// must be sound settings.
extern "C" int tessivane_corpus_verdict() {
  if (files_accepted > 0) return 0;
  std::fprintf(stderr, "no file of the corpus was read as sound settings\n");
  return 1;
}
