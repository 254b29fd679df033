// Turning the three working files into the records of a run.
//
// `import_csv` selects columns from a table by position: the caller names an
// index column and a skip list, and gets one list of cells per data row. The
// extraction operations then find course codes and request codes as runs of
// digits in the text cells. `import_school` performs the whole import, in the
// order the run needs it.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "model/cell_value.h"
#include "model/records.h"
#include "model/table_reader.h"

namespace tessivane {

using RawRows = std::vector<std::vector<CellValue>>;

inline const std::string kTeacherFile = "Teacher_Data.csv";
inline const std::string kClassFile = "Class_Data.csv";
inline const std::string kStudentFile = "Student_Data.csv";

// Appends one row per data row of the table to `name_of_list`. The skip list
// counts data columns, the positions left once the index column is taken
// out; the index column itself is taken, at its own place, unless its
// position is in the skip list. Raises an InputError when the table has no
// column at the index position. `file_name` names the table in that message.
void import_csv(const Table& table, const std::string& file_name, int index_col,
                RawRows& name_of_list, const std::vector<int>& skipped_col);
void import_csv(const std::filesystem::path& file, int index_col, RawRows& name_of_list,
                const std::vector<int>& skipped_col);

// Codes: runs of four or more digits in each row's text cells, one list per
// row (also when empty). Cells that are not text contribute nothing.
void student_list_maker(std::vector<std::vector<std::string>>& student_list_name,
                        const RawRows& old_list);
// Request codes: runs of one or two digits, one list per row.
void string_remover(std::vector<std::vector<std::string>>& new_list, const RawRows& old_list);

// Gives each teacher row the codes at the same position. When the two lists
// differ in length it prints "YOU CANNOT MERGE THESE LISTS" and changes
// nothing. Returns `list1` itself.
std::vector<TeacherRow>& list_merger(std::vector<TeacherRow>& list1,
                                     const std::vector<std::vector<std::string>>& list2,
                                     std::ostream& console);

// The class rows of each department, prefixes "600" to "619" in ascending
// order, file order within a prefix; heading rows included.
std::vector<ClassRow> depart_class_list(const std::vector<ClassRow>& class_list);

// The student file as the run and the student data check read it.
struct StudentImport {
  std::vector<CellValue> student_names;
  std::vector<StudentRequests> student_list;
  // The survey's e-mail column (the second), parallel to the names.
  std::vector<CellValue> student_emails;
};

// What the teacher survey says about reaching a teacher and where the
// teacher teaches: the name, e-mail (second column) and room (fourteenth
// column) of one row. No stage of the run reads it; the exports do.
struct SurveyContact {
  CellValue name;
  CellValue email;
  CellValue room;
};

// The teacher file column that holds the teacher's room.
inline constexpr std::size_t kTeacherRoomColumn = 13;
StudentImport import_students(const Table& student_table);

// Everything the import stage yields.
struct ImportedSchool {
  std::vector<TeacherRow> teacher_list;
  std::vector<TeacherRequestCodes> teacher_request_list;
  std::vector<ClassRow> class_list;
  std::vector<ClassRow> super_class_list;
  std::vector<CellValue> student_names;
  std::vector<StudentRequests> student_list;
  // One per teacher file row, in file order; unlike teacher_list, no stage
  // takes a teacher out of it.
  std::vector<SurveyContact> teacher_contacts;
  std::vector<CellValue> student_emails;
};

// Reads the three working files from `folder`. Raises an InputError for a
// file that cannot be read or does not have the layout of its export.
ImportedSchool import_school(const std::filesystem::path& folder, std::ostream& console);

}  // namespace tessivane
