// The workbench's test schools: a small finished one written out by hand,
// and the run of a generated one.
#pragma once

#include "engine/run_environment.h"
#include "engine/run_state.h"
#include "model/codes.h"
#include "reports/the_code.h"
#include "tests/support/quiet_run.h"
#include "tests/support/records.h"
#include "tests/support/temp_folder.h"
#include "tools/school_maker.h"

namespace tessivane::testing {

// Sections, by index: 0 Ms Brown's prep (T1 P1); 1 English (Ms Brown,
// T1 P2: Ann, Bo); 2 Algebra, which runs in T1 only (Mr Green, T1 P3: Ann,
// Cy); 3 English (Ms Brown, T2 P1: Cy); 4 Biology (Ms Grey, T1 P2: Cy);
// 5 Art, one seat (Ms Brown, T2 P2: Di, Ed), over its capacity; 6 the tutor
// section (T3 P5). Mr Idle teaches nothing.
inline RunState workbench_school() {
  RunState state;
  state.class_list = {class_row("60101", "English", "yyy", 2),
                      class_row("60202", "Algebra", "y", 3), class_row("60303", "Art", "yy", 1),
                      class_row("60404", "Biology", "yyy", 2)};
  state.teacher_list = {teacher("Ms Brown", {"60101", "60303"}), teacher("Mr Green", {"60202"}),
                        teacher("Ms Grey", {"60404"}), teacher("Mr Idle", {})};
  state.student_list = {requests({"60101", "60202"}), requests({"60101"}),
                        requests({"60202", "60101", "60404"}), requests({"60303"}),
                        requests({"60303"})};
  state.named_request_counts = {2, 1, 3, 1, 1};
  state.student_names = {CellValue("Ann"), CellValue("Bo"), CellValue("Cy"), CellValue("Di"),
                         CellValue("Ed")};
  ScheduleGrid& grid = state.chosen_grid_with_preps;
  grid.append(0, 0, section("50001", "Prep", "Ms Brown"));
  grid.append(0, 1, section("60101", "English", "Ms Brown", {0, 1}));
  grid.append(0, 2, section("60202", "Algebra", "Mr Green", {0, 2}));
  grid.append(1, 0, section("60101", "English", "Ms Brown", {2}));
  grid.append(0, 1, section("60404", "Biology", "Ms Grey", {2}));
  grid.append(1, 1, section("60303", "Art", "Ms Brown", {3, 4}));
  grid.append(2, 4,
              Section{CellValue::integer(kAcademicTutorCode),
                      CellValue(kAcademicTutorName),
                      CellValue(kAcademicTutorTeacher),
                      {}});
  state.run_seed = 7;
  return state;
}

// The run of a generated school of 200 students, made once.
inline const RunState& generated_school() {
  static const RunState run = [] {
    TempFolder folder;
    write_school(make_school(200, 11), folder.path());
    return quiet_run(folder.path(), 7);
  }();
  return run;
}

inline bool same_grid(const ScheduleGrid& a, const ScheduleGrid& b) {
  return a.sections == b.sections && a.cells == b.cells;
}

}  // namespace tessivane::testing
