/*
 * Builds, in two passes over the grid's placements, a table of each teacher's entries per cell,
 * and answers lookups and the clash count from it. Teachers get rows in the order their first
 * section appears in the table; sections of teachers who never clash keep kNoRow and stay out of
 * every count and span.
 */
#include "figures/teacher_entries.h"

#include <algorithm>

#include "model/codes.h"
#include "model/render.h"

namespace tessivane {

// The comparison is exact, so a match needs the plain form.
bool never_clashes(const std::string& teacher_text) {
  return teacher_text == kNoTeacher || teacher_text == kAcademicTutorTeacher;
}

TeacherEntries::TeacherEntries(const ScheduleGrid& grid)
    : row_of_section_(grid.sections.size(), kNoRow) {
  for (std::size_t index = 0; index < grid.sections.size(); ++index) {
    std::string teacher = plain_form(grid.sections[index].teacher);
    if (never_clashes(teacher)) continue;
    // rows() is offered as the new row and equals the next index of teachers_, which grows right
    // after; a teacher seen again keeps the row already given.
    const auto [found, added] = row_by_teacher_.try_emplace(teacher, rows());
    if (added) teachers_.push_back(std::move(teacher));
    row_of_section_[index] = found->second;
  }
  // A counting sort of the placements by place keeps grid order within one.
  const auto place_of = [&](std::size_t index, int trimester, int period) {
    return static_cast<std::size_t>(row_of_section_[index]) * ScheduleGrid::kCells +
           static_cast<std::size_t>(ScheduleGrid::cell_number(trimester, period));
  };
  // Counts go one slot past their place, so after the prefix sum starts_[place] is where the place
  // begins and starts_.back() is the total: counts 2, 0, 1 give starts 0, 2, 2, 3.
  starts_.assign(teachers_.size() * ScheduleGrid::kCells + 1, 0);
  grid.for_each_placement([&](int trimester, int period, std::size_t index) {
    if (row_of_section_[index] != kNoRow) ++starts_[place_of(index, trimester, period) + 1];
  });
  for (std::size_t place = 1; place < starts_.size(); ++place) starts_[place] += starts_[place - 1];
  entries_.resize(starts_.back());
  // filled holds each place's next free slot; this pass visits placements in the same order as the
  // counting pass, so each place keeps grid order.
  std::vector<std::size_t> filled(starts_.begin(), starts_.end() - 1);
  grid.for_each_placement([&](int trimester, int period, std::size_t index) {
    if (row_of_section_[index] != kNoRow)
      entries_[filled[place_of(index, trimester, period)]++] = index;
  });
}

int TeacherEntries::row_of_teacher(const std::string& teacher_text) const {
  const auto found = row_by_teacher_.find(teacher_text);
  return found == row_by_teacher_.end() ? kNoRow : found->second;
}

std::span<const std::size_t> TeacherEntries::between(std::size_t first_place,
                                                     std::size_t end_place) const {
  // A row's places are contiguous in entries_, so a whole row comes out as one span.
  return std::span<const std::size_t>(entries_).subspan(starts_[first_place],
                                                        starts_[end_place] - starts_[first_place]);
}

std::span<const std::size_t> TeacherEntries::at(int row, int cell) const {
  if (row == kNoRow) return {};
  const auto place =
      static_cast<std::size_t>(row) * ScheduleGrid::kCells + static_cast<std::size_t>(cell);
  return between(place, place + 1);
}

std::span<const std::size_t> TeacherEntries::of_teacher(int row) const {
  if (row == kNoRow) return {};
  const auto first = static_cast<std::size_t>(row) * ScheduleGrid::kCells;
  return between(first, first + ScheduleGrid::kCells);
}

std::int64_t TeacherEntries::clashes() const {
  std::int64_t clashes = 0;
  // Per place, every entry after the first counts: 3 entries give 2, and 1 or 0 give 0.
  for (std::size_t place = 0; place + 1 < starts_.size(); ++place)
    clashes += std::max<std::int64_t>(
        0, static_cast<std::int64_t>(starts_[place + 1] - starts_[place]) - 1);
  return clashes;
}

}  // namespace tessivane
