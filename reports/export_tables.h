// The schedule report as plain tables of text, one per sheet of the
// workbook and per CSV file, so both say exactly the same.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "reports/schedule_report.h"

namespace tessivane {

struct TextTable {
  std::string title;
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  // Columns of whole numbers, which a workbook writes as numbers so that
  // sums and sorting work; a cell that is no whole number stays text.
  std::vector<std::size_t> number_columns = {};
  // Cells a workbook marks as the viewer does (a teacher's clash): row and
  // column of `rows`.
  std::vector<std::pair<std::size_t, std::size_t>> marked_cells = {};
};

// Teacher, then T1 P1 … T3 P5; a cell lists its sections one per line as
// "60144 English 9 (12/30 seats)". A heading row holds only its label.
TextTable master_table(const std::vector<BoardRow>& board);
// Student, trimester, period, code, course, teacher, the teacher's room:
// one row per student and section, for every cell the section stands in.
TextTable enrollments_table(const std::vector<Timetable>& students);
TextTable unmet_table(const std::vector<RequestRow>& unmet);
TextTable dropped_table(const std::vector<RequestRow>& dropped);
TextTable courses_table(const std::vector<CourseSummaryRow>& courses);
// One row per course: department, code, course, real requests, taught
// seats, seats needing a teacher, sections needing a teacher, their cells,
// unmet requests, teachers with a free cell; lists in a cell are joined by
// "; ".
TextTable staffing_table(const StaffingReport& staffing);
// Department, teacher-periods short, full-time teachers.
TextTable departments_short_table(const StaffingReport& staffing);

// The text of a board cell, one section a line.
std::string board_cell_text(const std::vector<BoardEntry>& entries);

}  // namespace tessivane
