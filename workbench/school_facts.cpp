#include "workbench/school_facts.h"

#include <algorithm>
#include <cmath>

#include "model/codes.h"
#include "model/render.h"

namespace tessivane {

namespace {

std::string listing_key(const std::string& teacher, const std::string& code) {
  return teacher + '\n' + code;
}

}  // namespace

SchoolFacts::SchoolFacts(const RunState& run) : run_(run) {
  for (std::size_t row = 0; row < run.class_list.size(); ++row) {
    const ClassRow& class_row = run.class_list[row];
    const std::string code = code_text(class_row.code);
    auto [found, added] = codes_.try_emplace(code, CodeFacts{row, 0, 0});
    if (added) class_codes_.push_back(code);
    CodeFacts& facts = found->second;
    const double capacity = class_row.capacity.number().value_or(0);
    facts.seats = std::max(facts.seats, static_cast<std::int64_t>(std::ceil(capacity)));
    for (int trimester = 0; trimester < ScheduleGrid::kTrimesters; ++trimester) {
      if (class_row.offered_in(trimester)) facts.trimesters |= 1U << trimester;
    }
  }
  for (std::size_t row = 0; row < run.teacher_list.size(); ++row) {
    const std::string name = plain_form(run.teacher_list[row].name);
    if (!teacher_rows_.try_emplace(name, row).second) continue;
    teacher_names_.push_back(name);
    for (const auto& code : run.teacher_list[row].codes) listed_.insert(listing_key(name, code));
  }
}

std::int64_t SchoolFacts::seats(const std::string& code) const {
  const auto found = codes_.find(code);
  return found == codes_.end() ? 0 : found->second.seats;
}

bool SchoolFacts::runs_in(const std::string& code, int trimester) const {
  const auto found = codes_.find(code);
  return found != codes_.end() && (found->second.trimesters >> trimester & 1U) != 0;
}

const ClassRow& SchoolFacts::first_row(const std::string& code) const {
  return run_.class_list[codes_.at(code).first_row];
}

const CellValue* SchoolFacts::teacher_value(const std::string& teacher) const {
  const auto found = teacher_rows_.find(teacher);
  return found == teacher_rows_.end() ? nullptr : &run_.teacher_list[found->second].name;
}

bool SchoolFacts::lists_course(const std::string& teacher, const std::string& code) const {
  return listed_.count(listing_key(teacher, code)) != 0;
}

}  // namespace tessivane
