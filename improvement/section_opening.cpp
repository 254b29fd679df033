/*
 * Opens new sections for students whose requested courses are untaught. waiting_students maps each
 * course to the students missing it. open_sections goes through the courses with the most waiting
 * first, opening sections one at a time until open_one fails or the work runs out. open_one ranks
 * the course's cells by how many waiting students could take them. open_at tries one cell and
 * teacher inside a schedule trial and keeps the section only when it reaches fewest_to_run of its
 * seats.
 */
#include "improvement/section_opening.h"

#include <algorithm>
#include <map>

namespace tessivane {

namespace {

constexpr int kCells = ScheduleGrid::kCells;
// Cells tried for one new section before the course is left for this pass.
constexpr int kCellsTried = 3;
// Students tried per seat of a new section: those who cannot take it are
// found quickly, and trying everyone would cost a timetable each.
constexpr std::size_t kStudentsTriedPerSeat = 2;

}  // namespace

// A student has the period free when their seat there is empty, or is an untaught section of this
// course, or is a single-cell section of a course they did not really request.
bool SectionOpening::has_period_for(int student, int course, int cell) const {
  const WorkingStudent& who = schedule_.students[static_cast<std::size_t>(student)];
  const int section = who.seat[static_cast<std::size_t>(cell)];
  if (section == kNoSection) return true;
  const WorkingSection& seat = schedule_.sections[static_cast<std::size_t>(section)];
  if (seat.spans_cells()) return false;
  if (seat.course == course) return !schedule_.taught(section);
  // Only the first real_count requests count as asked for here.
  const auto asked_end = who.requests.begin() + who.real_count;
  return std::find(who.requests.begin(), asked_end, seat.course) == asked_end;
}

int SectionOpening::free_teacher(int course, int cell) const {
  int chosen = kNoTeacherId;
  for (int teacher : schedule_.teachers_of_course[static_cast<std::size_t>(course)]) {
    if (!schedule_.has_room(teacher) || schedule_.entries_at(teacher, cell) > 0) continue;
    // Among free teachers with room, the one with the fewest entries wins; ties keep the first in
    // the course's list.
    if (chosen == kNoTeacherId || schedule_.entries_of(teacher) < schedule_.entries_of(chosen))
      chosen = teacher;
  }
  return chosen;
}

bool SectionOpening::open_one(int course, std::vector<int>& waiting) {
  const int seats = schedule_.course_seat_limit[static_cast<std::size_t>(course)];
  if (seats <= 0) return false;
  const auto least = static_cast<std::size_t>(fewest_to_run(seats));
  if (waiting.size() < least) return false;
  // Cells where a teacher who listed the course is free, found before the
  // students are counted: most courses waited for have none.
  std::uint16_t allowed = 0;
  const std::uint16_t runs = schedule_.course_allowed_cells[static_cast<std::size_t>(course)];
  for (int cell = 0; cell < kCells; ++cell) {
    if ((runs >> cell & 1U) != 0 && free_teacher(course, cell) != kNoTeacherId)
      allowed = static_cast<std::uint16_t>(allowed | 1U << cell);
  }
  if (allowed == 0) return false;

  std::array<std::size_t, kCells> takers{};
  for (int student : waiting) {
    for (int cell = 0; cell < kCells; ++cell) {
      if ((allowed >> cell & 1U) != 0 && has_period_for(student, course, cell))
        ++takers[static_cast<std::size_t>(cell)];
    }
  }
  std::array<int, kCells> cells{};
  for (int cell = 0; cell < kCells; ++cell) cells[static_cast<std::size_t>(cell)] = cell;
  std::stable_sort(cells.begin(), cells.end(), [&](int a, int b) {
    return takers[static_cast<std::size_t>(a)] > takers[static_cast<std::size_t>(b)];
  });

  int tried = 0;
  for (int cell : cells) {
    // Cells are sorted by takers, highest first, so the first cell under the minimum ends the
    // loop. At most kCellsTried cells that have a free teacher are tried.
    if (tried == kCellsTried || takers[static_cast<std::size_t>(cell)] < least) break;
    const int teacher = free_teacher(course, cell);
    if (teacher == kNoTeacherId) continue;
    ++tried;
    if (open_at(course, cell, teacher, waiting)) return true;
  }
  return false;
}

bool SectionOpening::open_at(int course, int cell, int teacher, std::vector<int>& waiting) {
  const int seats = schedule_.course_seat_limit[static_cast<std::size_t>(course)];
  if (seats <= 0) return false;
  const auto least = static_cast<std::size_t>(fewest_to_run(seats));
  std::vector<int> candidates = waiting;
  // Students free in this cell come first, in their original order, and the list is cut to twice
  // the seats. For example, a course with 30 seats tries at most 60 students.
  std::stable_partition(candidates.begin(), candidates.end(),
                        [&](int student) { return has_period_for(student, course, cell); });
  const std::size_t most_tried = kStudentsTriedPerSeat * static_cast<std::size_t>(seats);
  if (candidates.size() > most_tried) candidates.resize(most_tried);

  schedule_.begin_trial();
  const int opened = schedule_.open_section(course, cell, teacher);
  for (int student : candidates) {
    if (!schedule_.sections[static_cast<std::size_t>(opened)].has_free_seat()) break;
    seating_.improve_student(student);
  }
  if (schedule_.sections[static_cast<std::size_t>(opened)].students.size() < least) {
    schedule_.undo_trial();
    return false;
  }
  schedule_.keep_trial();
  // Students who now have this course taught leave the waiting list, so the next attempt for the
  // course sees only those still missing it.
  std::erase_if(waiting, [&](int student) {
    const std::vector<int> untaught = seating_.untaught_courses(student);
    return std::find(untaught.begin(), untaught.end(), course) == untaught.end();
  });
  return true;
}

std::map<int, std::vector<int>> SectionOpening::waiting_students() const {
  std::map<int, std::vector<int>> waiting;
  for (std::size_t s = 0; s < schedule_.students.size(); ++s) {
    std::vector<int> missing = seating_.untaught_courses(static_cast<int>(s));
    std::sort(missing.begin(), missing.end());
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    for (int course : missing) {
      // Courses that no teacher listed, and fixed courses, never get a waiting list.
      if (schedule_.teachers_of_course[static_cast<std::size_t>(course)].empty()) continue;
      if (schedule_.course_fixed[static_cast<std::size_t>(course)]) continue;
      waiting[course].push_back(static_cast<int>(s));
    }
  }
  return waiting;
}

int SectionOpening::open_sections(const std::function<bool()>& out_of_work) {
  std::map<int, std::vector<int>> waiting = waiting_students();
  std::vector<int> courses;
  for (const auto& [course, students] : waiting) courses.push_back(course);
  // stable_sort keeps ascending course order among courses with equal waiting counts.
  std::stable_sort(courses.begin(), courses.end(),
                   [&](int a, int b) { return waiting[a].size() > waiting[b].size(); });

  int opened = 0;
  for (int course : courses) {
    while (!out_of_work() && open_one(course, waiting[course])) ++opened;
  }
  return opened;
}

}  // namespace tessivane
