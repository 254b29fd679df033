// The records of one run. The driver creates them afresh at every run, hands
// them to the stages and rebinds the per-attempt and per-pass ones; each
// stage changes them in place.
#pragma once

#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/random_source.h"
#include "engine/teachers_by_cell.h"
#include "model/import.h"
#include "model/records.h"

namespace tessivane {

// A request that cleaning took out of a student's list before scheduling:
// its class had too few requests for its seats, or it stood beyond the 15th
// entry of the list.
struct DroppedRequest {
  enum class Reason { kSmallClass, kListCut };
  int student = 0;
  std::string code;
  Reason reason = Reason::kSmallClass;
};

// The imported records come first. `teacher_list` is also the list of
// teacher names: a teacher dismissed from one is gone from the other.
struct RunState : ImportedSchool {
  // From cleaning and the conflict matrix; kept for the whole run.
  std::vector<CellValue> small_classes;
  std::vector<ConflictPair> highest_conflict_list;
  // Kept for the reports and the improvement stage; no stage of the run reads
  // them. What cleaning took out of the request lists, students in order,
  // and how many entries of each student's repaired list the student named
  // (the rest are fillers).
  std::vector<DroppedRequest> dropped_requests;
  std::vector<std::size_t> named_request_counts;
  // Every teacher of the teacher file in file order (plain names), the
  // dismissed ones too, so the reports can show who got no class.
  std::vector<std::string> teacher_file_names;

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

  // Kept for the improvement stage and the reports, which run after the
  // output stage has taken the prep entries out of the chosen grid: the
  // chosen grid as it was chosen, and the seed the run reseeded the
  // generator with.
  ScheduleGrid chosen_grid_with_preps;
  std::uint64_t run_seed = 0;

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
