/*
 * Reads a folder's three working files into an ImportedSchool: teacher names, requests and
 * contacts, the class list with a copy ordered by department, and student names, emails and
 * requests. Each import picks file columns with import_csv from an index column and a list of
 * skipped columns. It then keeps the digit runs of text cells by length: runs of four or more
 * characters as codes, and runs of at most two as teacher requests. Files are read and checked in
 * the order teachers, classes, students, so a bad column count stops the import before the later
 * files are read.
 */
#include "model/import.h"

#include <algorithm>

#include "model/codes.h"
#include "model/digit_runs.h"
#include "model/input_error.h"
#include "model/list_cleanser.h"
#include "model/render.h"

namespace tessivane {

namespace {

// The file columns that an import takes, in the order it takes them.
std::vector<std::size_t> taken_columns(std::size_t column_count, int index_col,
                                       const std::vector<int>& skipped_col) {
  const auto skipped = [&](int j) {
    return std::find(skipped_col.begin(), skipped_col.end(), j) != skipped_col.end();
  };
  const auto index = static_cast<std::size_t>(index_col);
  std::vector<std::size_t> columns;
  // Walks the columns other than the index as data columns: data column j stands for file column j
  // before the index and j + 1 from it on. The index column is taken at position index only when
  // that data column is not skipped, so skipping it drops both. For example, with 5 columns, index
  // 0 and skipped {0, 2}, the result is [2, 4].
  for (std::size_t j = 0; j + 1 < column_count; ++j) {
    const int data_column = static_cast<int>(j);
    if (j == index && !skipped(data_column)) columns.push_back(index);
    if (!skipped(data_column)) columns.push_back(j < index ? j : j + 1);
  }
  return columns;
}

std::string display_name(const std::filesystem::path& file) { return file.filename().string(); }

// Every text cell's digit runs whose length in characters passes `keep`.
template <class Keep>
void extract_runs(std::vector<std::vector<std::string>>& target, const RawRows& rows, Keep keep) {
  for (const auto& row : rows) {
    std::vector<std::string> runs;
    for (const auto& cell : row) {
      if (!cell.is_text()) continue;
      for (auto& run : digit_runs(cell.as_text())) {
        if (keep(character_count(run))) runs.push_back(std::move(run));
      }
    }
    // Each row gives one list, empty when no run is kept, so the result stays row for row with the
    // table.
    target.push_back(std::move(runs));
  }
}

void require_columns(const Table& table, const std::string& file, std::size_t least,
                     std::size_t most, const std::string& layout) {
  const std::size_t count = table.column_count();
  // Both bounds are inclusive; SIZE_MAX as `most` sets no upper bound.
  if (count >= least && count <= most) return;
  throw InputError(file + " has " + std::to_string(count) + " " +
                   basic_plural_grammar("column", static_cast<std::int64_t>(count)) + ", but " +
                   layout);
}

std::vector<TeacherRow> import_teachers(const Table& table, std::ostream& console,
                                        std::vector<TeacherRequestCodes>& requests) {
  RawRows name_rows;
  // Through taken_columns this takes file column 2 alone, the cell that row.front() gives below.
  import_csv(table, kTeacherFile, 3, name_rows,
             {0,  1,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
              16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30});
  RawRows request_rows;
  std::vector<int> before_requests(30);
  for (int j = 0; j < 30; ++j) before_requests[j] = j;
  // With index 27, skipping data columns 0 to 29 leaves only file column 31; its runs of one or
  // two characters become the teacher's requests.
  import_csv(table, kTeacherFile, 27, request_rows, before_requests);
  string_remover(requests, request_rows);

  RawRows code_rows;
  // Index 0 with 0 skipped drops file columns 0 and 1, and skipping 12 drops file column 13, so
  // codes come from columns 2 to 12 and 14 to 31.
  import_csv(table, kTeacherFile, 0, code_rows, {0, 12});
  std::vector<std::vector<std::string>> codes;
  student_list_maker(codes, code_rows);

  std::vector<TeacherRow> teachers;
  // One teacher per row, in row order, which list_merger relies on to pair each teacher with that
  // row's codes.
  for (const auto& row : name_rows) teachers.push_back(TeacherRow{row.front(), 0, {}});
  list_merger(teachers, codes, console);
  return teachers;
}

std::vector<SurveyContact> teacher_contacts(const Table& table) {
  std::vector<SurveyContact> contacts;
  contacts.reserve(table.row_count);
  for (std::size_t r = 0; r < table.row_count; ++r) {
    contacts.push_back(
        {table.columns[2][r], table.columns[1][r], table.columns[kTeacherRoomColumn][r]});
  }
  return contacts;
}

ClassRow class_row(const std::vector<CellValue>& row) {
  // The first six cells in file order; the last two fields start empty.
  return ClassRow{row[0], row[1], row[2], row[3], row[4], row[5], std::nullopt, std::nullopt};
}

// Reads a working file and says how many blank rows it left out.
Table read_working_file(const std::filesystem::path& file, std::ostream& console) {
  Table table = read_table(file);
  if (table.blank_rows_skipped > 0) {
    const auto skipped = static_cast<std::int64_t>(table.blank_rows_skipped);
    console_line(console, display_name(file) + ": skipped " + std::to_string(skipped) + " " +
                              basic_plural_grammar("row", skipped) + " whose every cell is empty");
  }
  return table;
}

}  // namespace

void import_csv(const Table& table, const std::string& file_name, int index_col,
                RawRows& name_of_list, const std::vector<int>& skipped_col) {
  // Checked before the empty-table return, so a table with too few columns fails even when it has
  // no rows.
  if (index_col < 0 || static_cast<std::size_t>(index_col) >= table.column_count()) {
    throw InputError(file_name + " has " + std::to_string(table.column_count()) +
                     " columns, but at least " + std::to_string(index_col + 1) +
                     " are needed to read it");
  }
  if (table.row_count == 0) return;
  const auto columns = taken_columns(table.column_count(), index_col, skipped_col);
  // When every column is skipped nothing is appended, not even empty rows.
  if (columns.empty()) return;
  for (std::size_t r = 0; r < table.row_count; ++r) {
    std::vector<CellValue> row;
    row.reserve(columns.size());
    for (std::size_t c : columns) row.push_back(table.columns[c][r]);
    // Rows are appended, so name_of_list keeps whatever it already held.
    name_of_list.push_back(std::move(row));
  }
}

void import_csv(const std::filesystem::path& file, int index_col, RawRows& name_of_list,
                const std::vector<int>& skipped_col) {
  import_csv(read_table(file), display_name(file), index_col, name_of_list, skipped_col);
}

void student_list_maker(std::vector<std::vector<std::string>>& student_list_name,
                        const RawRows& old_list) {
  // A three-character run is kept by neither this nor string_remover.
  extract_runs(student_list_name, old_list, [](std::size_t length) { return length >= 4; });
}

void string_remover(std::vector<std::vector<std::string>>& new_list, const RawRows& old_list) {
  extract_runs(new_list, old_list, [](std::size_t length) { return length <= 2; });
}

std::vector<TeacherRow>& list_merger(std::vector<TeacherRow>& list1,
                                     const std::vector<std::vector<std::string>>& list2,
                                     std::ostream& console) {
  // A size mismatch only prints a line and leaves list1 unchanged; the import carries on.
  if (list1.size() != list2.size()) {
    console_line(console, "YOU CANNOT MERGE THESE LISTS");
    return list1;
  }
  for (std::size_t i = 0; i < list1.size(); ++i) {
    // Appends, so any codes the row already held stay in front.
    list1[i].codes.insert(list1[i].codes.end(), list2[i].begin(), list2[i].end());
  }
  return list1;
}

std::vector<ClassRow> depart_class_list(const std::vector<ClassRow>& class_list) {
  std::vector<ClassRow> departments;
  // Rows are grouped by prefix in ascending order and keep file order within each group; a row
  // that matches more than one prefix in the range appears once for each.
  for (int prefix = kFirstDepartmentPrefix; prefix <= kLastDepartmentPrefix; ++prefix) {
    const std::string prefix_text = std::to_string(prefix);
    for (const auto& row : class_list) {
      if (code_starts_with(code_text(row.code), prefix_text)) departments.push_back(row);
    }
  }
  return departments;
}

StudentImport import_students(const Table& student_table) {
  require_columns(student_table, kStudentFile, 3, SIZE_MAX,
                  "the student survey export holds each student's name in its third column");
  StudentImport students;
  RawRows name_rows;
  std::vector<int> name_skips = {0};
  // Index 0 with 0 skipped drops file columns 0 and 1, and 2 to 28 drop file columns 3 to 29,
  // leaving column 2 first.
  for (int j = 2; j <= 28; ++j) name_skips.push_back(j);
  import_csv(student_table, kStudentFile, 0, name_rows, name_skips);
  for (const auto& row : name_rows) students.student_names.push_back(row.front());
  // The whole second column, one entry per row, in the same row order as the names.
  students.student_emails = student_table.columns[1];

  RawRows request_rows;
  // Requests come from file columns 2 onward except 44 and 45, as runs of four or more characters.
  import_csv(student_table, kStudentFile, 0, request_rows, {0, 43, 44});
  student_list_maker(students.student_list, request_rows);
  return students;
}

ImportedSchool import_school(const std::filesystem::path& folder, std::ostream& console) {
  ImportedSchool school;
  const Table teachers = read_working_file(folder / kTeacherFile, console);
  require_columns(teachers, kTeacherFile, 32, 32, "the teacher survey export has exactly 32");
  school.teacher_list = import_teachers(teachers, console, school.teacher_request_list);
  school.teacher_contacts = teacher_contacts(teachers);

  const Table classes = read_working_file(folder / kClassFile, console);
  require_columns(classes, kClassFile, 6, 6,
                  "the class list has exactly 6: code, course name, T1, T2, T3, capacity");
  RawRows class_rows;
  import_csv(classes, kClassFile, 0, class_rows, {});
  for (const auto& row : class_rows) school.class_list.push_back(class_row(row));
  // Built from class_list before list_cleanser receives it, together with one flag per row that is
  // true when the row's code is not all digits.
  school.super_class_list = depart_class_list(school.class_list);
  std::vector<bool> headings;
  for (const auto& row : school.class_list) headings.push_back(!is_all_digits(code_text(row.code)));
  list_cleanser(school.class_list, headings);

  // Students are read last, after the teacher and class files have passed their column checks.
  StudentImport students = import_students(read_working_file(folder / kStudentFile, console));
  school.student_names = std::move(students.student_names);
  school.student_list = std::move(students.student_list);
  school.student_emails = std::move(students.student_emails);
  return school;
}

}  // namespace tessivane
