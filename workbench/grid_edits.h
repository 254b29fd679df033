// The changes an edit makes to the workbench's grid, below the checks that
// decide whether it may be made: a section goes to another cell, or leaves
// the grid. The table and cell order of every other section stay as they
// are, so the schedule files change only where the scheduler edited.
#pragma once

#include <vector>

#include "workbench/workbench_content.h"

namespace tessivane {

// The cells the section stands in, in grid order; none once it is closed.
std::vector<int> cells_of(const ScheduleGrid& grid, std::size_t section);

// Moves a section standing in one cell to the end of another cell. Its
// students who sit in another section standing in that cell leave it; they
// are returned, in the section's order.
std::vector<int> move_to_cell(ScheduleGrid& grid, std::size_t section, int cell);

// Takes the section out of every cell and out of the table (with its id and
// lock); the sections after it in the table move down by one.
void remove_section(WorkbenchContent& content, std::size_t section);

}  // namespace tessivane
