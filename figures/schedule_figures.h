// The figures a scheduler judges a schedule by, counted the way a school can
// hand the schedule out: a request is met in a taught seat when the student
// sits in a section of the course whose teacher has no other entry (a
// section, a prep, an off-roll copy) in that period; a seat in a "No Teacher"
// section or in a section whose teacher is due elsewhere at the same time
// still needs a teacher and is counted apart. Off-roll and academic tutor
// seats need no teacher of their own and count as taught.
//
// The improvement's summary, the window's figures bar, saved versions and
// their comparison all read these figures, computed in one pass fast enough
// to follow every edit on the board.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/run_state.h"
#include "figures/teacher_entries.h"

namespace tessivane {

struct ScheduleFigures {
  // Requests students made themselves (the fillers of the request repair
  // left out), counted as a multiset: a course asked for twice counts twice.
  std::int64_t real_requests = 0;
  std::int64_t met_taught = 0;
  // Met in a seat of a section that needs a teacher.
  std::int64_t met_needing_teacher = 0;
  // Unmet requests for a course of which no section stands in the grid.
  std::int64_t unmeetable = 0;
  std::int64_t students = 0;
  // Students with every request they made met in a taught seat.
  std::int64_t students_complete = 0;
  // Entries beyond one per teacher and period, preps counted: three entries
  // of one teacher in one period count 2. "No Teacher" and the academic
  // tutor sections never clash.
  std::int64_t teacher_clashes = 0;
  // Sections standing in the grid, prep entries left out, and of them the
  // "No Teacher" ones.
  std::int64_t sections = 0;
  std::int64_t no_teacher_sections = 0;
  // Students' seats in taught sections, fillers included; a section in two
  // periods counted once.
  std::int64_t taught_seats = 0;
  // Over the sections of classes with a capacity: seats taken, seats
  // offered, and sections holding more students than their capacity.
  std::int64_t seats_taken = 0;
  std::int64_t seats_offered = 0;
  std::int64_t sections_over_capacity = 0;
  // Figures a saved version kept from before seats were told apart this way:
  // their "taught" share counted a seat with a teacher due elsewhere too.
  bool counted_before_taught_seats = false;

  std::int64_t met() const { return met_taught + met_needing_teacher; }
  std::int64_t unmet() const { return real_requests - met(); }
  double met_taught_percent() const;
  double met_needing_teacher_percent() const;
  double unmet_percent() const;
  double fill_percent() const;
  friend bool operator==(const ScheduleFigures&, const ScheduleFigures&) = default;
};

// How many entries at the front of a student's request list the student
// asked for; the rest were added by the request repair. Without a count
// from the run, every served entry counts as asked for.
int real_request_count(const RunState& state, std::size_t student);

// Per section of the grid's table: whether its seats are taught. A section
// that stands nowhere is not.
std::vector<bool> taught_sections(const ScheduleGrid& grid);

// Per section of the grid's table: whether it needs a teacher. A "No
// Teacher" section does (unless its class needs none); of a teacher's
// entries in one period, one keeps the teacher and the sections beside it
// need another: beside a prep, an entry its code fixes there or an
// off-roll section every section does, else all but the one with the most
// students (the earliest of equals in the table). Prep entries never do.
std::vector<bool> sections_needing_teacher(const ScheduleGrid& grid);

// Figures of a grid (with its prep entries, or without them: then a prep
// cannot be seen to hold its teacher's period) seating the run's students.
ScheduleFigures schedule_figures(const RunState& state, const ScheduleGrid& grid);

std::int64_t count_teacher_clashes(const ScheduleGrid& grid);

}  // namespace tessivane
