/*
 * Drives one scheduling run on a single RunState. It imports the working files, checks and cleans
 * them, and requires students and teachers. It builds the conflict matrix and the section counts
 * per class, then calls schedule_attempt settings::schedule_reshuffle times. Each attempt resets
 * the fields it rebuilds and generates a master grid. It scores teachers once, then enrolls
 * students settings::student_reshuffle times on copies of that grid and keeps the best pass. The
 * best attempt's grid, failures and scores move into the returned state, which is refused when
 * nobody sits in a requested class.
 */
#include "engine/schedule_run.h"

#include <algorithm>

#include "engine/class_checks.h"
#include "engine/cleaning.h"
#include "engine/conflict_matrix.h"
#include "engine/conflict_placement.h"
#include "engine/enrollment.h"
#include "engine/fixed_period_placement.h"
#include "engine/placement.h"
#include "engine/scoring.h"
#include "engine/section_demand.h"
#include "model/codes.h"
#include "model/import.h"
#include "model/input_error.h"
#include "model/render.h"
#include "model/settings.h"

namespace tessivane {

namespace {

void cleaning_stage(RunState& state, StageContext& context) {
  state.small_classes.clear();
  remove_classes(state);
  purge_classes(state);
  student_error_fixer(state, context);
  std::vector<int> flagged;
  student_error_checker(state, flagged, context);
  if (settings::print_mode) console_line(context.console, "");
  teacher_firer(state, context);
}

// Both scores divide by the number of people, so a run needs some of each.
void require_people(const RunState& state) {
  if (state.student_list.empty()) {
    throw InputError("Student_Data.csv lists no students, so there is nobody to schedule");
  }
  if (state.teacher_list.empty()) {
    throw InputError(
        "No teacher in Teacher_Data.csv teaches a class that students requested, "
        "so there is nobody to teach the classes");
  }
}

// A schedule in which nobody sits in a class they asked for is of no use and
// must not replace the schedules already in the folder. Preps, the tutor
// sections and the filler codes of request repair do not count.
void require_someone_enrolled(const ScheduleGrid& grid) {
  // Only placed sections are looked at, and one section of a real class holding at least one
  // student is enough.
  bool enrolled = false;
  grid.for_each_placement([&](int, int, std::size_t index) {
    const Section& section = grid.sections[index];
    const std::string code = code_text(section.code);
    if (section.students.empty() || is_prep_code(code) || is_tutor_code(code) ||
        std::find(kFillerPool.begin(), kFillerPool.end(), code) != kFillerPool.end()) {
      return;
    }
    enrolled = true;
  });
  if (enrolled) return;
  throw InputError(
      "No student could be enrolled in any class they requested, so the schedules were not "
      "written. Check that Class_Data.csv marks the trimesters of each class with y and that the "
      "students' requests name the course codes of the class list");
}

void master_schedule_generator_greed(RunState& state, StageContext& context) {
  // The stages run in this fixed order on the shared state, each working on the grid as the
  // earlier ones left it.
  schedule_preps(state, context);
  schedule_off_roll(state, context);
  if (settings::print_mode) console_line(context.console, "Begin Conflict Scheduling");
  master_class_conflict_sorter(state, context);
  if (settings::print_mode) console_line(context.console, "\nTHE end of ALL conflict");
  master_schedule_gen(state, context);
  master_schedule_leftover_gen(state, context);
}

void add_tutor_sections(ScheduleGrid& grid) {
  // One student-less tutor section goes in every trimester and period cell, added after the
  // generators have run.
  for (int trimester = 0; trimester < ScheduleGrid::kTrimesters; ++trimester) {
    for (int period = 0; period < ScheduleGrid::kPeriods; ++period) {
      grid.append(trimester, period,
                  Section{CellValue::integer(kAcademicTutorCode),
                          CellValue(kAcademicTutorName),
                          CellValue(kAcademicTutorTeacher),
                          {}});
    }
  }
}

ScheduleCandidate schedule_attempt(int attempt, RunState& state, RunEnvironment& environment,
                                   const std::vector<TeacherRow>& teacher_template,
                                   const RequestIndex& requests) {
  StageContext context = environment.stage_context();
  if (settings::print_mode)
    console_line(context.console, "Begining to create schedule number", attempt);
  // The state still holds the previous attempt's grid, teachers and lists, so each is reset here;
  // the teacher rows come back from the template because master_class_list_generator reorders them
  // and raises their loads.
  state.master_schedule_list = ScheduleGrid{};
  state.teachers_by_cell.reset();
  state.teacher_list_modified = teacher_template;
  state.prep_list.clear();
  state.master_class_list.clear();
  master_class_list_generator(state, context);
  environment.progress_point(20);
  state.skipped_classes.clear();
  master_schedule_generator_greed(state, context);
  environment.progress_point(20);
  add_tutor_sections(state.master_schedule_list);

  std::vector<ScheduleCandidate> all_schedules;
  // Teacher happiness depends only on the grid before enrollment, so it is scored once and shared
  // by every pass.
  const double teacher_percentage =
      schedule_checker_teachers(state.master_schedule_list, state, context);
  for (int pass = 0; pass < settings::student_reshuffle; ++pass) {
    // Each pass enrolls into its own copy, so all passes start from the same grid and never see
    // each other's students.
    ScheduleGrid grid = state.master_schedule_list;
    state.list_of_failures.clear();
    const SlotCredits credits = add_students(grid, state, context, requests);
    const double student_percentage = schedule_checker_students(credits, requests, context);
    environment.progress_point(4);
    // Students at 80 and teachers at 90 average 85.
    const double average = (student_percentage + teacher_percentage) / 2;
    all_schedules.push_back(ScheduleCandidate{std::move(grid), average, student_percentage,
                                              teacher_percentage, state.list_of_failures});
  }
  return std::move(all_schedules[best_candidate(all_schedules)]);
}

}  // namespace

std::size_t best_candidate(const std::vector<ScheduleCandidate>& candidates) {
  std::size_t best = 0;
  // Averages 70, 85 and 85 choose position 2.
  double best_average = 0;
  for (std::size_t c = 0; c < candidates.size(); ++c) {
    if (candidates[c].average >= best_average) {
      best = c;
      best_average = candidates[c].average;
    }
  }
  return best;
}

std::uint64_t create_seed(RandomSource& random) {
  // The drawn integer also goes back to schedule_school, which stores it as run_seed.
  const auto seed = static_cast<std::uint64_t>(random.uniform_int(1, 10009));
  random.reseed(seed);
  return seed;
}

RunState schedule_school(RunEnvironment& environment) {
  std::ostream& console = environment.console;
  StageContext context = environment.stage_context();
  const std::uint64_t seed = create_seed(environment.random);
  RunState state;
  state.run_seed = seed;
  // Assigns the imported records into the ImportedSchool part of the state, leaving run_seed as
  // already set.
  static_cast<ImportedSchool&>(state) = import_school(environment.folder, environment.console);
  environment.progress_point(20);
  console_line(console, "\nThere are " + std::to_string(state.student_list.size()) + " students");
  console_line(console, "\nThere are " + std::to_string(state.teacher_list.size()) + " teachers");
  check_class_list(state.class_list, state.super_class_list, console);
  check_class_capacities(state.class_list, console, state.super_class_list);

  // Cleaning runs before require_people, so files whose rows cleaning removes entirely are still
  // refused.
  cleaning_stage(state, context);
  require_people(state);
  console_line(console, "Begun the Conflict Matrix has.");
  state.highest_conflict_list = run_conflict_matrix_functions(state, environment);
  sort_count_students(state, console);
  // Cleaned teachers saved once and restored at the start of every attempt.
  const std::vector<TeacherRow> teacher_template = state.teacher_list;
  // Built once from the cleaned request lists and shared by every attempt and pass.
  const RequestIndex requests(state.student_list);
  console_line(console, "Begin Scheduling (5x5)");

  std::vector<ScheduleCandidate> bigSchedulesList;
  for (int attempt = 1; attempt <= settings::schedule_reshuffle; ++attempt) {
    bigSchedulesList.push_back(
        schedule_attempt(attempt, state, environment, teacher_template, requests));
  }
  ScheduleCandidate& chosen = bigSchedulesList[best_candidate(bigSchedulesList)];
  state.master_schedule_list = std::move(chosen.grid);
  state.chosen_grid_with_preps = state.master_schedule_list;
  state.list_of_failures = std::move(chosen.failures);
  state.student_percentage = chosen.student_percentage;
  state.teacher_percentage = chosen.teacher_percentage;
  // Only the best candidate is checked: if even it seats nobody in a requested class, the run
  // throws instead of returning.
  require_someone_enrolled(state.master_schedule_list);
  return state;
}

}  // namespace tessivane
