// Where each teacher stands in a grid: per teacher and cell, the entries
// (sections and preps) standing there. A teacher is in one place at a time,
// so two entries in one cell are a clash, and a teacher holds at most
// fifteen entries. The figures, the staffing report and the board's
// problems all read this one table.
//
// Teachers are told apart by their plain forms. "No Teacher" and the
// academic tutor sections' teacher never clash and have no row.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/records.h"
#include "model/settings.h"

namespace tessivane {

// True for the teacher texts that never clash: "No Teacher" and the academic
// tutor sections' teacher.
bool never_clashes(const std::string& teacher_text);

// The teacher limit: every cell one of a teacher's sections or preps stands
// in is one entry (a section standing in two cells is two), and a teacher
// holds at most fifteen.
inline constexpr int kMostEntriesPerTeacher = settings::class_max;
// Whether a teacher with this many entries may take one more.
inline bool has_room_for_entry(std::int64_t entries) { return entries < kMostEntriesPerTeacher; }
inline bool over_entry_limit(std::int64_t entries) { return entries > kMostEntriesPerTeacher; }

// Of a teacher's entries in one cell, when none of them holds the teacher
// by its code, the one the teacher keeps and the others need another
// teacher: the one with the most students, the earliest in the table of
// equals. `seated(entry)` counts an entry's students; `entries` is not empty.
template <class Entries, class Seated>
typename Entries::value_type entry_keeping_teacher(const Entries& entries, Seated seated) {
  auto kept = entries.front();
  for (auto entry : entries) {
    const auto students = seated(entry);
    const auto most = seated(kept);
    if (students > most || (students == most && entry < kept)) kept = entry;
  }
  return kept;
}

class TeacherEntries {
 public:
  static constexpr int kNoRow = -1;

  explicit TeacherEntries(const ScheduleGrid& grid);

  // Rows are numbered in the order the teachers first appear in the grid's
  // table. kNoRow for a teacher who never clashes or has no section.
  int row_of_section(std::size_t section) const { return row_of_section_[section]; }
  int row_of_teacher(const std::string& teacher_text) const;
  int rows() const { return static_cast<int>(teachers_.size()); }
  const std::string& teacher(int row) const { return teachers_[static_cast<std::size_t>(row)]; }

  // The row's entries in the cell, in grid order; none for kNoRow.
  std::span<const std::size_t> at(int row, int cell) const;
  int count(int row, int cell) const { return static_cast<int>(at(row, cell).size()); }
  // The entries of the section's teacher in the cell, the section's own
  // included; 0 for a section whose teacher never clashes.
  int count_beside(std::size_t section, int cell) const {
    return count(row_of_section(section), cell);
  }
  // The row's entries over the whole grid, in grid order.
  std::span<const std::size_t> of_teacher(int row) const;

  // Entries beyond one per teacher and cell: three entries of one teacher in
  // one cell count 2.
  std::int64_t clashes() const;

 private:
  std::span<const std::size_t> between(std::size_t first_place, std::size_t end_place) const;

  std::vector<std::string> teachers_;
  std::unordered_map<std::string, int> row_by_teacher_;
  std::vector<int> row_of_section_;
  // The entries sorted by row, then cell, then grid order; the place
  // row * 15 + cell holds entries_[starts_[place]] up to starts_[place + 1].
  std::vector<std::size_t> starts_;
  std::vector<std::size_t> entries_;
};

}  // namespace tessivane
