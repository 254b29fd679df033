/*
 * Numbers every requested code and stores all students' requests flat: numbers_ holds them in
 * order, and starts_ holds each student's start plus one final end. Example: [A, B] and [B, C]
 * give A=0, B=1, C=2, numbers_ 0 1 1 2 and starts_ 0 2 4.
 */
#include "engine/request_index.h"

#include "model/codes.h"

namespace tessivane {

RequestIndex::RequestIndex(const std::vector<StudentRequests>& student_list) {
  starts_.reserve(student_list.size() + 1);
  starts_.push_back(0);
  for (const auto& requests : student_list) {
    for (const auto& code : requests) {
      // A known code keeps its number, and codes_ only grows for a new one.
      const auto [found, added] = number_by_code_.emplace(code, static_cast<int>(codes_.size()));
      if (added) codes_.push_back(code);
      numbers_.push_back(found->second);
    }
    starts_.push_back(numbers_.size());
  }
}

int RequestIndex::number_of(std::string_view code) const {
  const auto found = number_by_code_.find(std::string(code));
  return found == number_by_code_.end() ? kNotRequested : found->second;
}

int RequestIndex::number_of(const CellValue& code) const {
  if (code.is_text()) return number_of(std::string_view(code.as_text()));
  return number_of(std::string_view(code_text(code)));
}

std::vector<int> RequestIndex::section_numbers(const ScheduleGrid& grid) const {
  std::vector<int> numbers(grid.sections.size());
  for (std::size_t index = 0; index < grid.sections.size(); ++index)
    numbers[index] = number_of(grid.sections[index].code);
  return numbers;
}

}  // namespace tessivane
