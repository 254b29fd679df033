// Short ways to write the records of a small school in a test.
#pragma once

#include <string>
#include <vector>

#include "model/records.h"

namespace tessivane::testing {

// A class row; `flags` holds one character per trimester, 'y' when offered.
inline ClassRow class_row(const std::string& code, const std::string& name,
                          const std::string& flags, double capacity) {
  auto flag = [&](std::size_t t) {
    return t < flags.size() && flags[t] == 'y' ? CellValue("y") : CellValue();
  };
  return ClassRow{CellValue(code), CellValue(name),           flag(0), flag(1),
                  flag(2),         CellValue::real(capacity), {},      {}};
}

inline TeacherRow teacher(const std::string& name, std::vector<std::string> codes) {
  return TeacherRow{CellValue(name), 0, std::move(codes)};
}

inline Section section(const std::string& code, const std::string& name,
                       const std::string& teacher_name, std::vector<int> students = {}) {
  return Section{CellValue(code), CellValue(name), CellValue(teacher_name), std::move(students)};
}

// A request list of `count` distinct made-up codes, starting with `first`.
inline StudentRequests requests(std::vector<std::string> first, std::size_t count = 15) {
  for (int filler = 0; first.size() < count; ++filler)
    first.push_back("699" + std::to_string(10 + filler));
  return first;
}

}  // namespace tessivane::testing
