/*
 * Builds the improvement stage's console summary and the prepared file sets that put schedule
 * files in place. share_of turns counts into percentages rounded down, which the summary lines and
 * the one-line statistic use. The prepare functions wrap each target in a FileSetMember whose
 * writer makes its text and writes it synced at the partial path it is given;
 * write_improved_schedules prepares and then commits the set of four. The plain pair, the improved
 * pair and the run's own pair all come from the student_schedule_text and master_schedule_text
 * builders, differing only in which grid they read.
 */
#include "reports/improved_schedule_files.h"

#include <functional>

#include "model/atomic_file.h"
#include "model/render.h"
#include "reports/schedule_files.h"
#include "reports/schedule_index.h"

namespace tessivane {

namespace {

// Courses the summary names as short of teachers.
constexpr std::size_t kShortfallsShown = 5;

}  // namespace

// Integer division truncates, so the share is rounded down to a tenth of a percent: 914 of 1000
// gives tenths 914, "91.4%", and 999 of 1000 gives "99.9%", never "100.0%". A whole of zero or
// less, or a part at or above the whole, returns "100.0%" before any division.
std::string share_of(std::int64_t part, std::int64_t whole) {
  if (whole <= 0 || part >= whole) return "100.0%";
  const auto tenths = part * 1000 / whole;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "%";
}

std::vector<std::string> staffing_summary(const StaffingReport& staffing) {
  const auto largest = staffing.largest_shortfalls(kShortfallsShown);
  // With no course short of teachers the summary is this one line, without the staffing note.
  if (largest.empty()) return {"No section needs a teacher"};
  std::vector<std::string> lines = {"Largest staffing shortfalls:"};
  for (const StaffingRow& row : largest) {
    // Each course gets one indented line; "section" is singular only for exactly one.
    lines.push_back("  " + course_label(row.code, plain_form(row.course_name)) + ": " +
                    std::to_string(row.sections_needing_teacher) +
                    (row.sections_needing_teacher == 1 ? " section" : " sections") +
                    " needing a teacher, " + std::to_string(row.seats_needing_teacher) +
                    " requests in them, " + std::to_string(row.unmet_requests) + " unmet");
  }
  lines.push_back(staffing_note(staffing));
  return lines;
}

std::vector<std::string> improvement_summary(const ImprovementResult& result,
                                             const StaffingReport& staffing) {
  const ScheduleFigures& before = result.before;
  const ScheduleFigures& after = result.after;
  std::vector<std::string> lines;
  // Before and after shares are both taken of the improved run's request count, so the two sides
  // of each arrow share one denominator.
  const auto whole = after.real_requests;
  lines.push_back("Requests met in taught seats: " + share_of(before.met_taught, whole) + " -> " +
                  share_of(after.met_taught, whole) + " (" + std::to_string(after.met_taught) +
                  " of " + std::to_string(whole) + " requests students made)");
  // The teachable bound is fractional, so both it and the whole are scaled by 1000 to keep its
  // decimals through the integer share: a bound of 912.5 of 1000 requests gives 912500 of 1000000,
  // that is "91.2%".
  lines.push_back(
      "The staff who listed these courses could teach at most " +
      share_of(static_cast<std::int64_t>(result.bound.teachable * 1000.0), whole * 1000) +
      " of requests");
  lines.push_back("Requests met in sections that need a teacher: " +
                  share_of(before.met_needing_teacher, whole) + " -> " +
                  share_of(after.met_needing_teacher, whole) + " (" +
                  std::to_string(after.met_needing_teacher) + ")");
  lines.push_back("Requests unmet: " + share_of(before.unmet(), whole) + " -> " +
                  share_of(after.unmet(), whole) + " (" + std::to_string(after.unmet()) + "; " +
                  std::to_string(after.unmeetable) + " cannot be met: no section of the course)");
  lines.push_back("Students with every request met in a taught seat: " +
                  std::to_string(before.students_complete) + " -> " +
                  std::to_string(after.students_complete) + " of " +
                  std::to_string(after.students));
  // The note in brackets appears only when some clashes were fixed, and each fixed clash then gets
  // its own indented line below.
  lines.push_back("Teacher clashes: " + std::to_string(before.teacher_clashes) + " -> " +
                  std::to_string(after.teacher_clashes) +
                  (result.fixed_clashes > 0 ? " (entries their codes fix into one period)" : ""));
  for (const auto& words : result.fixed_clash_words) lines.push_back("  " + words);
  lines.push_back(
      "Sections that need a teacher (No Teacher): " + std::to_string(before.no_teacher_sections) +
      " -> " + std::to_string(after.no_teacher_sections));
  // The line appears only when some section was left needing a teacher, worded in the singular for
  // exactly one.
  if (result.sections_left_needing_teacher > 0) {
    const bool one = result.sections_left_needing_teacher == 1;
    lines.push_back("  " + std::to_string(result.sections_left_needing_teacher) +
                    (one ? " section whose teacher was due elsewhere at the same time kept its "
                           "period and students and needed a teacher (it may have found one "
                           "later)"
                         : " sections whose teacher was due elsewhere at the same time kept "
                           "their period and students and needed a teacher (some found one "
                           "later)"));
  }
  for (auto& line : staffing_summary(staffing)) lines.push_back(std::move(line));
  lines.push_back("Teacher satisfaction as the run scores it: " +
                  render_one_place(result.teacher_satisfaction_before) + "% -> " +
                  render_one_place(result.teacher_satisfaction_after) + "%");
  lines.push_back("Sections moved: " + std::to_string(result.sections_moved) +
                  ", given another teacher: " + std::to_string(result.teachers_changed) +
                  ", closed: " + std::to_string(result.sections_closed) +
                  ", opened: " + std::to_string(result.sections_opened));
  // Only one of these three endings is printed: a time stop wins over a kept run schedule, which
  // wins over a spent work budget.
  if (result.cut_short) {
    lines.push_back(
        "The search was stopped by its safety limit of time, so the run's schedule "
        "is kept, each clash's smaller section left needing a teacher");
  } else if (result.kept_run_schedule) {
    lines.push_back(
        "The improved schedule would have broken a rule, so the run's schedule is "
        "kept, each clash's smaller section left needing a teacher");
  } else if (result.budget_spent) {
    lines.push_back("The search ended on its work budget (" + std::to_string(result.work_budget) +
                    " timetables); more work might have met more requests");
  }
  return lines;
}

// Unlike the summary, each side's share here is taken of its own request count.
std::string improved_statistics_line(const ImprovementResult& result) {
  return "Improved schedule: requests met in taught seats " +
         share_of(result.before.met_taught, result.before.real_requests) + " -> " +
         share_of(result.after.met_taught, result.after.real_requests) + ", teacher clashes " +
         std::to_string(result.before.teacher_clashes) + " -> " +
         std::to_string(result.after.teacher_clashes);
}

void print_improvement_summary(std::ostream& console, const ImprovementResult& result,
                               const StaffingReport& staffing) {
  console << "\nImproving the schedule\n";
  for (const auto& line : improvement_summary(result, staffing)) console << line << '\n';
}

// Both texts are read from the run's chosen grid with its preps, the grid the run's own files come
// from.
ScheduleTexts plain_schedule_texts(const RunState& state) {
  return {student_schedule_text(state, state.chosen_grid_with_preps),
          master_schedule_text(state, state.chosen_grid_with_preps)};
}

namespace {

// The text is made only when the set calls the writer, and the target is captured by value so that
// the writer keeps its file name for write_file_synced while the data goes to the partial path.
FileSetMember member(const std::filesystem::path& target, std::function<std::string()> make) {
  return FileSetMember{target, [target, make](const std::filesystem::path& partial) {
                         write_file_synced(partial, make(), target.filename().string());
                       }};
}

}  // namespace

PreparedFileSet prepare_improved_schedules(const RunState& state, const ImprovementResult& result,
                                           const FolderLock& lock, const FileSetFault& fault,
                                           std::optional<ScheduleTexts> plain) {
  // A pair already made by the caller is used as given; otherwise it is built here from the run's
  // chosen grid.
  if (!plain) plain = plain_schedule_texts(state);
  const std::filesystem::path& folder = lock.folder();
  // The improved texts are made one at a time, as each is written.
  return PreparedFileSet(
      folder,
      {member(folder / kPlainStudentScheduleFile, [&plain] { return plain->students; }),
       member(folder / kPlainMasterScheduleFile, [&plain] { return plain->masters; }),
       member(folder / kStudentScheduleFile,
              [&] { return student_schedule_text(state, result.grid); }),
       member(folder / kMasterScheduleFile,
              [&] { return master_schedule_text(state, result.grid); })},
      {}, fault);
}

void write_improved_schedules(const RunState& state, const ImprovementResult& result,
                              const FolderLock& lock, const FileSetFault& fault,
                              std::optional<ScheduleTexts> plain) {
  // Nothing is replaced until this commit, which puts all four files in place as one set.
  prepare_improved_schedules(state, result, lock, fault, std::move(plain)).commit();
}

// The same two file names as the improved pair but made from the run's chosen grid, so committing
// this set brings back the run's own schedules.
PreparedFileSet prepare_run_schedules(const RunState& state, const FolderLock& lock) {
  const std::filesystem::path& folder = lock.folder();
  return PreparedFileSet(
      folder,
      {member(folder / kStudentScheduleFile,
              [&state] { return student_schedule_text(state, state.chosen_grid_with_preps); }),
       member(folder / kMasterScheduleFile,
              [&state] { return master_schedule_text(state, state.chosen_grid_with_preps); })});
}

// Only the grid is replaced; the rest of the run's records are kept.
RunState improved_run_state(const RunState& state, const ImprovementResult& result) {
  return run_state_with_schedule(state, result.grid);
}

}  // namespace tessivane
