/*
 * Builds the staffing report from a run and a grid with its prep entries. StaffingBuilder runs its
 * passes in a fixed order: list_courses fills the rows and the code-to-row map that every later
 * pass looks courses up in; count_requests and count_sections fill each row's counts;
 * name_free_teachers adds the teachers; sum_departments totals the finished rows, so it must come
 * last. The free functions turn the totals into text and pick the largest shortfalls.
 */
#include "reports/staffing_report.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/course_catalog.h"
#include "figures/schedule_figures.h"
#include "figures/teacher_entries.h"
#include "model/codes.h"
#include "model/render.h"
#include "reports/display_names.h"
#include "reports/schedule_index.h"

namespace tessivane {

namespace {

// One seat a student holds: the course's row and whether it is taught.
struct Seat {
  // Index into report_.rows; count_requests sets it to the largest size_t once a request has used
  // the seat, so the seat matches no row again.
  std::size_t row = 0;
  bool taught = false;
};

class StaffingBuilder {
 public:
  StaffingBuilder(const RunState& state, const ScheduleGrid& grid)
      : state_(state), grid_(grid), teacher_names_(state) {}

  StaffingReport build() {
    list_courses();
    count_requests();
    count_sections();
    name_free_teachers();
    sum_departments();
    return std::move(report_);
  }

 private:
  // A class row whose code is not all digits is a department heading for the course rows after it;
  // a course listed twice keeps its first row and department.
  void list_courses() {
    std::string department;
    for (const auto& class_row : state_.super_class_list) {
      const std::string code = code_text(class_row.code);
      if (!is_all_digits(code)) {
        department = code;
        continue;
      }
      // Preps and courses that need no teacher get no row, so every later lookup skips them.
      if (is_prep_code(code) || needs_no_teacher(code) || row_of_.count(code) != 0) continue;
      row_of_.emplace(code, report_.rows.size());
      StaffingRow row;
      row.department = department;
      row.code = code;
      row.course = course_display_name(code, class_row.course_name);
      row.course_name = class_row.course_name;
      report_.rows.push_back(std::move(row));
    }
  }

  // Each request a student made is met in a taught seat first, as the
  // schedule's figures count it.
  void count_requests() {
    const std::vector<bool> taught = taught_sections(grid_);
    std::vector<std::vector<Seat>> seats(state_.student_list.size());
    const std::vector<bool> placed = grid_.standing_sections();
    for (std::size_t index = 0; index < grid_.sections.size(); ++index) {
      // Only standing sections seat students here, and a student index outside the student list is
      // ignored.
      if (!placed[index]) continue;
      const auto found = row_of_.find(code_text(grid_.sections[index].code));
      if (found == row_of_.end()) continue;
      for (int student : grid_.sections[index].students) {
        if (student >= 0 && static_cast<std::size_t>(student) < seats.size())
          seats[static_cast<std::size_t>(student)].push_back({found->second, taught[index]});
      }
    }
    for (std::size_t s = 0; s < seats.size(); ++s) {
      auto& held = seats[s];
      // Taught seats move to the front in their order, so find_if below takes a taught seat before
      // an untaught one: a student in both kinds of section of one course counts as a taught seat.
      std::stable_partition(held.begin(), held.end(), [](const Seat& seat) { return seat.taught; });
      // Only the first real_request_count entries of the student's list count as requests.
      const int real = real_request_count(state_, s);
      for (int position = 0; position < real; ++position) {
        const auto found = row_of_.find(state_.student_list[s][static_cast<std::size_t>(position)]);
        if (found == row_of_.end()) continue;
        StaffingRow& row = report_.rows[found->second];
        ++row.real_requests;
        const auto seat = std::find_if(held.begin(), held.end(), [&](const Seat& candidate) {
          return candidate.row == found->second;
        });
        if (seat == held.end()) {
          ++row.unmet_requests;
          continue;
        }
        ++(seat->taught ? row.taught_seats : row.seats_needing_teacher);
        // The used seat is spent, so a second request for the same course must find another seat
        // or counts as unmet.
        seat->row = static_cast<std::size_t>(-1);
      }
    }
  }

  void count_sections() {
    const std::vector<bool> needing = sections_needing_teacher(grid_);
    std::vector<bool> counted(grid_.sections.size(), false);
    grid_.for_each_placement([&](int trimester, int period, std::size_t index) {
      const Section& section = grid_.sections[index];
      if (!needing[index]) return;
      const auto found = row_of_.find(code_text(section.code));
      if (found == row_of_.end()) return;
      StaffingRow& row = report_.rows[found->second];
      // A section placed in several cells counts once among the sections but adds a label for each
      // cell it stands in.
      if (!counted[index]) ++row.sections_needing_teacher;
      counted[index] = true;
      row.their_cells.push_back(cell_label(trimester, period));
    });
  }

