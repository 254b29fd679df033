/*
 * Builds the class file as text through append_row: a header, then for each entry of kDepartments
 * a heading row followed by that department's course parts sorted by code, then a prep heading and
 * one row per distinct prep code, with class_count counting only the course-part rows.
 */
#include "tools/class_file.h"

#include <cstddef>
#include <map>
#include <utility>

#include "tools/course_catalog.h"
#include "tools/csv_rows.h"

namespace tessivane::school_maker {

namespace {

void append_class_row(std::string& out, const std::string& code, const std::string& name,
                      const std::string& terms, int capacity) {
  std::vector<std::string> cells = {code, name};
  // Each character of terms becomes one cell, a 'y' kept and anything else left blank, so "y--"
  // gives y and two empty cells.
  for (char flag : terms) cells.push_back(flag == 'y' ? "y" : "");
  cells.push_back(std::to_string(capacity));
  append_row(out, cells);
}

}  // namespace

std::string class_file(const School& school, const std::vector<Teacher>& teachers,
                       int& class_count) {
  std::string out;
  append_row(out, {"Course Number", "Course Title", "T1", "T2", "T3", "Capacity"});
  class_count = 0;
  for (const Department& department : kDepartments) {
    append_row(out, {std::to_string(department.prefix) + " " + std::string(department.name), "", "",
                     "", "", ""});
    // The map orders the parts by code string and keeps one row per code; a later part with an
    // equal code would replace the earlier one.
    std::map<std::string, std::pair<const Course*, std::size_t>> rows;
    for (const Course& course : school.courses) {
      if (course.department != department.prefix) continue;
      for (std::size_t part = 0; part < course.codes.size(); ++part)
        rows[course.codes[part]] = {&course, part};
    }
    for (const auto& [code, row] : rows) {
      append_class_row(out, code, row.first->names[row.second], row.first->terms,
                       row.first->capacity);
      ++class_count;
    }
  }
  append_row(out, {"Prep Periods", "", "", "", "", ""});
  std::map<std::string, std::string> preps;
  // Teachers that share a prep code collapse to one row carrying the last one's name; each prep
  // row runs all three trimesters with capacity 0.
  for (const Teacher& teacher : teachers) preps[prep_code(teacher)] = prep_name(teacher);
  for (const auto& [code, name] : preps) append_class_row(out, code, name, "yyy", 0);
  return out;
}

}  // namespace tessivane::school_maker
