/*
 * Builds code-keyed indexes from the class and student lists: one maps each code's text form to
 * its class-row positions, the other counts request entries per code.
 */
#include "engine/code_lookups.h"

#include "model/codes.h"

namespace tessivane {

ClassRowsByCode::ClassRowsByCode(const std::vector<ClassRow>& class_list) {
  for (std::size_t c = 0; c < class_list.size(); ++c)
    rows_[code_text(class_list[c].code)].push_back(c);
}

const std::vector<std::size_t>& ClassRowsByCode::rows_of(const std::string& code) const {
  // A shared empty vector, so a code with no rows still yields a reference that outlives the call.
  static const std::vector<std::size_t> kNone;
  const auto found = rows_.find(code);
  return found == rows_.end() ? kNone : found->second;
}

const std::vector<std::size_t>& ClassRowsByCode::rows_of(const CellValue& code) const {
  return rows_of(code_text(code));
}

std::unordered_map<std::string, std::int64_t> request_counts(
    const std::vector<StudentRequests>& student_list) {
  std::unordered_map<std::string, std::int64_t> counts;
  for (const auto& requests : student_list) {
    for (const auto& code : requests) ++counts[code];
  }
  return counts;
}

}  // namespace tessivane
