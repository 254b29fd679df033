// What the workbench looks up about the school's classes and teachers at
// every edit, gathered once from the run's records: the course catalog
// (each code's seats and trimesters and how a new section of it is named),
// and the teachers as the board names them with the courses their rows list.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/course_catalog.h"
#include "engine/run_state.h"

namespace tessivane {

class SchoolFacts {
 public:
  explicit SchoolFacts(const RunState& run);

  // The run's class list by code.
  const CourseCatalog& courses() const { return courses_; }

  // The teachers of the run's teacher list, as the board shows them.
  const std::vector<std::string>& teachers() const { return teacher_names_; }
  // The teacher's name as the teacher list holds it; nullptr for a name
  // that is not on it.
  const CellValue* teacher_value(const std::string& teacher) const;
  bool lists_course(const std::string& teacher, const std::string& code) const;

 private:
  const RunState& run_;
  CourseCatalog courses_;
  std::vector<std::string> teacher_names_;
  std::unordered_map<std::string, std::size_t> teacher_rows_;
  std::unordered_set<std::string> listed_;  // teacher + '\n' + code
};

}  // namespace tessivane
