/*
 * Assembles the ScheduleReport for a finished run. One ScheduleIndex over the final grid feeds the
 * board, timetables, unmet requests, course summary and roster. The dropped-request rows and the
 * teachers sharing a name are worked out here from the run's records. Student numbers become
 * display names, and a number outside the list becomes an empty name.
 */
#include "reports/schedule_report.h"

#include <unordered_map>

#include "model/codes.h"
#include "model/render.h"
#include "model/settings.h"
#include "reports/display_names.h"

namespace tessivane {

namespace {

std::string student_name(const std::vector<std::string>& names, int student) {
  const auto s = static_cast<std::size_t>(student);
  return s < names.size() ? names[s] : std::string();
}

// The class file's row for each code: course name and seats per section.
std::unordered_map<std::string, const ClassRow*> first_rows(const RunState& state) {
  std::unordered_map<std::string, const ClassRow*> rows;
  // try_emplace keeps the first row of each code; later rows with the same code are ignored.
  for (const auto& row : state.class_list) rows.try_emplace(code_text(row.code), &row);
  return rows;
}

}  // namespace

std::vector<RequestRow> dropped_rows(const RunState& state) {
  // Cleaning takes every request for a small class, so the dropped entries
  // of a code are all its requests.
  std::unordered_map<std::string, std::int64_t> small_requests;
  for (const auto& dropped : state.dropped_requests) {
    if (dropped.reason == DroppedRequest::Reason::kSmallClass) ++small_requests[dropped.code];
  }
  const auto rows = first_rows(state);
  const std::vector<std::string> names = student_display_names(state);
  std::vector<RequestRow> result;
  result.reserve(state.dropped_requests.size());
  for (const auto& dropped : state.dropped_requests) {
    const auto found = rows.find(dropped.code);
    const ClassRow* row = found == rows.end() ? nullptr : found->second;
    std::string reason;
    if (dropped.reason == DroppedRequest::Reason::kListCut) {
      // The reason quotes the configured settings::class_max.
      reason = "list cut at " + std::to_string(settings::class_max) + " requests";
    } else {
      // The same count shows on every small-class drop of the code. A code without a class row
      // shows "?" seats, and a capacity with no number shows "0".
      const std::int64_t count = small_requests[dropped.code];
      reason = "small class: " + std::to_string(count) + " " +
               basic_plural_grammar("request", count) + " for " +
               (row ? number_text(row->capacity.number().value_or(0.0)) : std::string("?")) +
               " seats";
    }
    result.push_back({student_name(names, dropped.student), dropped.code,
                      row ? course_display_name(dropped.code, row->course_name) : std::string(),
                      std::move(reason)});
  }
  return result;
}

std::vector<RepeatedName> teachers_sharing_a_name(const RunState& state) {
  const TeacherDisplayNames shown_teachers(state);
  std::vector<std::string> teacher_names;
  for (const auto& teacher : state.teacher_list)
    teacher_names.push_back(shown_teachers.of(plain_form(teacher.name)));
  return repeated_names(teacher_names);
}

ScheduleReport make_schedule_report(const RunState& state) {
  // Every section of the report below reads this one index. staffing_report alone takes the final
  // grid directly.
  const ScheduleIndex index(state, final_grid(state));
  ScheduleReport report;
  report.board = master_board(state, index);
  report.student_timetables = student_timetables(state, index);
  report.teacher_timetables = teacher_timetables(state, index);
  report.shared_teacher_names = teachers_sharing_a_name(state);
  const auto unmet = unmet_requests(state, index);
  const std::vector<std::string> names = student_display_names(state);
  report.unmet.reserve(unmet.size());
  for (const auto& request : unmet) {
    // Unmet requests carry student numbers, turned here into display names in the same way as the
    // dropped rows.
    report.unmet.push_back(
        {student_name(names, request.student), request.code, request.course, request.reason});
  }
  report.dropped = dropped_rows(state);
  report.courses = course_summary(state, index, unmet);
  report.staffing = staffing_report(state, final_grid(state));
  report.roster = make_roster(state, index);
  return report;
}

}  // namespace tessivane
