// The two schedule files and the output stage that writes them.
//
// `Student_Schedule.csv`: one row per student, the name followed by one cell
// per section the student sits in, "[['60144', 'English 9'], 'Period', 3,
// 'Tri', 1]". `Master_Schedule.csv`: one row per teacher, the name followed
// by one cell per section taught, "('60144', 'English 9', 'Tri', '1',
// ', period', 3)", the teachers filed under department headings.
#pragma once

#include <vector>

#include "engine/run_environment.h"
#include "reports/csv_file.h"

namespace tessivane {

inline const std::string kStudentScheduleFile = "Student_Schedule.csv";
inline const std::string kMasterScheduleFile = "Master_Schedule.csv";

// The text of the student file: one row per student, in student order, from
// the grid as it stands (the run's own, or another seating its students).
std::string student_schedule_text(const RunState& state);
std::string student_schedule_text(const RunState& state, const ScheduleGrid& grid);
// Takes every prep entry (code beginning with "5") out of every cell.
void remove_prep_entries(ScheduleGrid& grid);
// The run's records showing another schedule: the grid (with its prep
// entries) as the chosen one, and without its preps as the master schedule,
// as the output stage leaves the run's own.
RunState run_state_with_schedule(const RunState& state, const ScheduleGrid& grid_with_preps);
// One row per teacher, in teacher order: the name and the teacher's sections.
std::vector<CsvRow> teacher_schedule_rows(const RunState& state);
std::vector<CsvRow> teacher_schedule_rows(const RunState& state, const ScheduleGrid& grid);
// The text of the master file for a grid with its prep entries, which it
// leaves out as the output stage does.
std::string master_schedule_text(const RunState& state, const ScheduleGrid& grid_with_preps);
// The master file's rows: each department heading of the class file, and
// under each class row the teachers whose first section is of that class.
std::vector<CsvRow> department_ordered_rows(const RunState& state,
                                            const std::vector<CsvRow>& teacher_rows);

// Whether the output stage writes the two files, or leaves them to a later
// step that replaces them together with more files (the improvement, the
// export).
enum class ScheduleFileWrite { kNow, kLater };

// The end of a run: the two satisfaction lines, the statistics label, the
// failure report, then both files, replaced as one set.
void output_stage(RunState& state, RunEnvironment& environment,
                  ScheduleFileWrite write = ScheduleFileWrite::kNow);

}  // namespace tessivane
