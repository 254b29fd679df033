/*
 * Builds the student and master schedule files from a grid and writes them at the end of a run.
 * Student rows come from for_each_student_slot, bucketed by student. Teacher rows come from each
 * placement, grouped by the teacher's plain name, then filed under class-file headings by
 * department_ordered_rows. remove_prep_entries strips prep codes from a grid in place.
 * output_stage renders the student text before calling it on the run's master schedule and builds
 * the teacher rows after, so only the master file loses the prep entries.
 */
#include "reports/schedule_files.h"

#include <unordered_map>

#include "engine/student_slots.h"
#include "model/atomic_file.h"
#include "model/codes.h"
#include "model/render.h"
#include "reports/diagnostics.h"

namespace tessivane {

namespace {

// Trimester and period are stored from 0 but shown from 1: trimester 0, period 2 gives "Period",
// 3, "Tri", 1.
Value student_slot(const Section& section, int trimester, int period) {
  return Value::list({Value::list({section.code, section.course_name}), "Period", period + 1, "Tri",
                      trimester + 1});
}

// Unlike the student cell, the trimester goes in as text and the period as a number, so the file
// shows '1' quoted and 3 bare.
Value teacher_slot(const Section& section, int trimester, int period) {
  return Value::tuple({section.code, section.course_name, "Tri", std::to_string(trimester + 1),
                       ", period", period + 1});
}

}  // namespace

std::string student_schedule_text(const RunState& state) {
  return student_schedule_text(state, state.master_schedule_list);
}

std::string student_schedule_text(const RunState& state, const ScheduleGrid& grid) {
  const std::size_t student_count = state.student_names.size();
  // A section's cell reads the same in every row that holds it, so each
  // (section, grid cell) is rendered once and the rows copy the text.
  std::vector<std::string> cells;
  // One entry per (section, cell) pair, found at section index times kCells plus the cell number,
  // holding -1 until that pair's text has been rendered into cells.
  std::vector<int> cell_of_place(grid.sections.size() * ScheduleGrid::kCells, -1);
  std::vector<std::pair<int, int>> slots;  // (student, cell text), in grid order
  for_each_student_slot(
      grid, student_count, [&](int trimester, int period, std::size_t index, int student) {
        int& cell =
            cell_of_place[index * ScheduleGrid::kCells +
                          static_cast<std::size_t>(ScheduleGrid::cell_number(trimester, period))];
        if (cell < 0) {
          cell = static_cast<int>(cells.size());
          // Begins with "[", so no spreadsheet takes it for a formula.
          cells.push_back(
              csv_cell(plain_form(student_slot(grid.sections[index], trimester, period))));
        }
        slots.emplace_back(student, cell);
      });
  // The slots by student, keeping grid order within a student.
  std::vector<std::size_t> starts(student_count + 1, 0);
  // Counting sort: each slot is counted at its student's index plus one, then a running sum turns
  // the counts into start offsets; counts 2, 0, 3 become starts 0, 2, 2, 5.
  for (const auto& slot : slots) ++starts[static_cast<std::size_t>(slot.first) + 1];
  for (std::size_t s = 0; s < student_count; ++s) starts[s + 1] += starts[s];
  std::vector<int> row_cells(slots.size());
  // Each student's next write position, beginning at its start offset. Walking slots in grid order
  // keeps that order within each row.
  std::vector<std::size_t> filled(starts.begin(), starts.end() - 1);
  for (const auto& [student, cell] : slots)
    row_cells[filled[static_cast<std::size_t>(student)]++] = cell;

  std::string text;
  // An estimate only: every slot is taken as long as the first cell plus its comma, and each
  // student is given 24 bytes for the name and line end.
  text.reserve(slots.size() * (cells.empty() ? 0 : cells.front().size() + 1) + student_count * 24);
  for (std::size_t s = 0; s < student_count; ++s) {
    const std::string name = plain_form(state.student_names[s]);
    // A student with no slots and an empty name is written as a quoted empty cell, not passed
    // through csv_cell.
    if (starts[s] == starts[s + 1] && name.empty()) {
      text += "\"\"";
    } else {
      text += csv_cell(formula_guarded(name));
    }
    for (std::size_t k = starts[s]; k < starts[s + 1]; ++k) {
      text += ',';
      text += cells[static_cast<std::size_t>(row_cells[k])];
    }
    text += "\r\n";
  }
  return text;
}

// Only the cells' index lists shrink; grid.sections itself is untouched, so section indexes held
// elsewhere stay valid.
void remove_prep_entries(ScheduleGrid& grid) {
  for (auto& trimester : grid.cells) {
    for (auto& cell : trimester) {
      std::erase_if(cell, [&](std::size_t index) {
        return is_prep_code(code_text(grid.sections[index].code));
      });
    }
  }
}

// The whole state is copied, so the caller's records are not changed.
RunState run_state_with_schedule(const RunState& state, const ScheduleGrid& grid_with_preps) {
  RunState shown = state;
  shown.chosen_grid_with_preps = grid_with_preps;
  shown.master_schedule_list = grid_with_preps;
  remove_prep_entries(shown.master_schedule_list);
  return shown;
}

std::vector<CsvRow> teacher_schedule_rows(const RunState& state) {
  return teacher_schedule_rows(state, state.master_schedule_list);
}

std::vector<CsvRow> teacher_schedule_rows(const RunState& state, const ScheduleGrid& grid) {
  // Keyed by the plain form of the section's teacher and looked up with the plain form of each
  // listed teacher. A section whose teacher is not in teacher_list lands in no row.
  std::unordered_map<std::string, std::vector<Value>> slots_by_teacher;
  grid.for_each_placement([&](int trimester, int period, std::size_t index) {
    const Section& section = grid.sections[index];
    slots_by_teacher[plain_form(section.teacher)].push_back(
        teacher_slot(section, trimester, period));
  });
  std::vector<CsvRow> rows;
  for (const auto& teacher : state.teacher_list) {
    // A teacher with no sections still gets a row holding only the name.
    CsvRow row = {teacher.name};
    const auto found = slots_by_teacher.find(plain_form(teacher.name));
    if (found != slots_by_teacher.end())
      row.insert(row.end(), found->second.begin(), found->second.end());
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string master_schedule_text(const RunState& state, const ScheduleGrid& grid_with_preps) {
  // Works on a copy, so the caller's grid keeps its prep entries.
  ScheduleGrid grid = grid_with_preps;
  remove_prep_entries(grid);
  return csv_text(department_ordered_rows(state, teacher_schedule_rows(state, grid)));
}

std::vector<CsvRow> department_ordered_rows(const RunState& state,
                                            const std::vector<CsvRow>& teacher_rows) {
  // Teachers by the code of their first section; a teacher who teaches
  // nothing is filed nowhere.
  std::unordered_map<std::string, std::vector<const CsvRow*>> teachers_by_first_code;
  for (const auto& row : teacher_rows) {
    if (row.size() < 2) continue;
    // The first slot's first item is the section code, as teacher_slot builds it, so this files
    // the teacher by the code of the first placement.
    teachers_by_first_code[plain_form(row[1].items().front())].push_back(&row);
  }
  std::vector<CsvRow> dep_ordered_list;
  for (const auto& class_row : state.super_class_list) {
    const std::string code = code_text(class_row.code);
    // Only codes that are not all digits get a heading row; teachers under an all-digit code
    // follow the previous rows without a heading of their own.
    if (!is_all_digits(code)) dep_ordered_list.push_back({code});
    const auto found = teachers_by_first_code.find(code);
    // Teachers whose first code matches no class row are left out of the master rows.
    if (found == teachers_by_first_code.end()) continue;
    for (const CsvRow* teacher : found->second) dep_ordered_list.push_back(*teacher);
  }
  return dep_ordered_list;
}

void output_stage(RunState& state, RunEnvironment& environment, ScheduleFileWrite write) {
  std::ostream& console = environment.console;
  console_line(console, "\nOn average student satisfaction is " +
                            render_real(state.student_percentage) + "%");
  console_line(console, "\nOn average teacher satisfaction is " +
                            render_real(state.teacher_percentage) + "%");
  environment.window.show_statistics(state.student_percentage, state.teacher_percentage);
  print_failures(state, environment);
  // With the improvement the files are made later, beside the improved
  // pair, so their texts are not made here.
  const bool now = write == ScheduleFileWrite::kNow;
  // Rendered before the next line strips preps from the run's master schedule, so the student file
  // keeps the prep entries the master file loses.
  const std::string student_text = now ? student_schedule_text(state) : std::string();
  // Runs whatever the write mode, so the run's master schedule is left without preps either way.
  remove_prep_entries(state.master_schedule_list);
  environment.progress.late_point(console, environment.window);
  // The two files are replaced as one set, so neither a failure nor a kill
  // leaves a new student schedule beside an old master one.
  if (now) {
    // Built from the master schedule as just stripped of its preps.
    const auto teacher_rows = teacher_schedule_rows(state);
    const std::string master_text = csv_text(department_ordered_rows(state, teacher_rows));
    write_files_together(environment.folder,
                         {{environment.folder / kStudentScheduleFile, student_text},
                          {environment.folder / kMasterScheduleFile, master_text}});
  }
  environment.progress.late_point(console, environment.window);
}

}  // namespace tessivane
