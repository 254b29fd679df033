// What the workbench looks up about the school's classes and teachers at
// every edit, gathered once from the run's records: each code's seats and
// trimesters and how a new section of it is named, and the teachers as the
// board names them with the courses their rows list.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/run_state.h"

namespace tessivane {

class SchoolFacts {
 public:
  explicit SchoolFacts(const RunState& run);

  // The seats a section of the code offers: the largest capacity of its
  // class rows, rounded up; 0 without a row or a capacity.
  std::int64_t seats(const std::string& code) const;
  // Whether the code's class runs in the trimester (0 to 2).
  bool runs_in(const std::string& code, int trimester) const;
  bool has_class(const std::string& code) const { return codes_.count(code) != 0; }
  // The code and course name a new section of the code shows, from its
  // first class row. Only for a code with a class row.
  const ClassRow& first_row(const std::string& code) const;
  // The class codes in class-list order, each once.
  const std::vector<std::string>& class_codes() const { return class_codes_; }

  // The teachers of the run's teacher list, as the board shows them.
  const std::vector<std::string>& teachers() const { return teacher_names_; }
  // The teacher's name as the teacher list holds it; nullptr for a name
  // that is not on it.
  const CellValue* teacher_value(const std::string& teacher) const;
  bool lists_course(const std::string& teacher, const std::string& code) const;

 private:
  struct CodeFacts {
    std::size_t first_row = 0;
    std::int64_t seats = 0;
    unsigned trimesters = 0;
  };
  const RunState& run_;
  std::unordered_map<std::string, CodeFacts> codes_;
  std::vector<std::string> class_codes_;
  std::vector<std::string> teacher_names_;
  std::unordered_map<std::string, std::size_t> teacher_rows_;
  std::unordered_set<std::string> listed_;  // teacher + '\n' + code
};

}  // namespace tessivane
