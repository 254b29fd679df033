/*
 * Finds the students whose class request count differs from settings::class_max, and the names
 * that several students share, and turns each finding into console lines and message-box texts.
 * prelim reads and imports the student working file, then clears the previous check's flags, then
 * runs the count check before the repeated-name check, so the count warnings come first in the
 * box. It adds the success text only when no student was flagged and puts the import count last.
 * student_error_checker_extraneous is public and fills the caller's flag list and box list, which
 * prelim passes in as naughty_students_ and its report.
 */
#include "ui/wizard/student_data_check.h"

#include <cstdint>

#include "model/render.h"
#include "model/repeated_names.h"
#include "model/settings.h"
#include "model/table_reader.h"

namespace tessivane {

namespace {

// Added only when no student's count differs; repeated names never block it.
constexpr const char* kAllCorrect =
    "The Student Data has been checked.\nAll Students have the correct number of classes.\n\n"
    "Please click next.";

// The console label uses the student's zero-based index in the import, followed by the name's
// plain form.
std::string student_label(std::size_t index, const CellValue& name) {
  return "Student_" + std::to_string(index) + ", " + plain_form(name);
}

// "Warning: row 269 (Student_267), Ada Lovelace, only has 13 classes"
std::string box_warning(std::size_t row, std::size_t index, const CellValue& name,
                        const std::string& finding) {
  // Row and index are passed separately because they need not match: the row comes from the table,
  // while the index counts imported students from 0.
  return "\nWarning: row " + std::to_string(row) + " (Student_" + std::to_string(index) + "), " +
         plain_form(name) + ", " + finding;
}

// One warning per name that several students hold, naming their rows.
void warn_about_repeated_names(const StudentImport& students, std::ostream& console,
                               std::vector<std::string>& box_insertions) {
  // Missing names become empty strings rather than being skipped, so each position in names stays
  // the student's index, which repeated.positions refers back to.
  std::vector<std::string> names;
  for (const auto& name : students.student_names) {
    names.push_back(name.is_missing() ? std::string() : plain_form(name));
  }
  for (const auto& repeated : repeated_names(names)) {
    std::vector<std::string> rows;
    // Positions are student indexes; each one is turned into a file row number for the message.
    for (const std::size_t s : repeated.positions)
      rows.push_back(std::to_string(spreadsheet_row(s)));
    const std::string message = "\nWARNING " + std::to_string(repeated.positions.size()) +
                                " students are named " + repeated.name + " (rows " +
                                word_list(rows, " and ") +
                                " of the file); the results add the row to tell them apart";
    // The same text goes to the box and to the console.
    box_insertions.push_back(message);
    console_line(console, message);
  }
}

}  // namespace

void student_error_checker_extraneous(const StudentImport& students,
                                      const std::vector<std::size_t>& spreadsheet_rows,
                                      std::vector<std::size_t>& naughty_students,
                                      std::ostream& console,
                                      std::vector<std::string>& box_insertions) {
  // Signed, so that both wanted - count and count - wanted are computed without unsigned
  // wrap-around; each difference is taken only in the branch where it is positive.
  const auto wanted = static_cast<std::int64_t>(settings::class_max);
  std::vector<std::string> warnings;
  for (std::size_t i = 0; i < students.student_list.size(); ++i) {
    const auto count = static_cast<std::int64_t>(students.student_list[i].size());
    // A student with exactly class_max requests is neither flagged nor reported.
    if (count == wanted) continue;
    naughty_students.push_back(i);
    const std::string who = student_label(i, students.student_names[i]);
    // Falls back to i + 2 when the table gave fewer rows than there are students; for example,
    // student 0 becomes row 2.
    const std::size_t row = i < spreadsheet_rows.size() ? spreadsheet_rows[i] : i + 2;
    // With class_max 15 and a count of 13, the student gets an ERROR line, a line saying 2 classes
    // are missing, and a box warning.
    if (count < wanted) {
      const std::string message =
          "\nERROR " + who + ", only has " + std::to_string(count) + " classes";
      warnings.push_back(box_warning(
          row, i, students.student_names[i],
          "only has " + std::to_string(count) + " " + basic_plural_grammar("class", count)));
      console_line(console, message);
      const std::int64_t missing = wanted - count;
      console_line(console, "Student " + std::to_string(i) + " is missing " +
                                std::to_string(missing) + " " +
                                basic_plural_grammar("class", missing));
    } else {
      // With class_max 15 and a count of 17, extra is 2 and the box says "has an extra 2 classes".
      const std::int64_t extra = count - wanted;
      console_line(console, "\nERROR!! " + who + ", has " + std::to_string(count) + " classes");
      warnings.push_back(box_warning(
          row, i, students.student_names[i],
          "has an extra " + std::to_string(extra) + " " + basic_plural_grammar("class", extra)));
      console_line(console,
                   "Student " + std::to_string(i) + " has an extra " + std::to_string(extra));
    }
  }
  // Each message goes in above the ones before it.
  box_insertions.insert(box_insertions.end(), warnings.rbegin(), warnings.rend());
}

// If reading or importing throws, it happens before the clear below, so the previous check's flags
// stay in place.
StudentCheckReport StudentDataCheck::prelim(const std::filesystem::path& folder,
                                            std::ostream& console) {
  const Table table = read_table(folder / kStudentFile);
  const StudentImport students = import_students(table);
  // Cleared here, so the flags describe only the file checked now.
  naughty_students_.clear();
  StudentCheckReport report;
  student_error_checker_extraneous(students, table.spreadsheet_rows, naughty_students_, console,
                                   report.box_insertions);
  // Repeated names add warnings but never set a flag, so they do not affect all_students_correct.
  warn_about_repeated_names(students, console, report.box_insertions);
  if (naughty_students_.empty()) {
    report.box_insertions.push_back(kAllCorrect);
    report.all_students_correct = true;
  }
  // Printed even when the count is zero.
  console_line(console, "\n" + std::to_string(naughty_students_.size()) +
                            " students have too many/too little classes");
  // Counts every imported student, flagged or not.
  const auto imported = static_cast<std::int64_t>(students.student_list.size());
  report.box_insertions.push_back(std::to_string(imported) + " " +
                                  basic_plural_grammar("student", imported) +
                                  " have been imported into the program successfully.\n");
  return report;
}

}  // namespace tessivane
