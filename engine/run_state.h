// The records of one run. The driver creates them afresh at every run, hands
// them to the stages and rebinds the per-attempt and per-pass ones; each
// stage changes them in place.
#pragma once

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/random_source.h"
#include "engine/teachers_by_cell.h"
#include "model/import.h"
#include "model/records.h"

namespace tessivane {

// The imported records come first. `teacher_list` is also the list of
// teacher names: a teacher dismissed from one is gone from the other.
struct RunState : ImportedSchool {
  // From cleaning and the conflict matrix; kept for the whole run.
  std::vector<CellValue> small_classes;
  std::vector<ConflictPair> highest_conflict_list;

  // The current schedule attempt.
  ScheduleGrid master_schedule_list;
  // Follows master_schedule_list; reset whenever the grid is replaced.
  TeachersByCell teachers_by_cell;
  std::vector<TeacherRow> teacher_list_modified;
  std::vector<Section> prep_list;
  std::vector<Section> master_class_list;
  std::vector<Section> skipped_classes;

  // The current enrollment pass, and after the choice the chosen one's.
  std::vector<FailureRecord> list_of_failures;
  // The chosen candidate's scores.
  double student_percentage = 0.0;
  double teacher_percentage = 0.0;

  // Codes of classes already reported as running in no trimester, so each
  // is reported once per run.
  std::set<std::string> classes_reported_unplaceable;
};

// What every stage may use besides the run's records.
struct StageContext {
  std::ostream& console;
  RandomSource& random;
};

}  // namespace tessivane
