// A small school described by a few bytes, for the whole-run fuzz target.
//
// The bytes name a sample school, how many of its students and teachers to
// keep, the run's seed, and a list of edits of the kinds real survey exports
// suffer: a blank cell, a duplicated or missing row, an odd capacity, a
// trimester flag in capitals, a course code saved as a number or typed with
// other digits, a student asking for another class. Every byte string decodes
// to some school, so each mutation the fuzzer makes is another school rather
// than a file the table reader refuses on its first line.
//
// Layout: byte 0 the sample school (16 of them), byte 1 the students kept
// (1 to 50), byte 2 the teachers left out (0 to 3 from the end), bytes 3 and
// 4 the run's seed, then four bytes per edit: its kind (and, for the edits
// that can touch any file, which file), a row, a second row or column, and a
// value. Missing bytes read as 0; at most kMostEdits edits are read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/csv_cells.h"

namespace tessivane::fuzzing {

inline constexpr int kSampleSchools = 16;
inline constexpr std::size_t kMostEdits = 32;

// The three working files, header line first.
struct SchoolTables {
  CsvRows teachers;
  CsvRows classes;
  CsvRows students;
};

enum class WorkingFile : std::uint8_t { kTeachers, kClasses, kStudents };

enum class EditKind : std::uint8_t {
  kBlankCell,
  kDuplicateRow,
  kDeleteRow,
  kSwapRows,
  kCopyCell,       // a cell takes the value of the same column in another row
  kSwapCells,      // two cells of one row trade places
  kCapacity,       // a class's capacity
  kTrimesterFlag,  // one of a class's T1, T2, T3 cells
  kTeacherRequests,
  kRetarget,  // a student or teacher names another class of the class file
  kOddCode,   // a class's code in a form a spreadsheet or keyboard makes
  kMissingMarker,
  kAwkwardText,  // commas, quotes, line breaks, non-ASCII, numbers as text
  kTruncateCell,
  kEmptyRow,   // a row of empty cells, as spreadsheets leave at the end
  kExtraCell,  // a row one cell longer than the header
};

struct Edit {
  EditKind kind;
  WorkingFile file;
  std::uint8_t row;
  std::uint8_t other;  // a second row or a column
  std::uint8_t value;
};

struct SchoolDescription {
  int sample_school = 0;
  int students_kept = 1;
  int teachers_left_out = 0;
  std::uint64_t run_seed = 0;
  std::vector<Edit> edits;
};

SchoolDescription decode_school(const std::uint8_t* data, std::size_t size);

// The sample school of 50 students made with the given seed.
SchoolTables sample_school_tables(int sample_school);

// Keeps the rows the description asks for, then applies its edits in order.
// An edit that needs a data row does nothing to a file that has none.
void apply_description(const SchoolDescription& description, SchoolTables& school);

// One line for the school, then one line per edit, for reading a fuzz input.
std::string describe(const SchoolDescription& description);

}  // namespace tessivane::fuzzing