  // A teacher who listed the course, has room for another entry under the
  // teacher limit and no entry in some period of a trimester the course
  // runs in.
  void name_free_teachers() {
    const CourseCatalog catalog(state_.class_list);
    const TeacherEntries entries(grid_);
    for (const auto& teacher : state_.teacher_list) {
      const std::string name = plain_form(teacher.name);
      const int teacher_row = entries.row_of_teacher(name);
      const auto held = static_cast<std::int64_t>(entries.of_teacher(teacher_row).size());
      // A teacher at the entry limit is skipped for every course they listed.
      if (!has_room_for_entry(held)) continue;
      std::unordered_set<std::string> named;
      for (const auto& code : teacher.codes) {
        const auto row = row_of_.find(code);
        // Codes without a row, and codes the teacher listed twice, are skipped, so a teacher is
        // named at most once per course.
        if (row == row_of_.end() || !named.insert(code).second) continue;
        bool free = false;
        // Cells run trimester by trimester, so cell / kPeriods is the trimester; the search stops
        // at the first cell of a trimester the course runs in where the teacher has no entry.
        for (int cell = 0; cell < ScheduleGrid::kCells && !free; ++cell)
          free = catalog.runs_in(code, cell / ScheduleGrid::kPeriods) &&
                 entries.count(teacher_row, cell) == 0;
        if (free)
          report_.rows[row->second].teachers_with_free_cell.push_back(teacher_names_.of(name));
      }
    }
  }

  void sum_departments() {
    for (const StaffingRow& row : report_.rows) {
      // Fully staffed courses add nothing, so a department with no shortfall never appears;
      // departments keep the order of their first short course.
      if (row.sections_needing_teacher == 0) continue;
      auto found = std::find_if(report_.departments.begin(), report_.departments.end(),
                                [&](const DepartmentShortfall& department) {
                                  return department.department == row.department;
                                });
      if (found == report_.departments.end()) {
        report_.departments.push_back(DepartmentShortfall{row.department, 0});
        found = report_.departments.end() - 1;
      }
      found->teacher_periods_short += row.sections_needing_teacher;
    }
  }

  const RunState& state_;
  const ScheduleGrid& grid_;
  const TeacherDisplayNames teacher_names_;
  StaffingReport report_;
  std::unordered_map<std::string, std::size_t> row_of_;
};

}  // namespace

double DepartmentShortfall::full_time_teachers() const {
  // kCells periods make one full-time teacher: 40 periods short over 15 cells gives 2.666...,
  // shown as "2.7".
  return static_cast<double>(teacher_periods_short) / ScheduleGrid::kCells;
}

std::string full_time_text(double teachers) {
  // Rounds to tenths half up: 26.67 + 0.5 floors to 27, printed as 27 / 10 and 27 % 10, "2.7".
  const auto tenths = static_cast<std::int64_t>(std::floor(teachers * 10.0 + 0.5));
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string staffing_note(const StaffingReport& staffing) {
  if (staffing.departments.empty()) return "No section needs a teacher";
  std::int64_t periods = 0;
  std::string departments;
  for (const DepartmentShortfall& department : staffing.departments) {
    periods += department.teacher_periods_short;
    departments += (departments.empty() ? "" : "; ") + department.department + " " +
                   std::to_string(department.teacher_periods_short) + " (" +
                   full_time_text(department.full_time_teachers()) + ")";
  }
  // The total is divided by kCells directly, not summed from the departments' rounded figures.
  return "Teacher-periods short: " + std::to_string(periods) + ", " +
         full_time_text(static_cast<double>(periods) / ScheduleGrid::kCells) +
         " full-time teachers. By department: " + departments;
}

std::vector<StaffingRow> StaffingReport::largest_shortfalls(std::size_t count) const {
  std::vector<StaffingRow> short_of;
  for (const StaffingRow& row : rows) {
    if (row.sections_needing_teacher > 0) short_of.push_back(row);
  }
  // stable_sort keeps class-file order among courses tied on both keys.
  std::stable_sort(short_of.begin(), short_of.end(),
                   [](const StaffingRow& a, const StaffingRow& b) {
                     if (a.sections_needing_teacher != b.sections_needing_teacher)
                       return a.sections_needing_teacher > b.sections_needing_teacher;
                     return a.seats_needing_teacher > b.seats_needing_teacher;
                   });
  // A count of zero gives an empty list.
  if (short_of.size() > count) short_of.resize(count);
  return short_of;
}

StaffingReport staffing_report(const RunState& state, const ScheduleGrid& grid_with_preps) {
  return StaffingBuilder(state, grid_with_preps).build();
}

}  // namespace tessivane
