// Replacing the two schedule files with another schedule while keeping the
// pair they replace beside them as Student_Schedule_plain.csv and
// Master_Schedule_plain.csv, so the scheduler can go back: the improvement
// and an opened version write their schedules this way.
#pragma once

#include <filesystem>
#include <string>

#include "engine/run_state.h"

namespace tessivane {

inline const std::string kPlainStudentScheduleFile = "Student_Schedule_plain.csv";
inline const std::string kPlainMasterScheduleFile = "Master_Schedule_plain.csv";

struct ScheduleFileTexts {
  std::string students;
  std::string masters;
};

// The texts of both files for a grid with its prep entries, built as the
// output stage builds them (the student file before the preps leave). Only
// the names, the teacher list and the class list of `records` are read; its
// master_schedule_list is used as scratch.
ScheduleFileTexts schedule_file_texts(RunState& records, const ScheduleGrid& grid_with_preps);

// Writes the four files together: all are complete on disk before any
// replaces its old copy. The caller holds the folder's lock. Raises an
// InputError naming a file that cannot be written.
void write_schedules_beside_plain(const std::filesystem::path& folder,
                                  const ScheduleFileTexts& plain,
                                  const ScheduleFileTexts& schedules);

}  // namespace tessivane
