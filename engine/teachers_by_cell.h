// How many sections each teacher has in each cell of the grid being built, so
// that asking whether a teacher is free in a cell is one lookup instead of a
// walk over the cell. Teachers are told apart by their plain forms, as the
// placement stages compare them.
//
// The index follows the grid as sections are appended to its cells: each
// question first takes in the entries added to that cell since the last one.
// A cell that holds fewer entries than were taken in is read again; a grid
// replaced by another one needs reset().
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/records.h"

namespace tessivane {

class TeachersByCell {
 public:
  // True when a section in the cell has this teacher.
  bool teaches_in(const ScheduleGrid& grid, int trimester, int period, const CellValue& teacher);
  // How many entries of the cell have this teacher.
  std::size_t sections_of(const ScheduleGrid& grid, int trimester, int period,
                          const CellValue& teacher);
  void reset();

 private:
  int number_of(const CellValue& teacher);
  void take_in(const ScheduleGrid& grid, int cell);

  std::unordered_map<std::string, int> numbers_;
  std::vector<int> section_teachers_;  // by section index; -1 not numbered yet
  std::array<std::vector<std::uint32_t>, ScheduleGrid::kCells> counts_;
  std::array<std::size_t, ScheduleGrid::kCells> taken_in_{};
};

}  // namespace tessivane
