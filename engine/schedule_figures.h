// The figures a scheduler watches while judging a schedule: the requests
// students made that are met (and met in a section with a teacher), the
// students with every request met, the teacher clashes, the sections and how
// full they are. A saved version keeps them, a comparison sets two side by
// side, and the window's figures bar shows them after each edit, so they are
// computed in one pass, fast enough to follow every edit.
#pragma once

#include <cstdint>

#include "engine/run_state.h"

namespace tessivane {

struct ScheduleFigures {
  // Requests students made themselves (the fillers of the request repair
  // left out), counted as a multiset; those met, and those met in a section
  // that has a teacher ("No Teacher" sections left out).
  std::int64_t real_requests = 0;
  std::int64_t real_requests_met = 0;
  std::int64_t real_requests_met_with_teacher = 0;
  std::int64_t students = 0;
  std::int64_t students_complete = 0;
  std::int64_t teacher_clashes = 0;
  // Sections standing in the grid, prep entries left out.
  std::int64_t sections = 0;
  // Over the sections of classes with a capacity: seats taken, seats
  // offered, and sections holding more students than their capacity.
  std::int64_t seats_taken = 0;
  std::int64_t seats_offered = 0;
  std::int64_t sections_over_capacity = 0;

  double requests_met_percent() const;
  double requests_met_with_teacher_percent() const;
  double fill_percent() const;
  friend bool operator==(const ScheduleFigures&, const ScheduleFigures&) = default;
};

// Figures of a grid (with or without its prep entries) seating the run's
// students.
ScheduleFigures schedule_figures(const RunState& state, const ScheduleGrid& grid);

}  // namespace tessivane
