// Everything the schedule viewer and the exports show about a finished run,
// computed once from the run's records: the board, every timetable, the
// unmet and the dropped requests, the course summary and the roster.
#pragma once

#include <string>
#include <vector>

#include "engine/run_state.h"
#include "model/repeated_names.h"
#include "reports/course_summary.h"
#include "reports/master_board.h"
#include "reports/roster.h"
#include "reports/staffing_report.h"
#include "reports/timetables.h"
#include "reports/unmet_requests.h"

namespace tessivane {

// One request of one student, as the unmet and the dropped lists show it.
struct RequestRow {
  std::string student;
  std::string code;
  std::string course;
  std::string reason;
};

struct ScheduleReport {
  std::vector<BoardRow> board;
  std::vector<Timetable> student_timetables;
  std::vector<Timetable> teacher_timetables;
  // Names two or more teachers of the teacher list hold, as the exports
  // show them (teachers without a name share "Teacher on rows 5 and 9"):
  // the run tells teachers apart by name, so each such name has one
  // timetable.
  std::vector<RepeatedName> shared_teacher_names;
  std::vector<RequestRow> unmet;
  std::vector<RequestRow> dropped;
  std::vector<CourseSummaryRow> courses;
  StaffingReport staffing;
  // The people and sections for the OneRoster bundle.
  Roster roster;
};

ScheduleReport make_schedule_report(const RunState& state);

// The names, as the exports show them, that more than one teacher of the
// teacher file holds; such teachers share one timetable.
std::vector<RepeatedName> teachers_sharing_a_name(const RunState& state);

// "small class: 2 requests for 30 seats" or "list cut at 15 requests".
std::vector<RequestRow> dropped_rows(const RunState& state);

}  // namespace tessivane
