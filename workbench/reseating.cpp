/*
 * Re-seats students after an edit: reseat_students builds a working schedule from the run and
 * grid, pins the locked sections, picks the affected students and lets the seating improve them
 * over a few rounds in one random order. Only sections whose set of students changed are written
 * back to the grid and reported, along with the students whose seats changed.
 */
#include "workbench/reseating.h"

#include <algorithm>
#include <unordered_set>

#include "engine/random_source.h"
#include "improvement/section_locks.h"
#include "improvement/student_seating.h"
#include "improvement/working_schedule.h"

namespace tessivane {

namespace {

// Keeps the re-seating's draws apart from the run's and the improvement's,
// which seed from the same number.
constexpr std::uint64_t kReseatSeedSalt = 0x7265736561742121ULL;
// Rounds over the affected students; a round frees seats the next can use.
constexpr int kRounds = 4;

// The affected students, each once, in ascending order: those named, and
// those missing a course of the codes they asked for.
std::vector<int> affected_students(const WorkingSchedule& schedule, StudentSeating& seating,
                                   const std::vector<int>& students,
                                   const std::vector<std::string>& codes) {
  // Course indexes whose code is among those asked for; an unknown code adds none.
  std::unordered_set<int> courses;
  for (std::size_t course = 0; course < schedule.course_codes.size(); ++course) {
    if (std::find(codes.begin(), codes.end(), schedule.course_codes[course]) != codes.end())
      courses.insert(static_cast<int>(course));
  }
  const int count = static_cast<int>(schedule.students.size());
  std::vector<bool> chosen(schedule.students.size(), false);
  for (int student : students) {
    // Named students outside the schedule's range are ignored.
    if (student >= 0 && student < count) chosen[static_cast<std::size_t>(student)] = true;
  }
  // With no matching course only the named students are affected; otherwise each other student is
  // checked for a missing course among them.
  if (!courses.empty()) {
    for (int student = 0; student < count; ++student) {
      if (chosen[static_cast<std::size_t>(student)]) continue;
      const std::vector<int> missing = seating.missing_courses(student);
      chosen[static_cast<std::size_t>(student)] = std::any_of(
          missing.begin(), missing.end(), [&](int course) { return courses.count(course) != 0; });
    }
  }
  std::vector<int> affected;
  for (int student = 0; student < count; ++student) {
    if (chosen[static_cast<std::size_t>(student)]) affected.push_back(student);
  }
  return affected;
}

// Compares as sets with repeats: both copies are sorted, so a change of order alone never counts.
bool same_students(std::vector<int> a, std::vector<int> b) {
  if (a.size() != b.size()) return false;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b;
}

}  // namespace

ReseatResult reseat_students(const RunState& run, ScheduleGrid& grid,
                             const std::vector<std::size_t>& locked,
                             const std::vector<int>& students,
                             const std::vector<std::string>& codes) {
  WorkingSchedule schedule(run, grid);
  pin_locked_sections(schedule, locked);
  StudentSeating seating(schedule);
  const std::vector<int> affected = affected_students(schedule, seating, students, codes);

  std::vector<std::array<int, ScheduleGrid::kCells>> seats_before;
  seats_before.reserve(schedule.students.size());
  // Seats are copied before any change so the moved students can be found afterwards.
  for (const auto& student : schedule.students) seats_before.push_back(student.seat);

  Xoshiro256Random random(run.run_seed ^ kReseatSeedSalt);
  // One order serves every round, drawn from the run's seed mixed with the salt.
  const std::vector<std::size_t> order = random.permutation(affected.size());
  for (int round = 0; round < kRounds; ++round) {
    bool gained = false;
    for (std::size_t position : order)
      gained = seating.improve_student(affected[position]) || gained;
    for (std::size_t position : order)
      gained = seating.move_a_blocker(affected[position], random) || gained;
    // A round with no gain ends the loop early; otherwise at most kRounds run.
    if (!gained) break;
  }

  ReseatResult result;
  for (const WorkingSection& section : schedule.sections) {
    // A section with no grid index has no place in the grid to be written.
    if (section.grid_index == kNewSection) continue;
    auto& students_now = grid.sections[section.grid_index].students;
    if (same_students(students_now, section.students)) continue;
    students_now = section.students;
    result.changed_sections.push_back(section.grid_index);
  }
  // Sorted so the changed sections come in table order.
  std::sort(result.changed_sections.begin(), result.changed_sections.end());
  for (std::size_t student = 0; student < schedule.students.size(); ++student) {
    if (schedule.students[student].seat != seats_before[student])
      result.students_moved.push_back(static_cast<int>(student));
  }
  return result;
}

}  // namespace tessivane
