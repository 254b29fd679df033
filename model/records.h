// The records that the run builds from the three working files and hands
// from stage to stage. They are plain values: copying one copies everything
// in it. Each can turn itself into a Value, the form in which the console
// and the schedule files show it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/cell_value.h"
#include "model/value.h"

namespace tessivane {

// Slot-by-slot equality of two records: like CellValue equality, except that
// two missing cells are the same slot (a section's course name copied from one
// class row with an empty name is still that row's name).
bool same_slot(const CellValue& a, const CellValue& b);

// One class of the class list (or a teacher's prep, whose code begins with
// "5" and whose capacity is 0).
struct ClassRow {
  CellValue code;
  CellValue course_name;
  CellValue t1;
  CellValue t2;
  CellValue t3;
  CellValue capacity;
  // Set by the demand count: how many request entries name the class, and,
  // when the capacity is not 0, how many sections it needs.
  std::optional<std::int64_t> requested;
  std::optional<std::int64_t> sections_needed;

  // The class runs in trimester index 0, 1 or 2 when its flag is "y" or "Y".
  bool offered_in(int trimester_index) const;
  Value to_value() const;
};

// One teacher: the name from the teacher file, the number of sections given
// to the teacher in the current attempt, and every code found in the
// teacher's answers, in column order. The first three codes are the
// teacher's prep candidates.
struct TeacherRow {
  CellValue name;
  std::int64_t load = 0;
  std::vector<std::string> codes;

  // The row as a list: name, load, then the codes.
  Value to_value() const;
  // The plain forms of every slot, name and load included, in slot order;
  // the stages that walk "every entry" of a teacher's row walk these.
  std::vector<std::string> entry_texts() const;
};

// A teacher's scheduling request codes ("20" to "24" and any other runs of
// one or two digits), parallel to the teacher rows.
using TeacherRequestCodes = std::vector<std::string>;

// A student's requested course codes, in the order the student named them.
using StudentRequests = std::vector<std::string>;

// One scheduled offering: code, course name, teacher, then the indexes of the
// enrolled students in enrollment order. Two sections are equal when all
// their slots are, so before enrollment two sections of one class with one
// teacher are equal; placement looks for copies of a section by value.
struct Section {
  CellValue code;
  CellValue course_name;
  CellValue teacher;
  std::vector<int> students;

  Value to_value() const;
  // The plain forms of the slots that are not students: code, course name,
  // teacher.
  std::array<std::string, 3> fixed_texts() const;
  friend bool operator==(const Section& a, const Section& b);
};

// Three trimesters of five periods; each cell is an ordered list of sections.
// The sections live in one table and cells hold indexes into it, so a section
// placed in two cells stays one section with one list of students, in this
// grid and in every copy of it.
struct ScheduleGrid {
  static constexpr int kTrimesters = 3;
  static constexpr int kPeriods = 5;
  static constexpr int kCells = kTrimesters * kPeriods;
  using Cell = std::vector<std::size_t>;

  // Cells numbered 0 to 14, trimester by trimester.
  static int cell_number(int trimester, int period) { return trimester * kPeriods + period; }

  std::vector<Section> sections;
  std::array<std::array<Cell, kPeriods>, kTrimesters> cells;

  // Adds a new section at the end of a cell; returns its index in the table.
  std::size_t append(int trimester, int period, Section section);
  // Puts a section already in the table at the end of another cell as well.
  void append_existing(int trimester, int period, std::size_t section_index);

  const Cell& cell(int trimester, int period) const { return cells[trimester][period]; }

  // Calls visit(trimester, period, section_index) for every place a section
  // stands in, in grid order: trimesters, periods, then cell order.
  template <class Visit>
  void for_each_placement(Visit visit) const {
    for (int trimester = 0; trimester < kTrimesters; ++trimester) {
      for (int period = 0; period < kPeriods; ++period) {
        for (std::size_t index : cells[trimester][period]) visit(trimester, period, index);
      }
    }
  }
  // Calls visit(trimester, period, section_index) once for each section
  // that stands in the grid, at the first place it stands in, in grid order.
  template <class Visit>
  void for_each_standing_section(Visit visit) const {
    std::vector<bool> seen(sections.size(), false);
    for_each_placement([&](int trimester, int period, std::size_t index) {
      if (seen[index]) return;
      seen[index] = true;
      visit(trimester, period, index);
    });
  }
  // Per section of the table, whether it stands in some cell.
  std::vector<bool> standing_sections() const;
  Section& section_at(int trimester, int period, std::size_t position) {
    return sections[cells[trimester][period][position]];
  }
  const Section& section_at(int trimester, int period, std::size_t position) const {
    return sections[cells[trimester][period][position]];
  }
  // Per section of the table, the cells it stands in, in grid order; none
  // for a section that stands nowhere.
  std::vector<std::vector<int>> cells_by_section() const;
};

// "T2" for trimester 1: trimesters are counted from 0 and shown from 1.
std::string trimester_label(int trimester);
// "Trimester 2" for trimester 1, where a scheduler reads it in full.
std::string trimester_name(std::size_t trimester);
// "T2 P4" for cell 8, which is trimester 1, period 3.
std::string cell_label(int cell);
std::string cell_label(int trimester, int period);

// Two classes that students requested together, and the share of all
// students who requested each of them exactly once.
struct ConflictPair {
  CellValue code_a;
  CellValue code_b;
  double rate = 0.0;

  Value to_value() const;
};

// A requested code that some students could not be enrolled in: the code as
// the students requested it, how many failed, and who, in order of failure.
struct FailureRecord {
  std::string code;
  std::int64_t count = 0;
  std::vector<int> students;

  Value to_value() const;
};

// One enrolled grid and its scores.
struct ScheduleCandidate {
  ScheduleGrid grid;
  double average = 0.0;
  double student_percentage = 0.0;
  double teacher_percentage = 0.0;
  std::vector<FailureRecord> failures;
};

// Lists of records as one Value each, for printing.
template <class Record>
Value list_value(const std::vector<Record>& records) {
  std::vector<Value> items;
  items.reserve(records.size());
  for (const auto& record : records) items.push_back(record.to_value());
  return Value::list(std::move(items));
}

}  // namespace tessivane
