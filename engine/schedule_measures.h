// How usable a finished schedule is, measured the way a school scheduler
// judges it: how many of the courses students really asked for they got, how
// many students got every one, and how often a teacher is due in two places
// at once.
#pragma once

#include <cstdint>

#include "engine/run_state.h"

namespace tessivane {

struct ScheduleMeasures {
  // Requests students made themselves (not the fillers the request repair
  // added), counted as a multiset: a course asked for twice counts twice.
  std::int64_t real_requests = 0;
  std::int64_t real_requests_met = 0;
  // Real requests for a course of which no section stands in the grid.
  std::int64_t real_requests_unmeetable = 0;
  std::int64_t students = 0;
  std::int64_t students_fully_met = 0;
  // Entries beyond one per teacher and cell, so stacking three sections of
  // one teacher in one cell counts 2. Sections without a teacher and the
  // academic tutor sections are no clashes.
  std::int64_t teacher_clashes = 0;
  std::int64_t no_teacher_sections = 0;
  // Students' seats in sections with a teacher (every section but "No
  // Teacher" ones), a section in two cells counted once.
  std::int64_t taught_seats = 0;

  double requests_met_percent() const;
};

// How many entries at the front of a student's request list the student
// asked for; the rest were added by the request repair. Without a count
// from the run, every served entry counts as asked for.
int real_request_count(const RunState& state, std::size_t student);

// True for the teacher texts that never clash: "No Teacher" and the academic
// tutor sections' teacher.
bool never_clashes(const std::string& teacher_text);

// Measures the grid with the run's students. Students are the section slots
// of enrolled students; a section standing in two cells counts once.
ScheduleMeasures measure_schedule(const RunState& state, const ScheduleGrid& grid);

std::int64_t count_teacher_clashes(const ScheduleGrid& grid);

}  // namespace tessivane
