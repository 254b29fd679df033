// Lookups by course code that several stages share: the class rows of a
// code, and how often students requested each code. Codes are looked up by
// their plain forms, so an integer class code and a requested text find each
// other.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/records.h"

namespace tessivane {

// The positions of the class rows of each code, in class-list order.
class ClassRowsByCode {
 public:
  explicit ClassRowsByCode(const std::vector<ClassRow>& class_list);

  // The rows whose code is this code; none for a code without a class row.
  const std::vector<std::size_t>& rows_of(const std::string& code) const;
  const std::vector<std::size_t>& rows_of(const CellValue& code) const;

 private:
  std::unordered_map<std::string, std::vector<std::size_t>> rows_;
};

// How many request entries, over all students, name each code; a student
// who lists a code twice adds 2.
std::unordered_map<std::string, std::int64_t> request_counts(
    const std::vector<StudentRequests>& student_list);

}  // namespace tessivane
