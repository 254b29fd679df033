/*
 * Gathers the run's teacher list once into lookups: each distinct plain-form name keeps its first
 * row, and each code that row lists is stored as one joined key, so teacher_value and lists_course
 * each need only one hash lookup.
 */
#include "workbench/school_facts.h"

#include "model/render.h"

namespace tessivane {

namespace {

std::string listing_key(const std::string& teacher, const std::string& code) {
  return teacher + '\n' + code;
}

}  // namespace

SchoolFacts::SchoolFacts(const RunState& run) : run_(run), courses_(run.class_list) {
  for (std::size_t row = 0; row < run.teacher_list.size(); ++row) {
    const std::string name = plain_form(run.teacher_list[row].name);
    // When a name repeats, its first row is kept, and the later row's codes are never listed.
    if (!teacher_rows_.try_emplace(name, row).second) continue;
    teacher_names_.push_back(name);
    for (const auto& code : run.teacher_list[row].codes) listed_.insert(listing_key(name, code));
  }
}

const CellValue* SchoolFacts::teacher_value(const std::string& teacher) const {
  const auto found = teacher_rows_.find(teacher);
  return found == teacher_rows_.end() ? nullptr : &run_.teacher_list[found->second].name;
}

bool SchoolFacts::lists_course(const std::string& teacher, const std::string& code) const {
  return listed_.count(listing_key(teacher, code)) != 0;
}

}  // namespace tessivane
