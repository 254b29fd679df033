// The student data check: before a run, tell the user which students did
// not request exactly `class_max` classes. It reads the student working file
// with the run's own import, changes no file and nothing the run uses; the
// run repairs the request lists itself.
//
// Each check reports the file it checked and nothing else: the students it
// flags (`naughty_students`) are those of the last check, so a corrected
// file passes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "model/import.h"

namespace tessivane {

// What one check has for the screen: the texts to insert at the top of the
// message box, in insertion order, and whether the Next button turns green.
struct StudentCheckReport {
  std::vector<std::string> box_insertions;
  bool all_students_correct = false;
};

class StudentDataCheck {
 public:
  // Checks the student working file of `folder`, printing on `console`.
  // Raises an InputError, before anything is printed or flagged, when the
  // file is missing or cannot be read as the student survey export.
  StudentCheckReport prelim(const std::filesystem::path& folder, std::ostream& console);

  const std::vector<std::size_t>& naughty_students() const { return naughty_students_; }

 private:
  std::vector<std::size_t> naughty_students_;
};

// Appends each student whose request count is not `class_max` to
// `naughty_students`, prints the console lines and adds one warning per
// student to the box messages, naming the student's spreadsheet row
// (`spreadsheet_rows`, one per student), so that the box reads them in file
// order.
void student_error_checker_extraneous(const StudentImport& students,
                                      const std::vector<std::size_t>& spreadsheet_rows,
                                      std::vector<std::size_t>& naughty_students,
                                      std::ostream& console,
                                      std::vector<std::string>& box_insertions);

}  // namespace tessivane
