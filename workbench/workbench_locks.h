// The workbench's locks in the two forms the rest of the program keeps them
// in: placements (section and cell) for a version, and lines of a locks file
// (code, teacher, trimester, period) for the runner, an export, or for
// finding the same sections again in a schedule the improvement rebuilt.
#pragma once

#include <vector>

#include "improvement/section_locks.h"
#include "model/locks_file.h"
#include "workbench/schedule_workbench.h"

namespace tessivane {

// The cell a section stands in first, or -1 when it stands nowhere.
int section_cell(const ScheduleGrid& grid, std::size_t section);

// The locked sections with their cells, in grid order.
std::vector<LockedPlacement> locked_placements(const ScheduleWorkbench& workbench);

// The locks as lines of a locks file, in grid order, numbered from line 2 (the
// header is line 1) so that a refusal can name one.
std::vector<LockLine> lock_lines(const ScheduleWorkbench& workbench);

// Each lock's line with its own section: two sections of one code and
// teacher in one cell look alike in a locks file, but the board locked one.
std::vector<MatchedLock> matched_locks(const ScheduleWorkbench& workbench);

}  // namespace tessivane
