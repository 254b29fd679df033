// A school of our own maker, run once in a scratch folder of its own for
// the benchmarks that work on a finished run: the folder stays while they
// run (some write schedule files into it) and is removed at exit.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/run_state.h"
#include "tools/school_maker.h"

namespace tessivane {

class ScheduledSchool {
 public:
  // `students` made with the maker's seed 2026 and run with seed 1; `name`
  // tells the scratch folders of the benchmarks apart.
  ScheduledSchool(int students, const std::string& name);
  // A school's files as made (and perhaps changed by the benchmark), run
  // with seed 1.
  ScheduledSchool(const SchoolFiles& files, const std::string& name);
  // The three working files of a school folder, as they are.
  static SchoolFiles files_of(const std::filesystem::path& school);
  ~ScheduledSchool();
  ScheduledSchool(const ScheduledSchool&) = delete;
  ScheduledSchool& operator=(const ScheduledSchool&) = delete;

  std::filesystem::path folder;
  std::unique_ptr<RunState> state;
};

// The school folders (those holding a Student_Data.csv) under the folder
// $TESSIVANE_SCHOOLS names, in name order; none when it is unset.
std::vector<std::filesystem::path> sample_school_folders();

}  // namespace tessivane
