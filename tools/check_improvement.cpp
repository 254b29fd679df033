// Runs the scheduler and the improvement stage on a school folder and checks
// the improved schedule against the run's with the independent check:
// prints the figures and every broken rule, and exits with status 1 when a
// rule is broken.
//
//   tessivane-check-improvement DIR [SEED]
#include <chrono>
#include <cstdint>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/run_environment.h"
#include "improvement/improvement.h"
#include "model/error_text.h"
#include "reports/improved_schedule_files.h"
#include "reports/the_code.h"
#include "tools/improvement_check.h"

int main(int argc, char** argv) {
  // The folder is required and the seed optional; any other argument count prints the usage line
  // and exits with status 2, which keeps it apart from the status 1 of a broken rule or an error.
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: tessivane-check-improvement DIR [SEED]\n";
    return 2;
  }
  // Without a second argument the run uses seed 1.
  const std::uint64_t seed = argc == 3 ? std::stoull(argv[2]) : 1;
  try {
    // The run's trace is collected in memory and never printed, so standard output carries only
    // the figures and the broken rules.
    std::ostringstream trace;
    tessivane::Xoshiro256Random random(seed);
    tessivane::HeadlessWindow window;
    tessivane::ProgressCounter progress;
    tessivane::RunEnvironment environment{argv[1], trace, random, window, progress};
    // The scheduler's run comes first; its state, with the grid that includes preps, is both the
    // input to the improvement and the before side of the check.
    const tessivane::RunState state = tessivane::the_code(environment);
    // The timer brackets improve_schedule alone, so the reported seconds leave out the run and the
    // check.
    const auto started = std::chrono::steady_clock::now();
    const auto result = tessivane::improve_schedule(state);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
    // The same state is checked against two grids, the run's as before and the improved one as
    // after, which is where each before -> after pair printed below comes from.
    const auto check =
        tessivane::check_improvement(state, state.chosen_grid_with_preps, result.grid);
    std::cout << "requests met in taught seats: "
              << tessivane::share_of(check.taught_before, check.real_requests) << " -> "
              << tessivane::share_of(check.taught_after, check.real_requests) << '\n'
              << "requests met at all: "
              << tessivane::share_of(check.met_before, check.real_requests) << " -> "
              << tessivane::share_of(check.met_after, check.real_requests) << '\n'
              << "students complete in taught seats: " << check.complete_before << " -> "
              << check.complete_after << " of " << check.students << '\n'
              << "students losing a course: " << check.students_losing_a_course << '\n'
              << "students losing a taught seat: " << check.students_losing_a_taught_seat << '\n'
              << "teachers over their limit: " << check.teachers_over_limit
              << " (most sections: " << check.most_sections_of_a_teacher << ")\n"
              << "teacher clashes: " << check.clashes_before << " -> " << check.clashes_after
              << " (" << check.fixed_clashes_after << " fixed by their codes)\n"
              << "sections opened: " << result.sections_opened
              << ", closed: " << result.sections_closed << ", moved: " << result.sections_moved
              << ", given another teacher: " << result.teachers_changed << '\n'
              << "improvement: " << spent.count() << " s, " << result.work_done << " timetables"
              << (result.cut_short ? ", cut short" : "")
              << (result.kept_run_schedule ? ", run's schedule kept" : "") << '\n';
    for (const auto& line : check.violations) std::cout << "BROKEN: " << line << '\n';
    // Status 1 when keeps_every_rule is false; the BROKEN lines above are the detail, and a run
    // with no violations exits 0.
    return check.keeps_every_rule() ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << tessivane::error_text(error) << '\n';
    return 1;
  }
}
