#include "reports/improved_schedule_files.h"

#include <cstdio>

#include "model/atomic_file.h"
#include "model/folder_lock.h"
#include "reports/schedule_files.h"

namespace tessivane {

namespace {

std::string one_place(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

struct ScheduleFileTexts {
  std::string students;
  std::string masters;
};

// The rows of both files for a grid with its prep entries, built as the
// output stage builds them: the student file before the preps leave.
ScheduleFileTexts schedule_file_texts(RunState& view, const ScheduleGrid& grid) {
  view.master_schedule_list = grid;
  ScheduleFileTexts texts;
  texts.students = student_schedule_text(view);
  remove_prep_entries(view.master_schedule_list);
  texts.masters = csv_text(department_ordered_rows(view, teacher_schedule_rows(view)));
  return texts;
}

}  // namespace

std::vector<std::string> improvement_summary(const ImprovementResult& result) {
  const ScheduleMeasures& before = result.before;
  const ScheduleMeasures& after = result.after;
  std::vector<std::string> lines;
  lines.push_back(
      "Requests met: " + one_place(before.requests_met_percent()) + "% -> " +
      one_place(after.requests_met_percent()) + "% (" + std::to_string(after.real_requests_met) +
      " of " + std::to_string(after.real_requests) + " requests students made; " +
      std::to_string(after.real_requests_unmeetable) + " cannot be met: no section of the course)");
  lines.push_back("Students with every request met: " + std::to_string(before.students_fully_met) +
                  " -> " + std::to_string(after.students_fully_met) + " of " +
                  std::to_string(after.students));
  lines.push_back("Teacher clashes: " + std::to_string(before.teacher_clashes) + " -> " +
                  std::to_string(after.teacher_clashes) + " (" +
                  std::to_string(result.unavoidable_clashes) +
                  " cannot be removed by moving sections or swapping teachers)");
  lines.push_back("Sections without a teacher (No Teacher): " +
                  std::to_string(after.no_teacher_sections));
  lines.push_back("Student satisfaction as the run scores it: " +
                  one_place(result.student_satisfaction_before) + "% -> " +
                  one_place(result.student_satisfaction_after) + "%");
  lines.push_back("Teacher satisfaction as the run scores it: " +
                  one_place(result.teacher_satisfaction_before) + "% -> " +
                  one_place(result.teacher_satisfaction_after) + "%");
  lines.push_back("Sections moved: " + std::to_string(result.sections_moved) +
                  ", given another teacher: " + std::to_string(result.teachers_changed) +
                  ", closed: " + std::to_string(result.sections_closed));
  if (result.cut_short) {
    lines.push_back("The search was stopped by its time limit after " +
                    std::to_string(result.work_done) +
                    " timetables; a faster machine goes further");
  }
  if (result.kept_run_schedule) {
    lines.push_back(
        "The search ran out of work before it could beat the run in every figure, so "
        "the run's schedule is kept");
  }
  if (result.removable_clashes_left > 0) {
    lines.push_back(std::to_string(result.removable_clashes_left) +
                    " clashes could still be removed by moving sections, but the search stopped "
                    "before it could do so without losing requests");
  }
  if (!result.clash_reasons.empty()) lines.push_back("Clashes that stay, and why:");
  for (const auto& reason : result.clash_reasons) lines.push_back("  " + reason);
  return lines;
}

std::string improved_statistics_line(const ImprovementResult& result) {
  return "Improved schedule: requests met " + one_place(result.before.requests_met_percent()) +
         "% -> " + one_place(result.after.requests_met_percent()) + "%, teacher clashes " +
         std::to_string(result.before.teacher_clashes) + " -> " +
         std::to_string(result.after.teacher_clashes);
}

void print_improvement_summary(std::ostream& console, const ImprovementResult& result) {
  console << "\nImproving the schedule\n";
  for (const auto& line : improvement_summary(result)) console << line << '\n';
}

void write_improved_schedules(const RunState& state, const ImprovementResult& result,
                              const std::filesystem::path& folder) {
  RunState view = state;
  const auto plain = schedule_file_texts(view, state.chosen_grid_with_preps);
  const auto improved = schedule_file_texts(view, result.grid);
  const FolderLock lock(folder);
  write_files_together({{folder / kPlainStudentScheduleFile, plain.students},
                        {folder / kPlainMasterScheduleFile, plain.masters},
                        {folder / kStudentScheduleFile, improved.students},
                        {folder / kMasterScheduleFile, improved.masters}});
}

RunState improved_run_state(const RunState& state, const ImprovementResult& result) {
  RunState improved = state;
  improved.chosen_grid_with_preps = result.grid;
  improved.master_schedule_list = result.grid;
  remove_prep_entries(improved.master_schedule_list);
  return improved;
}

}  // namespace tessivane
