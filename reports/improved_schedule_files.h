// What the improvement stage hands back to the scheduler: a short summary on
// the console, and the improved pair of schedule files in the formats of the
// run's own, with the run's pair kept beside them as
// Student_Schedule_plain.csv and Master_Schedule_plain.csv so the scheduler
// can go back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "improvement/improvement.h"
#include "model/file_set.h"
#include "model/folder_lock.h"
#include "reports/schedules_beside_plain.h"
#include "reports/staffing_report.h"

namespace tessivane {

// A share with one decimal, rounded down: "100.0%" only when nothing is
// missing, and never more.
std::string share_of(std::int64_t part, std::int64_t whole);

// The summary, one line per figure, before and after, then the largest
// staffing shortfalls of the improved schedule.
std::vector<std::string> improvement_summary(const ImprovementResult& result,
                                             const StaffingReport& staffing);
void print_improvement_summary(std::ostream& console, const ImprovementResult& result,
                               const StaffingReport& staffing);
// The five courses most short of teachers, and the teacher-periods each
// department is short.
std::vector<std::string> staffing_summary(const StaffingReport& staffing);
// One line for the run screen, under the run's own statistics:
// "Improved schedule: requests met 91.4% -> 99.9%, teacher clashes 28 -> 0".
std::string improved_statistics_line(const ImprovementResult& result);

// The texts of the two schedule files.
struct ScheduleTexts {
  std::string students;
  std::string masters;
};
// The run's pair, built from the run's chosen grid exactly as the run built
// it. It only reads the run's records, so it can be made while the
// improvement searches.
ScheduleTexts plain_schedule_texts(const RunState& state);

// Writes the run's two files again under their plain names (`plain`, or
// made from the run's chosen grid), then both files from the improved grid;
// pressing for an improvement twice keeps the run's pair. The four are
// replaced as one set in the locked folder; raises an InputError naming a
// file that cannot be written, and the earlier four then stay as they were.
void write_improved_schedules(const RunState& state, const ImprovementResult& result,
                              const FolderLock& folder, const FileSetFault& fault = {},
                              std::optional<ScheduleTexts> plain = std::nullopt);
// The same four written and synced, put in place when the set is committed.
PreparedFileSet prepare_improved_schedules(const RunState& state, const ImprovementResult& result,
                                           const FolderLock& folder, const FileSetFault& fault = {},
                                           std::optional<ScheduleTexts> plain = std::nullopt);
// The run's own two files, as the run writes them, written and synced and
// put in place when the set is committed.
PreparedFileSet prepare_run_schedules(const RunState& state, const FolderLock& folder);

// The run's records with the improved schedule in place of the chosen one,
// for the readable results.
RunState improved_run_state(const RunState& state, const ImprovementResult& result);

}  // namespace tessivane
