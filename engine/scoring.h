// How well a grid meets what students and teachers asked for, as mean
// percentages over all students and all teachers.
#pragma once

#include <vector>

#include "engine/request_index.h"
#include "engine/run_state.h"

namespace tessivane {

// The mean of a non-empty list: the sum, added in list order, divided by the
// number of entries.
double average_list_values(const std::vector<double>& values);

// Per student: one credit per enrollment in a section of a requested code
// (the filler code always counts), as a share of the request list.
// `requests` numbers the requests of `state.student_list`.
double schedule_checker_students(const ScheduleGrid& grid, const RunState& state,
                                 StageContext& context, const RequestIndex& requests);
double schedule_checker_students(const ScheduleGrid& grid, const RunState& state,
                                 StageContext& context);
// Per teacher: one credit per code of the teacher's row that the teacher
// teaches somewhere in the grid, as a share of the row's codes. Codes with
// "007" at positions 2 to 4 count as met, except 61007.
double schedule_checker_teachers(const ScheduleGrid& grid, const RunState& state,
                                 StageContext& context);

}  // namespace tessivane
