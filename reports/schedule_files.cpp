#include "reports/schedule_files.h"

#include <unordered_map>

#include "engine/student_slots.h"
#include "model/atomic_file.h"
#include "model/codes.h"
#include "model/render.h"
#include "reports/diagnostics.h"

namespace tessivane {

namespace {

Value student_slot(const Section& section, int trimester, int period) {
  return Value::list({Value::list({section.code, section.course_name}), "Period", period + 1, "Tri",
                      trimester + 1});
}

Value teacher_slot(const Section& section, int trimester, int period) {
  return Value::tuple({section.code, section.course_name, "Tri", std::to_string(trimester + 1),
                       ", period", period + 1});
}

}  // namespace

std::vector<CsvRow> student_schedule_rows(const RunState& state) {
  std::vector<CsvRow> rows;
  rows.reserve(state.student_names.size());
  for (const auto& name : state.student_names) rows.push_back({name});
  const ScheduleGrid& grid = state.master_schedule_list;
  for_each_student_slot(
      grid, rows.size(), [&](int trimester, int period, std::size_t index, int student) {
        rows[student].push_back(student_slot(grid.sections[index], trimester, period));
      });
  return rows;
}

void remove_prep_entries(ScheduleGrid& grid) {
  for (auto& trimester : grid.cells) {
    for (auto& cell : trimester) {
      std::erase_if(cell, [&](std::size_t index) {
        return is_prep_code(code_text(grid.sections[index].code));
      });
    }
  }
}

std::vector<CsvRow> teacher_schedule_rows(const RunState& state) {
  const ScheduleGrid& grid = state.master_schedule_list;
  std::unordered_map<std::string, std::vector<Value>> slots_by_teacher;
  grid.for_each_placement([&](int trimester, int period, std::size_t index) {
    const Section& section = grid.sections[index];
    slots_by_teacher[plain_form(section.teacher)].push_back(
        teacher_slot(section, trimester, period));
  });
  std::vector<CsvRow> rows;
  for (const auto& teacher : state.teacher_list) {
    CsvRow row = {teacher.name};
    const auto found = slots_by_teacher.find(plain_form(teacher.name));
    if (found != slots_by_teacher.end())
      row.insert(row.end(), found->second.begin(), found->second.end());
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<CsvRow> department_ordered_rows(const RunState& state,
                                            const std::vector<CsvRow>& teacher_rows) {
  // Teachers by the code of their first section; a teacher who teaches
  // nothing is filed nowhere.
  std::unordered_map<std::string, std::vector<const CsvRow*>> teachers_by_first_code;
  for (const auto& row : teacher_rows) {
    if (row.size() < 2) continue;
    teachers_by_first_code[plain_form(row[1].items().front())].push_back(&row);
  }
  std::vector<CsvRow> dep_ordered_list;
  for (const auto& class_row : state.super_class_list) {
    const std::string code = code_text(class_row.code);
    if (!is_all_digits(code)) dep_ordered_list.push_back({code});
    const auto found = teachers_by_first_code.find(code);
    if (found == teachers_by_first_code.end()) continue;
    for (const CsvRow* teacher : found->second) dep_ordered_list.push_back(*teacher);
  }
  return dep_ordered_list;
}

void output_stage(RunState& state, RunEnvironment& environment) {
  std::ostream& console = environment.console;
  console_line(console, "\nOn average student satisfaction is " +
                            render_real(state.student_percentage) + "%");
  console_line(console, "\nOn average teacher satisfaction is " +
                            render_real(state.teacher_percentage) + "%");
  environment.window.show_statistics(state.student_percentage, state.teacher_percentage);
  print_failures(state, environment);
  const std::string student_text = csv_text(student_schedule_rows(state));
  remove_prep_entries(state.master_schedule_list);
  environment.progress.late_point(console, environment.window);
  const auto teacher_rows = teacher_schedule_rows(state);
  const std::string master_text = csv_text(department_ordered_rows(state, teacher_rows));
  // Both files are complete on disk before either replaces its old copy, so a
  // failure never leaves a new student schedule beside an old master one.
  write_files_together({{environment.folder / kStudentScheduleFile, student_text},
                        {environment.folder / kMasterScheduleFile, master_text}});
  environment.progress.late_point(console, environment.window);
}

}  // namespace tessivane
