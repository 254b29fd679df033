/*
 * Edits the grid in place through its cell lists: cells_of reads where a section stands,
 * move_to_cell shifts it into one cell, and remove_section deletes it while keeping cell indexes,
 * ids and locks aligned.
 */
#include "workbench/grid_edits.h"

#include <algorithm>
#include <unordered_set>

namespace tessivane {

namespace {

ScheduleGrid::Cell& cell_list(ScheduleGrid& grid, int cell) {
  return grid.cells[cell / ScheduleGrid::kPeriods][cell % ScheduleGrid::kPeriods];
}

}  // namespace

std::vector<int> cells_of(const ScheduleGrid& grid, std::size_t section) {
  std::vector<int> cells;
  grid.for_each_placement([&](int trimester, int period, std::size_t index) {
    if (index == section) cells.push_back(ScheduleGrid::cell_number(trimester, period));
  });
  return cells;
}

std::vector<int> move_to_cell(ScheduleGrid& grid, std::size_t section, int cell) {
  std::unordered_set<int> busy;
  // The section itself is skipped, so moving it into a cell it already stands in keeps its
  // students.
  for (std::size_t other : cell_list(grid, cell)) {
    if (other == section) continue;
    busy.insert(grid.sections[other].students.begin(), grid.sections[other].students.end());
  }
  std::vector<int> left;
  auto& students = grid.sections[section].students;
  std::erase_if(students, [&](int student) {
    if (busy.count(student) == 0) return false;
    left.push_back(student);
    return true;
  });
  for (auto& trimester : grid.cells) {
    for (auto& period : trimester) std::erase(period, section);
  }
  cell_list(grid, cell).push_back(section);
  return left;
}

void remove_section(WorkbenchContent& content, std::size_t section) {
  for (auto& trimester : content.grid.cells) {
    for (auto& period : trimester) {
      std::erase(period, section);
      // Indexes above the removed one drop by one: removing 3 turns 5 into 4, while 2 stays.
      for (std::size_t& index : period) index -= index > section;
    }
  }
  const auto offset = static_cast<std::ptrdiff_t>(section);
  content.grid.sections.erase(content.grid.sections.begin() + offset);
  // sections, ids and locked run in parallel, so all three lose the same entry.
  content.ids.erase(content.ids.begin() + offset);
  content.locked.erase(content.locked.begin() + offset);
}

}  // namespace tessivane
