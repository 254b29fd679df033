/*
 * Builds one summary row per distinct course code in the class list, in class-list order. Request
 * counts come from every student's list and unmet counts from the unmet list. Section, seat and
 * enrolment counts come from the schedule index.
 */
#include "reports/course_summary.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "model/codes.h"
#include "reports/display_names.h"

namespace tessivane {

std::vector<CourseSummaryRow> course_summary(const RunState& state, const ScheduleIndex& index,
                                             const std::vector<UnmetRequest>& unmet) {
  std::unordered_map<std::string, std::int64_t> requests;
  for (const auto& list : state.student_list) {
    for (const auto& code : list) ++requests[code];
  }
  std::unordered_map<std::string, std::int64_t> unmet_count;
  for (const auto& request : unmet) ++unmet_count[request.code];

  std::vector<CourseSummaryRow> rows;
  std::unordered_set<std::string> listed;
  for (const auto& class_row : state.super_class_list) {
    const std::string code = code_text(class_row.code);
    // Codes that are not all digits and prep codes are skipped. So is any code already listed,
    // which means the course name is taken from the first class row that carries the code.
    if (!is_all_digits(code) || is_prep_code(code) || !listed.insert(code).second) continue;
    CourseSummaryRow row{code, course_display_name(code, class_row.course_name)};
    row.requests = requests[code];
    const auto sections = index.sections_of(code);
    row.sections = static_cast<std::int64_t>(sections.size());
    // Seats are the whole seats of one section times the number of sections; a limit of 24.5 with
    // 3 sections gives 72.
    row.seats = row.sections * static_cast<std::int64_t>(std::floor(index.seat_limit(code)));
    for (std::size_t section : sections)
      row.enrolled += static_cast<std::int64_t>(index.enrolled(section));
    row.unmet = unmet_count[code];
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace tessivane
