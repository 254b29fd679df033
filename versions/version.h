// A saved version of a schedule: the master (sections with their teachers,
// the cells they stand in and which placements are locked), the enrollments,
// the figures, a name and the time of saving. It also keeps the names and
// class order the schedule files are written with, so a version writes the
// same two files whatever happened to the working files since.
#pragma once

#include <string>
#include <vector>

#include "engine/run_state.h"
#include "figures/schedule_figures.h"
#include "improvement/section_locks.h"

namespace tessivane {

struct Version {
  std::string name;
  // Local time of saving, "2024-05-17 14:03:09".
  std::string saved_at;
  ScheduleFigures figures;
  std::vector<CellValue> student_names;
  std::vector<CellValue> teacher_names;
  // The codes of the class list in department order, headings included: the
  // master file files its teachers under them.
  std::vector<CellValue> class_codes;
  // With its prep entries; the sections' student lists are the enrollments.
  ScheduleGrid grid;
  std::vector<LockedPlacement> locks;
};

// The version of a grid (with its prep entries) seating the run's students.
Version make_version(const RunState& state, const ScheduleGrid& grid_with_preps,
                     std::vector<LockedPlacement> locks, std::string name);

// Records enough to write the version's schedule files (names, teacher list,
// class list), for schedule_file_texts.
RunState schedule_records_of(const Version& version);

// The local time now in the form of saved_at.
std::string local_time_now();

}  // namespace tessivane
