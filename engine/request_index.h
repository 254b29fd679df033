// The students' requested codes numbered once for a whole run, so that the
// stages repeated at every attempt and pass compare small integers instead
// of texts. A code is numbered by its text, so a section whose code prints
// as a requested text has that request's number.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/records.h"

namespace tessivane {

class RequestIndex {
 public:
  static constexpr int kNotRequested = -1;

  explicit RequestIndex(const std::vector<StudentRequests>& student_list);

  // The number of a code text, or kNotRequested when no student asked for it.
  int number_of(std::string_view code) const;
  int number_of(const CellValue& code) const;
  // The number of each section's code, parallel to the grid's table.
  std::vector<int> section_numbers(const ScheduleGrid& grid) const;
  // Numbers run from 0 to code_count() - 1, in order of first request.
  std::size_t code_count() const { return codes_.size(); }
  const std::string& code(int number) const { return codes_[static_cast<std::size_t>(number)]; }

  std::size_t student_count() const { return starts_.size() - 1; }
  // A student's requests as numbers, in the student's order.
  std::span<const int> requests_of(std::size_t student) const {
    return {numbers_.data() + starts_[student], numbers_.data() + starts_[student + 1]};
  }

 private:
  std::unordered_map<std::string, int> number_by_code_;
  std::vector<std::string> codes_;
  std::vector<int> numbers_;
  std::vector<std::size_t> starts_;
};

}  // namespace tessivane
