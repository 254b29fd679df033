/*
 * Counts sections per teacher per cell as the grid grows. take_in numbers each new entry's teacher
 * once per section and bumps that teacher's count in the cell, and sections_of and teaches_in
 * catch the cell up before reading the count. Teachers are keyed by text or plain form, so two
 * spellings with one plain form share a count.
 */
#include "engine/teachers_by_cell.h"

#include "model/render.h"

namespace tessivane {

bool TeachersByCell::teaches_in(const ScheduleGrid& grid, int trimester, int period,
                                const CellValue& teacher) {
  return sections_of(grid, trimester, period, teacher) > 0;
}

std::size_t TeachersByCell::sections_of(const ScheduleGrid& grid, int trimester, int period,
                                        const CellValue& teacher) {
  const int cell = ScheduleGrid::cell_number(trimester, period);
  take_in(grid, cell);
  // A find rather than number_of, so asking about a teacher never seen adds no number; such a
  // teacher holds nothing here.
  const auto found = numbers_.find(teacher.is_text() ? teacher.as_text() : plain_form(teacher));
  if (found == numbers_.end()) return 0;
  const auto& counts = counts_[cell];
  const auto number = static_cast<std::size_t>(found->second);
  // A cell's counts only grow to the highest number seen in it, so a larger number means zero
  // there.
  return number < counts.size() ? counts[number] : 0;
}

// Assigning a fresh object also clears the per-section teacher cache, whose indices belong to the
// old grid.
void TeachersByCell::reset() { *this = TeachersByCell(); }

int TeachersByCell::number_of(const CellValue& teacher) {
  const auto [found, added] =
      numbers_.emplace(teacher.is_text() ? teacher.as_text() : plain_form(teacher),
                       static_cast<int>(numbers_.size()));
  return found->second;
}

void TeachersByCell::take_in(const ScheduleGrid& grid, int cell) {
  const auto& entries = grid.cell(cell / ScheduleGrid::kPeriods, cell % ScheduleGrid::kPeriods);
  auto& counts = counts_[cell];
  std::size_t& taken_in = taken_in_[cell];
  // The cell shrank, so which entries went is unknown; its counts are rebuilt from its first
  // entry.
  if (entries.size() < taken_in) {
    counts.clear();
    taken_in = 0;
  }
  if (section_teachers_.size() < grid.sections.size())
    section_teachers_.resize(grid.sections.size(), -1);
  for (; taken_in < entries.size(); ++taken_in) {
    const std::size_t index = entries[taken_in];
    int& number = section_teachers_[index];
    // A section's teacher is numbered on first sight and cached, so other cells holding the same
    // section skip the string lookup.
    if (number < 0) number = number_of(grid.sections[index].teacher);
    const auto slot = static_cast<std::size_t>(number);
    // For example, number 4 in a cell whose counts has size 2 grows it to size 5, the new slots at
    // 0, before counting.
    if (counts.size() <= slot) counts.resize(slot + 1, 0);
    ++counts[slot];
  }
}

}  // namespace tessivane
