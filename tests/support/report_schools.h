// Small finished schools for the tests of the schedule report and the
// viewer: records as a run would leave them, written out by hand.
#pragma once

#include "engine/run_state.h"
#include "model/codes.h"
#include "tests/support/records.h"

namespace tessivane::testing {

// Two departments with a teacher each, a teacher with preps only, a clash
// (Math twice in T1 P2), a section without a teacher and a tutor section.
inline RunState board_school() {
  RunState state;
  state.super_class_list = {
      class_row("601 English", "", "", 0), class_row("60144", "English 9", "y", 30),
      class_row("602 Mathematics", "", "", 0), class_row("60221", "Algebra", "y", 20)};
  state.class_list = {state.super_class_list[1], state.super_class_list[3]};
  state.teacher_list = {teacher("Math", {"60221"}), teacher("Eng", {"60144"}),
                        teacher("Preps Only", {})};
  state.student_list = {{}, {}};
  ScheduleGrid& grid = state.master_schedule_list;
  grid.append(0, 0, section("50001", "Prep", "Math"));
  grid.append(0, 1, section("60221", "Algebra", "Math", {0, 1}));
  grid.append(0, 1, section("60221", "Algebra", "Math"));
  grid.append(1, 0, section("60144", "English 9", "Eng", {1}));
  grid.append(1, 0, section("60144", "English 9", std::string(kNoTeacher)));
  grid.append(2, 2, section("50002", "Prep", "Preps Only"));
  grid.append(2, 4,
              Section{CellValue::integer(kAcademicTutorCode),
                      CellValue(kAcademicTutorName),
                      CellValue(kAcademicTutorTeacher),
                      {}});
  state.student_names = {CellValue("Ann Lee"), CellValue("Bo Kim")};
  return state;
}

// The board school with requests: Ann asks for Algebra; Bo for Algebra,
// English 9 and a course nobody offers, and sits English 9 in the section
// without a teacher; Algebra has one seat a section, so its first section,
// which Math teaches beside an empty one in T1 P2, holds more than it seats.
inline RunState requesting_board_school() {
  RunState state = board_school();
  state.student_list = {{"60221"}, {"60221", "60144", "60999"}};
  ScheduleGrid& grid = state.master_schedule_list;
  grid.sections[3].students = {};
  grid.sections[4].students = {1};
  state.class_list[1].capacity = CellValue::real(1);
  return state;
}

// Only the first entries of each list are the student's own; the rest are
// made-up fillers that must never show up as unmet.
inline RunState every_reason_school() {
  RunState state;
  state.class_list = {
      class_row("60001", "Open", "y", 2),      class_row("60002", "Full", "y", 1),
      class_row("60003", "Clash", "y", 5),     class_row("60004", "Never", "", 30),
      class_row("60005", "Untaught", "y", 30), class_row("60006", "Given Up", "y", 30),
      class_row("60007", "Lucky", "y", 30),    class_row("60008", "Blocker", "y", 30)};
  state.teacher_list = {teacher("Ada", {"60001", "60002", "60003", "60007", "60008"}),
                        teacher("Bo", {"60006"})};
  state.student_list = {
      requests({"60001", "60001"}),  // 0: a repeated request
      requests({"60002"}),           // 1: its one seat is taken
      requests({"60003"}),           // 2: busy when the free section meets
      requests({"60004"}),           // 3: the class runs in no trimester
      requests({"60005"}),           // 4: nobody teaches it
      requests({"60006"}),           // 5: taught and offered, yet not placed
      requests({"60007"}),           // 6: a free seat in a free period
      requests({"60001"}, 10),       // 7: too few requests to be enrolled
      requests({"69999"}),           // 8: no such class
      requests({"60002", "60008"}),  // 9: met twice
  };
  state.named_request_counts = {2, 1, 1, 1, 1, 1, 1, 1, 1, 2};
  ScheduleGrid& grid = state.master_schedule_list;
  grid.append(0, 0, section("60001", "Open", "Ada", {0}));
  grid.append(0, 1, section("60002", "Full", "Ada", {9}));
  grid.append(0, 2, section("60003", "Clash", "Ada"));
  grid.append(0, 2, section("60008", "Blocker", "Ada", {2}));
  grid.append(1, 0, section("60007", "Lucky", "Ada"));
  grid.append(2, 4, section("60008", "Blocker", "Ada", {9}));
  for (int s = 0; s < 10; ++s) state.student_names.emplace_back("Student " + std::to_string(s));
  return state;
}

}  // namespace tessivane::testing
