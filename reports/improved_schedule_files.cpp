#include "reports/improved_schedule_files.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "model/atomic_file.h"
#include "model/input_error.h"
#include "reports/schedule_files.h"

namespace tessivane {

namespace {

std::string one_place(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string read_whole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw InputError("Cannot read " + file.string() + " to keep it as the plain schedule");
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace

std::vector<std::string> improvement_summary(const ImprovementResult& result) {
  const ScheduleMeasures& before = result.before;
  const ScheduleMeasures& after = result.after;
  std::vector<std::string> lines;
  lines.push_back("Requests met: " + one_place(before.requests_met_percent()) + "% -> " +
                  one_place(after.requests_met_percent()) + "% (" +
                  std::to_string(after.real_requests_met) + " of " +
                  std::to_string(after.real_requests) + " requests students made; " +
                  std::to_string(after.real_requests_unmeetable) +
                  " cannot be met: no section of the course)");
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
                    std::to_string(result.work_done) + " timetables; a faster machine goes further");
  }
  if (result.kept_run_schedule) {
    lines.push_back("The search ran out of work before it could beat the run in every figure, so "
                    "the run's schedule is kept");
  }
  if (!result.clash_reasons.empty()) lines.push_back("Clashes that stay, and why:");
  for (const auto& reason : result.clash_reasons) lines.push_back("  " + reason);
  return lines;
}

void print_improvement_summary(std::ostream& console, const ImprovementResult& result) {
  console << "\nImproving the schedule\n";
  for (const auto& line : improvement_summary(result)) console << line << '\n';
}

void write_improved_schedules(RunState& state, const ImprovementResult& result,
                              const std::filesystem::path& folder) {
  const std::string plain_students = read_whole(folder / kStudentScheduleFile);
  const std::string plain_masters = read_whole(folder / kMasterScheduleFile);
  state.master_schedule_list = result.grid;
  const auto student_rows = student_schedule_rows(state);
  remove_prep_entries(state.master_schedule_list);
  const auto master_rows = department_ordered_rows(state, teacher_schedule_rows(state));

  write_file_atomically(folder / kPlainStudentScheduleFile, plain_students);
  write_file_atomically(folder / kPlainMasterScheduleFile, plain_masters);
  write_csv(folder / kStudentScheduleFile, student_rows);
  write_csv(folder / kMasterScheduleFile, master_rows);
}

}  // namespace tessivane
