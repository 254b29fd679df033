/*
 * Turns the schedule report's records into TextTable values: a title, a header, rows of strings,
 * and the columns a workbook writes as numbers and the cells it marks. Each builder sets the
 * header first and then pushes one row per record, converting counts with std::to_string, so a row
 * always has as many cells as the header except a master heading row, which holds only its label.
 */
#include "reports/export_tables.h"

namespace tessivane {

namespace {

// Shared by the unmet and dropped tables, which differ only in title; one row per request, four
// text columns and no number columns.
TextTable request_table(std::string title, const std::vector<RequestRow>& requests) {
  TextTable table{std::move(title), {"Student", "Code", "Course", "Reason"}, {}};
  table.rows.reserve(requests.size());
  for (const auto& request : requests)
    table.rows.push_back({request.student, request.code, request.course, request.reason});
  return table;
}

}  // namespace

// Sections are joined by newlines with none before the first, so no entries give an empty string
// and one entry gives a single line such as "label (12/30 seats)".
std::string board_cell_text(const std::vector<BoardEntry>& entries) {
  std::string text;
  for (const auto& entry : entries) {
    if (!text.empty()) text += '\n';
    text += course_label(entry.code, entry.course) + " (" + entry.seats + ")";
  }
  return text;
}

// Column 0 is the teacher and column c + 1 is grid cell c, which is why a clash in cell c is
// marked at column cell + 1.
TextTable master_table(const std::vector<BoardRow>& board) {
  TextTable table{"Master", {"Teacher"}, {}};
  for (int cell = 0; cell < ScheduleGrid::kCells; ++cell) table.header.push_back(cell_label(cell));
  for (const auto& row : board) {
    std::vector<std::string> cells = {row.label};
    if (row.kind != BoardRow::Kind::kHeading) {
      for (const auto& entries : row.cells) cells.push_back(board_cell_text(entries));
    }
    for (int cell = 0; cell < ScheduleGrid::kCells; ++cell) {
      // The row index is read before the push below, so it is the index this row is about to take.
      if (row.clashes(cell)) table.marked_cells.emplace_back(table.rows.size(), cell + 1);
    }
    table.rows.push_back(std::move(cells));
  }
  return table;
}

// Trimester and period are 1-based from the cell number; with kPeriods of 5, cell 7 gives
// trimester 7 / 5 + 1 = 2 and period 7 % 5 + 1 = 3, and columns 1 and 2 are written as numbers.
TextTable enrollments_table(const std::vector<Timetable>& students) {
  TextTable table{"Enrollments",
                  {"Student", "Trimester", "Period", "Code", "Course", "Teacher", "Room"},
                  {},
                  {1, 2}};
  for (const auto& timetable : students) {
    for (int cell = 0; cell < ScheduleGrid::kCells; ++cell) {
      for (const auto& entry : timetable.cells[cell]) {
        table.rows.push_back({timetable.owner, std::to_string(cell / ScheduleGrid::kPeriods + 1),
                              std::to_string(cell % ScheduleGrid::kPeriods + 1), entry.code,
                              entry.course, entry.detail, entry.room});
      }
    }
  }
  return table;
}

TextTable unmet_table(const std::vector<RequestRow>& unmet) {
  return request_table("Unmet requests", unmet);
}

TextTable dropped_table(const std::vector<RequestRow>& dropped) {
  return request_table("Dropped requests", dropped);
}

TextTable courses_table(const std::vector<CourseSummaryRow>& courses) {
  // Columns 2 to 6 are the five counts, Requests through Unmet; code and course stay text.
  TextTable table{"Courses",
                  {"Code", "Course", "Requests", "Sections", "Seats", "Enrolled", "Unmet"},
                  {},
                  {2, 3, 4, 5, 6}};
  for (const auto& row : courses) {
    table.rows.push_back({row.code, row.course, std::to_string(row.requests),
                          std::to_string(row.sections), std::to_string(row.seats),
                          std::to_string(row.enrolled), std::to_string(row.unmet)});
  }
  return table;
}

namespace {

// A list inside one cell.
std::string joined(const std::vector<std::string>& items) {
  // Items are parted by "; "; an empty list gives an empty cell.
  std::string text;
  for (const auto& item : items) text += (text.empty() ? "" : "; ") + item;
  return text;
}

}  // namespace

TextTable staffing_table(const StaffingReport& staffing) {
  // Number columns skip 7 and 9, which hold lists joined by "; " rather than counts.
  TextTable table{
      "Staffing",
      {"Department", "Code", "Course", "Real requests", "Taught seats", "Seats needing a teacher",
       "Sections needing a teacher", "Their cells", "Unmet requests", "Teachers with a free cell"},
      {},
      {3, 4, 5, 6, 8}};
  for (const auto& row : staffing.rows) {
    table.rows.push_back({row.department, row.code, row.course, std::to_string(row.real_requests),
                          std::to_string(row.taught_seats),
                          std::to_string(row.seats_needing_teacher),
                          std::to_string(row.sections_needing_teacher), joined(row.their_cells),
                          std::to_string(row.unmet_requests), joined(row.teachers_with_free_cell)});
  }
  return table;
}

TextTable departments_short_table(const StaffingReport& staffing) {
  // Only the shortfall is a number column; the full-time figure is text made by full_time_text.
  TextTable table{"Staffing by department",
                  {"Department", "Teacher-periods short", "Full-time teachers"},
                  {},
                  {1}};
  for (const auto& department : staffing.departments) {
    table.rows.push_back({department.department, std::to_string(department.teacher_periods_short),
                          full_time_text(department.full_time_teachers())});
  }
  return table;
}

}  // namespace tessivane
