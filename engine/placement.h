// General placement: every section still in the pool goes into a cell of a
// trimester in which its class runs, at a period where its teacher is free
// if five random tries find one; then the preps held back for any free
// period are placed.
//
// The trimester draw and the teacher availability test here serve the other
// placement stages too.
#pragma once

#include <optional>

#include "engine/run_state.h"

namespace tessivane {

// Draws a trimester for one entry. `offered` is the entry's list of offered
// trimesters, to which this matching row's "y" flags are added first; while
// the list is empty there is nothing to draw from, and nothing is drawn.
std::optional<int> draw_trimester(StageContext& context, const ClassRow& row,
                                  std::vector<int>& offered);

// Says, once per run and class, that an entry of the class was not scheduled
// because the class runs in no trimester.
void report_no_trimester(RunState& state, StageContext& context, const CellValue& code,
                         const CellValue& course_name);

// Appends a section to a cell; a section already placed by the same entry
// (for an earlier matching class row) is put there once more, as the same
// section.
void place_section(ScheduleGrid& grid, int trimester, int period, const Section& section,
                   std::optional<std::size_t>& placed);

// True when a section in the cell has the same teacher as `section`. The
// stages ask state.teachers_by_cell, which answers the same.
bool check_teacher_avalibility(const ScheduleGrid& grid, int trimester, int period,
                               const Section& section);

void master_schedule_gen(RunState& state, StageContext& context);
void master_schedule_leftover_gen(RunState& state, StageContext& context);

}  // namespace tessivane
