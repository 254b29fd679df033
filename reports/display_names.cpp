/*
 * Builds the names the exports show. Empty name cells become names based on their survey row, and
 * students who share a name get their row appended. Each teacher key that stands for empty name
 * cells is mapped to a name listing the teacher-file rows that hold them.
 */
#include "reports/display_names.h"

#include "model/render.h"
#include "model/repeated_names.h"

namespace tessivane {

namespace {

// A name cell the survey left empty.
bool is_unnamed(const CellValue& name) {
  // A missing cell and an empty text both count as no name; a text made only of blanks counts as a
  // name.
  return name.is_missing() || (name.is_text() && name.as_text().empty());
}

}  // namespace

std::string unnamed_person_name(const std::string& role, std::size_t data_row) {
  return role + " on row " + std::to_string(spreadsheet_row(data_row));
}

std::string course_display_name(const std::string& code, const CellValue& name) {
  return is_unnamed(name) ? "Course " + code : plain_form(name);
}

std::vector<std::string> student_display_names(const RunState& state) {
  std::vector<std::string> names;
  names.reserve(state.student_names.size());
  // Unnamed students stay "" until the repeats are found, so that they
  // repeat no one.
  for (const auto& name : state.student_names)
    names.push_back(is_unnamed(name) ? std::string() : plain_form(name));
  for (const auto& repeated : repeated_names(names)) {
    for (const std::size_t s : repeated.positions)
      names[s] += " (row " + std::to_string(spreadsheet_row(s)) + ")";
  }
  // Runs after the repeat pass, so every unnamed entry is replaced whole by its row name, whatever
  // that pass appended to it.
  for (std::size_t s = 0; s < names.size(); ++s) {
    if (is_unnamed(state.student_names[s])) names[s] = unnamed_person_name("Student", s);
  }
  return names;
}

TeacherDisplayNames::TeacherDisplayNames(const RunState& state) {
  // The teacher file's rows, which the contacts follow one for one.
  std::unordered_map<std::string, std::vector<std::size_t>> rows;
  for (std::size_t r = 0; r < state.teacher_contacts.size(); ++r) {
    const CellValue& name = state.teacher_contacts[r].name;
    // Only unnamed rows are grouped. They are keyed by their plain form, the same key the run uses
    // for a teacher, so rows whose empty cells render alike share one shown name.
    if (is_unnamed(name)) rows[plain_form(name)].push_back(r);
  }
  for (const auto& [teacher, data_rows] : rows) {
    if (data_rows.size() == 1) {
      unnamed_.emplace(teacher, unnamed_person_name("Teacher", data_rows.front()));
      continue;
    }
    std::vector<std::string> numbers;
    for (const std::size_t r : data_rows) numbers.push_back(std::to_string(spreadsheet_row(r)));
    // Several rows are named together; rows 5 and 9 give "Teacher on rows 5 and 9".
    unnamed_.emplace(teacher, "Teacher on rows " + word_list(numbers, " and "));
  }
}

std::string TeacherDisplayNames::of(const std::string& teacher) const {
  const auto found = unnamed_.find(teacher);
  // A teacher that has a name is shown as its plain form unchanged.
  return found == unnamed_.end() ? teacher : found->second;
}

}  // namespace tessivane
