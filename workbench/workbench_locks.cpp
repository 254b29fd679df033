/*
 * Converts locked section indexes into cells by scanning the grid's placements, then into numbered
 * locks-file lines, and pairs each line with its index, all in locked() order.
 */
#include "workbench/workbench_locks.h"

#include "model/codes.h"
#include "model/render.h"

namespace tessivane {

int section_cell(const ScheduleGrid& grid, std::size_t section) {
  int found = -1;
  grid.for_each_placement([&](int trimester, int period, std::size_t index) {
    // Only the first placement found counts, so a section standing in several cells reports one
    // cell.
    if (found < 0 && index == section) found = ScheduleGrid::cell_number(trimester, period);
  });
  return found;
}

std::vector<LockedPlacement> locked_placements(const ScheduleWorkbench& workbench) {
  std::vector<LockedPlacement> placements;
  for (std::size_t section : workbench.locked())
    placements.push_back({section, section_cell(workbench.grid(), section)});
  return placements;
}

std::vector<LockLine> lock_lines(const ScheduleWorkbench& workbench) {
  std::vector<LockLine> lines;
  for (const LockedPlacement& placement : locked_placements(workbench)) {
    const Section& section = workbench.grid().sections[placement.section];
    // Numbering starts at 2, after the header; a section standing nowhere has cell -1, which
    // splits into trimester 0 and period -1.
    lines.push_back(LockLine{static_cast<int>(lines.size()) + 2, code_text(section.code),
                             plain_form(section.teacher), placement.cell / ScheduleGrid::kPeriods,
                             placement.cell % ScheduleGrid::kPeriods});
  }
  return lines;
}

std::vector<MatchedLock> matched_locks(const ScheduleWorkbench& workbench) {
  const std::vector<LockLine> lines = lock_lines(workbench);
  const std::vector<std::size_t> sections = workbench.locked();
  std::vector<MatchedLock> matched;
  for (std::size_t lock = 0; lock < lines.size(); ++lock)
    matched.push_back({lines[lock], sections[lock]});
  return matched;
}

}  // namespace tessivane
