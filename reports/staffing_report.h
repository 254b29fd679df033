// What the school's staff cannot cover: per course, the requests students
// made, how many of them sit in taught seats and how many in sections that
// still need a teacher (and where those sections stand), how many are
// unmet, and which teachers who listed the course still have a free period
// in a trimester it runs in. Per department, the teacher-periods short and
// what they come to in full-time teachers (fifteen periods each).
//
// Off-roll and academic tutor classes need no teacher of their own and are
// left out, as are prep entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/run_state.h"

namespace tessivane {

struct StaffingRow {
  // The department heading of the class file the course is listed under.
  std::string department;
  std::string code;
  // As the exports name it (display_names.h).
  std::string course;
  // The class file's cell, for the summary the console prints, which shows a
  // missing name as the run's own lines do.
  CellValue course_name;
  std::int64_t real_requests = 0;
  std::int64_t taught_seats = 0;
  std::int64_t seats_needing_teacher = 0;
  std::int64_t sections_needing_teacher = 0;
  // "T1 P3", one per section that needs a teacher, in grid order.
  std::vector<std::string> their_cells;
  std::int64_t unmet_requests = 0;
  std::vector<std::string> teachers_with_free_cell;
};

struct DepartmentShortfall {
  std::string department;
  // Sections that need a teacher: one teacher-period each.
  std::int64_t teacher_periods_short = 0;
  double full_time_teachers() const;
};

struct StaffingReport {
  // Courses in the order of the class file.
  std::vector<StaffingRow> rows;
  // Departments in the order of the class file, those short of nobody left
  // out.
  std::vector<DepartmentShortfall> departments;

  // The courses with the most sections that need a teacher (then the most
  // seats in them), at most `count`, none that needs no teacher.
  std::vector<StaffingRow> largest_shortfalls(std::size_t count) const;
};

// The report for a grid with its prep entries, seating the run's students.
StaffingReport staffing_report(const RunState& state, const ScheduleGrid& grid_with_preps);

// "2.7" full-time teachers: one decimal, rounded half up.
std::string full_time_text(double teachers);

// One paragraph for a scheduler: "No section needs a teacher", or the
// teacher-periods short in all and by department with their full-time
// teachers.
std::string staffing_note(const StaffingReport& staffing);

}  // namespace tessivane
