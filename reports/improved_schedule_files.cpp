#include "reports/improved_schedule_files.h"

#include <functional>

#include "model/atomic_file.h"
#include "model/render.h"
#include "reports/schedule_files.h"

namespace tessivane {

std::string share_of(std::int64_t part, std::int64_t whole) {
  if (whole <= 0 || part >= whole) return "100.0%";
  const auto tenths = part * 1000 / whole;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "%";
}

std::vector<std::string> improvement_summary(const ImprovementResult& result) {
  const ScheduleMeasures& before = result.before;
  const ScheduleMeasures& after = result.after;
  std::vector<std::string> lines;
  lines.push_back("Requests met: " + share_of(before.real_requests_met, before.real_requests) +
                  " -> " + share_of(after.real_requests_met, after.real_requests) + " (" +
                  std::to_string(after.real_requests_met) + " of " +
                  std::to_string(after.real_requests) + " requests students made; " +
                  std::to_string(after.real_requests_unmeetable) +
                  " cannot be met: no section of the course)");
  lines.push_back("Seats in sections with a teacher: " + std::to_string(before.taught_seats) +
                  " -> " + std::to_string(after.taught_seats));
  lines.push_back("Students with every request met: " + std::to_string(before.students_fully_met) +
                  " -> " + std::to_string(after.students_fully_met) + " of " +
                  std::to_string(after.students));
  lines.push_back("Teacher clashes: " + std::to_string(before.teacher_clashes) + " -> " +
                  std::to_string(after.teacher_clashes) + " (" +
                  std::to_string(result.unavoidable_clashes) +
                  " cannot be removed by moving sections or swapping teachers)");
  if (result.removable_clashes_left > 0) {
    lines.push_back(std::to_string(result.removable_clashes_left) +
                    " clashes could be removed only by breaking a rule: taking a course from a "
                    "student, seating students in a section without a teacher, or giving a "
                    "teacher more than a full timetable of sections");
  }
  lines.push_back("Sections without a teacher (No Teacher): " +
                  std::to_string(after.no_teacher_sections));
  lines.push_back("Teacher satisfaction as the run scores it: " +
                  render_one_place(result.teacher_satisfaction_before) + "% -> " +
                  render_one_place(result.teacher_satisfaction_after) + "%");
  lines.push_back("Sections moved: " + std::to_string(result.sections_moved) +
                  ", given another teacher: " + std::to_string(result.teachers_changed) +
                  ", closed: " + std::to_string(result.sections_closed) +
                  ", opened: " + std::to_string(result.sections_opened));
  if (result.cut_short) {
    lines.push_back(
        "The search was stopped by its safety limit of time, so the run's schedule "
        "is kept");
  } else if (result.kept_run_schedule) {
    lines.push_back(
        "The improved schedule would have broken a rule, so the run's schedule is "
        "kept");
  }
  if (!result.clash_reasons.empty()) lines.push_back("Clashes that cannot be removed, and why:");
  for (const auto& reason : result.clash_reasons) lines.push_back("  " + reason);
  return lines;
}

std::string improved_statistics_line(const ImprovementResult& result) {
  return "Improved schedule: requests met " +
         share_of(result.before.real_requests_met, result.before.real_requests) + " -> " +
         share_of(result.after.real_requests_met, result.after.real_requests) + ", teacher clashes " +
         std::to_string(result.before.teacher_clashes) + " -> " +
         std::to_string(result.after.teacher_clashes);
}

void print_improvement_summary(std::ostream& console, const ImprovementResult& result) {
  console << "\nImproving the schedule\n";
  for (const auto& line : improvement_summary(result)) console << line << '\n';
}

void write_improved_schedules(RunState& view, const ImprovementResult& result,
                              const FolderLock& lock, const FileSetFault& fault) {
  // The run's grid is swapped per file and one file's text is made at a
  // time: the run's records are not copied and the texts are not all held.
  const ScheduleGrid kept = std::move(view.master_schedule_list);
  struct Restore {
    RunState& view;
    const ScheduleGrid& kept;
    ~Restore() { view.master_schedule_list = kept; }
  } restore{view, kept};
  auto students_of = [&view](const ScheduleGrid& grid) {
    return [&view, &grid] {
      view.master_schedule_list = grid;
      return student_schedule_text(view);
    };
  };
  auto masters_of = [&view](const ScheduleGrid& grid) {
    return [&view, &grid] {
      view.master_schedule_list = grid;
      remove_prep_entries(view.master_schedule_list);
      return csv_text(department_ordered_rows(view, teacher_schedule_rows(view)));
    };
  };
  auto member = [](const std::filesystem::path& target, std::function<std::string()> make) {
    return FileSetMember{target, [target, make](const std::filesystem::path& partial) {
                           write_file_synced(partial, make(), target.filename().string());
                         }};
  };
  const std::filesystem::path& folder = lock.folder();
  write_file_set(folder,
                 {member(folder / kPlainStudentScheduleFile, students_of(view.chosen_grid_with_preps)),
                  member(folder / kPlainMasterScheduleFile, masters_of(view.chosen_grid_with_preps)),
                  member(folder / kStudentScheduleFile, students_of(result.grid)),
                  member(folder / kMasterScheduleFile, masters_of(result.grid))},
                 {}, fault);
}

RunState improved_run_state(const RunState& state, const ImprovementResult& result) {
  RunState improved = state;
  improved.chosen_grid_with_preps = result.grid;
  improved.master_schedule_list = result.grid;
  remove_prep_entries(improved.master_schedule_list);
  return improved;
}

}  // namespace tessivane
