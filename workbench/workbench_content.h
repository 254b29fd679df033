// What the workbench holds at one moment, and what undo and redo bring back
// whole: the grid with its prep entries, which of its sections are locked,
// the students the edits took a course from, and what the next re-seating
// should look at. Sections carry ids that outlive the edits (an index
// shifts when a section closes), so a loss can name the section it came
// from and the history can share the sections two moments have in common.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/records.h"

namespace tessivane {

// A student an edit took out of a section, who has lost the course until
// seated again in as many sections of it as before the edit.
struct LostCourse {
  int student = 0;
  // The course's code as text, and how many of its sections the student
  // held before the edit.
  std::string code;
  int needed = 1;
  // The section the student left: its id, the cell it stood in then, its
  // teacher and its label ("60144 English 9"), for the problem's text.
  std::uint64_t from = 0;
  int cell = -1;
  std::string teacher;
  std::string label;
  friend bool operator==(const LostCourse&, const LostCourse&) = default;
};

struct WorkbenchContent {
  ScheduleGrid grid;
  // Per section of the grid's table: its id (ascending along the table) and
  // whether it is locked.
  std::vector<std::uint64_t> ids;
  std::vector<bool> locked;
  std::vector<LostCourse> lost;
  // Since the last re-seating: students whose section left a cell (the
  // cell is free for another of their courses) and the codes of sections
  // moved, opened or given to another teacher (a student missing one may
  // now find a seat).
  std::vector<int> freed_students;
  std::vector<std::string> offered_codes;
  // Names the schedule (grid and locks) this content holds: equal numbers,
  // equal schedules.
  std::uint64_t version = 0;
};

}  // namespace tessivane
