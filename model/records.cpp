/*
 * Implements the record methods: conversions to Value lists for printing, plain text forms,
 * section equality, and the grid's bookkeeping of one section table with cells holding indexes
 * into it. The grid queries all walk for_each_placement, so their results come in trimester,
 * period, then cell order.
 */
#include "model/records.h"

#include "model/render.h"

namespace tessivane {

bool same_slot(const CellValue& a, const CellValue& b) {
  // The second test makes two missing cells match even where == on them is false.
  return a == b || (a.is_missing() && b.is_missing());
}

bool ClassRow::offered_in(int trimester_index) const {
  // Any index other than 0 or 1 reads t3; a flag that is not text never counts.
  const CellValue& flag = trimester_index == 0 ? t1 : trimester_index == 1 ? t2 : t3;
  // Spreadsheets capitalise a lone "y" as they autocorrect: "Y" means the same.
  return flag.is_text() && (flag.as_text() == "y" || flag.as_text() == "Y");
}

Value ClassRow::to_value() const {
  std::vector<Value> items = {code, course_name, t1, t2, t3, capacity};
  // The demand count fields are appended only once set, so an uncounted row lists six items.
  if (requested) items.emplace_back(*requested);
  if (sections_needed) items.emplace_back(*sections_needed);
  return Value::list(std::move(items));
}

Value TeacherRow::to_value() const {
  std::vector<Value> items = {name, load};
  for (const auto& code : codes) items.emplace_back(code);
  return Value::list(std::move(items));
}

std::vector<std::string> TeacherRow::entry_texts() const {
  std::vector<std::string> texts = {plain_form(name), std::to_string(load)};
  texts.insert(texts.end(), codes.begin(), codes.end());
  return texts;
}

Value Section::to_value() const {
  std::vector<Value> items = {code, course_name, teacher};
  for (int student : students) items.emplace_back(student);
  return Value::list(std::move(items));
}

std::array<std::string, 3> Section::fixed_texts() const {
  return {plain_form(code), plain_form(course_name), plain_form(teacher)};
}

bool operator==(const Section& a, const Section& b) {
  // Students are compared in order, so the same students enrolled in a different order make the
  // sections differ.
  return same_slot(a.code, b.code) && same_slot(a.course_name, b.course_name) &&
         same_slot(a.teacher, b.teacher) && a.students == b.students;
}

std::size_t ScheduleGrid::append(int trimester, int period, Section section) {
  // The new section is always the last in the table; nothing here removes sections, so earlier
  // indexes stay valid.
  sections.push_back(std::move(section));
  const std::size_t index = sections.size() - 1;
  cells[trimester][period].push_back(index);
  return index;
}

void ScheduleGrid::append_existing(int trimester, int period, std::size_t section_index) {
  // Neither the index nor a repeat in this cell is checked; a repeat is visited twice by
  // for_each_placement.
  cells[trimester][period].push_back(section_index);
}

std::vector<bool> ScheduleGrid::standing_sections() const {
  // A section that is only in the table stays false; one placed in two cells is simply marked
  // twice.
  std::vector<bool> standing(sections.size(), false);
  for_each_placement([&](int, int, std::size_t index) { standing[index] = true; });
  return standing;
}

std::vector<std::vector<int>> ScheduleGrid::cells_by_section() const {
  std::vector<std::vector<int>> cells_of(sections.size());
  for_each_placement([&](int trimester, int period, std::size_t index) {
    // Trimester 1, period 3 gives cell 8.
    cells_of[index].push_back(cell_number(trimester, period));
  });
  return cells_of;
}

std::string trimester_label(int trimester) { return "T" + std::to_string(trimester + 1); }

std::string trimester_name(std::size_t trimester) {
  return "Trimester " + std::to_string(trimester + 1);
}

std::string cell_label(int cell) {
  // Cell 8 gives trimester 8 / 5 = 1 and period 8 % 5 = 3, shown as "T2 P4".
  return cell_label(cell / ScheduleGrid::kPeriods, cell % ScheduleGrid::kPeriods);
}

std::string cell_label(int trimester, int period) {
  return trimester_label(trimester) + " P" + std::to_string(period + 1);
}

Value ConflictPair::to_value() const { return Value::list({code_a, code_b, rate}); }

Value FailureRecord::to_value() const {
  std::vector<Value> items = {code, count};
  for (int student : students) items.emplace_back(student);
  return Value::list(std::move(items));
}

}  // namespace tessivane
