// The improvement stage's compact view of a finished schedule: every section
// with its course, teacher, cell and seats as small numbers, and every
// student's seat in each cell, so that moving a section or re-seating a
// student costs a few array updates. It is built from a grid with its prep
// entries and enrollment and turns back into such a grid.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/run_state.h"

namespace tessivane {

inline constexpr int kNoCell = -1;
inline constexpr int kNoSection = -1;
inline constexpr int kNoTeacherId = -1;

struct WorkingSection {
  std::size_t grid_index = 0;
  int course = 0;
  // kNoTeacherId for "No Teacher" and the academic tutor sections.
  int teacher = kNoTeacherId;
  // kNoCell once the section is closed.
  int cell = kNoCell;
  int seat_limit = 0;
  // Bit c set: the section may stand in cell c (its class runs in that
  // cell's trimester).
  std::uint16_t allowed_cells = 0;
  // Prep entries with a period digit, off-roll sections and the tutor
  // sections stay where they are; so does a section standing in two cells.
  bool fixed = false;
  // Locked by the scheduler: fixed, and never closed either.
  bool locked = false;
  bool prep = false;
  // In more than one cell: its students are left where they are.
  std::vector<int> extra_cells;
  std::vector<int> students;

  bool spans_cells() const { return !extra_cells.empty(); }
  bool has_free_seat() const { return static_cast<int>(students.size()) < seat_limit; }
};

struct WorkingStudent {
  // The first fifteen entries of the request list, as course numbers; empty
  // for a student whose list is too short to be served.
  std::vector<int> requests;
  // How many of them, from the front, the student asked for.
  int real_count = 0;
  // The section the student sits in, per cell.
  std::array<int, ScheduleGrid::kCells> seat{};
};

class WorkingSchedule {
 public:
  WorkingSchedule(const RunState& state, const ScheduleGrid& grid);

  // The grid with this view's cells, teachers and students: sections that
  // stay keep their place in their cell, moved ones go to the end of their
  // new cell, closed ones leave the grid.
  ScheduleGrid to_grid(const ScheduleGrid& original) const;

  std::vector<WorkingSection> sections;
  std::vector<WorkingStudent> students;
  std::vector<std::string> course_codes;
  std::vector<CellValue> teacher_names;
  // Per course: its sections, and the teachers whose rows list the course.
  std::vector<std::vector<int>> sections_of_course;
  std::vector<std::vector<int>> teachers_of_course;
  // Per teacher: the courses of the teacher's row, repeats kept, and how
  // many codes the row holds (preps included).
  std::vector<std::vector<int>> courses_of_teacher;
  std::vector<int> codes_of_teacher;

  // Seats the student in the section (which has room, in a cell the
  // student has free), or takes the student out of it.
  void seat(int student, int section);
  void unseat(int student, int section);
  // Puts a section into another cell (and under another teacher); students
  // who sit elsewhere in the new cell lose their seat in it.
  void move_section(int section, int cell, int teacher);
  void close_section(int section);

 private:
  int course_number(const std::string& code);
  int teacher_number(const CellValue& name);

  std::unordered_map<std::string, int> course_by_code_;
  std::unordered_map<std::string, int> teacher_by_text_;
};

}  // namespace tessivane
