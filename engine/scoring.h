// How well a grid meets what students and teachers asked for, as mean
// percentages over all students and all teachers.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/request_index.h"
#include "engine/run_state.h"

namespace tessivane {

// The mean of a non-empty list: the sum, added in list order, divided by the
// number of entries.
double average_list_values(const std::vector<double>& values);

// The credits that the slots naming each student earn. A slot of a section
// meets every entry of the section's code in the student's request list, so
// a code requested twice earns twice and a section standing in two cells
// earns in each. The filler earns nothing here: it is met as it stands.
class SlotCredits {
 public:
  explicit SlotCredits(const RequestIndex& requests);

  // `slots` slots naming the student in a section whose code has this
  // number (RequestIndex::kNotRequested for a code nobody asked for).
  void credit(int student, int code, std::int64_t slots = 1) {
    if (code == RequestIndex::kNotRequested || code == filler_) return;
    const auto wanted = requests_.requests_of(static_cast<std::size_t>(student));
    credits_[static_cast<std::size_t>(student)] +=
        slots * std::count(wanted.begin(), wanted.end(), code);
  }
  std::int64_t of(std::size_t student) const { return credits_[student]; }

 private:
  const RequestIndex& requests_;
  int filler_;
  std::vector<std::int64_t> credits_;
};

// The credits of every slot of the grid that names a student.
SlotCredits slot_credits(const ScheduleGrid& grid, const RequestIndex& requests);

// Per student: one credit per enrollment in a section of a requested code
// (the filler code always counts), as a share of the request list. The
// checkers print their lists and lines on the run's console and return the
// mean; the happiness functions compute the lists alone, for callers that
// print nothing.
std::vector<double> student_happiness(const SlotCredits& credits, const RequestIndex& requests);
double schedule_checker_students(const SlotCredits& credits, const RequestIndex& requests,
                                 StageContext& context);
double schedule_checker_students(const ScheduleGrid& grid, const RunState& state,
                                 StageContext& context);
// Per teacher: one credit per code of the teacher's row that the teacher
// teaches somewhere in the grid, as a share of the row's codes. Codes with
// "007" at positions 2 to 4 count as met, except 61007.
std::vector<double> teacher_happiness(const ScheduleGrid& grid, const RunState& state);
double schedule_checker_teachers(const ScheduleGrid& grid, const RunState& state,
                                 StageContext& context);

}  // namespace tessivane
