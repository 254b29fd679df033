// The master schedule as a board: one row per teacher, grouped under the
// department headings of the class file, fifteen columns (T1 P1 … T3 P5),
// then a row for the sections that need a teacher ("No Teacher" ones) and
// one for the tutor sections. A cell may hold several sections; a teacher's cell with two or
// more is a clash the scheduler has to see.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "reports/schedule_index.h"

namespace tessivane {

struct BoardEntry {
  std::string code;
  std::string course;
  // "12/30 seats" or "prep".
  std::string seats;
  // The section's index in the grid the board was made from, so that a
  // board that edits the schedule knows which section a cell shows.
  std::size_t section = 0;
};

struct BoardRow {
  enum class Kind { kHeading, kTeacher, kNoTeacher, kTutor };
  Kind kind = Kind::kTeacher;
  std::string label;
  std::array<std::vector<BoardEntry>, ScheduleGrid::kCells> cells;
  // A teacher row's teacher, whatever its label says of them.
  std::string teacher;

  // Only a teacher can be in two places at once; the other rows pool sections.
  bool clashes(int cell) const { return kind == Kind::kTeacher && cells[cell].size() >= 2; }
};

// Teachers are filed under the department of the class of their first
// section that is not a prep, as in the master schedule file; teachers with
// nothing to file by come last, under "Other teachers", among them every
// teacher of the teacher file the run gave no class (dismissed ones too).
std::vector<BoardRow> master_board(const RunState& state, const ScheduleIndex& index);

inline constexpr std::string_view kOtherTeachersHeading = "Other teachers";
inline constexpr std::string_view kTutorRowLabel = "Academic Tutor";
inline constexpr std::string_view kNeedsTeacherRowLabel = "Needs a teacher";

// The background of a clashing cell, wherever the board is shown.
inline constexpr const char* kClashColour = "#F28B82";

}  // namespace tessivane
