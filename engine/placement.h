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

// The class rows whose code is the code of an entry, in class-list order.
std::vector<std::size_t> matching_class_rows(const RunState& state, const CellValue& code);

// Draws a trimester for one entry. `offered` is the entry's list of offered
// trimesters, to which this matching row's "y" flags are added first. A row
// that leaves the list empty has nothing to draw from: the class is reported
// (once per run) and nothing is drawn.
std::optional<int> draw_trimester(RunState& state, StageContext& context, const ClassRow& row,
                                  std::vector<int>& offered);

// True when a section in the cell has the same teacher as `section`.
bool check_teacher_avalibility(const ScheduleGrid& grid, int trimester, int period,
                               const Section& section);

void master_schedule_gen(RunState& state, StageContext& context);
void master_schedule_leftover_gen(RunState& state, StageContext& context);

}  // namespace tessivane
