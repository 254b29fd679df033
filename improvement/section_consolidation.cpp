/*
 * Hands teachers' periods from courses with spare seats to courses that wait. consolidate gathers
 * taught single-cell sections, emptiest first, and skips any whose students do not fit in the free
 * seats beside it. For each remaining section, hand_on finds the teacher a needy section of
 * another listed course in the same cell, or else a waiting course to open there. Emptying,
 * closing and the new teaching all run in one schedule trial, which is undone when a step fails.
 * The waiting map is built once per pass and passed by reference, so open_at can trim it as
 * sections open.
 */
#include "improvement/section_consolidation.h"

#include <algorithm>

namespace tessivane {

// Uses strict greater-than, so among needy sections with equal counts the first one met wins. A
// section below fewest_to_run of its seat limit is never picked, and the teacher's current course
// is skipped.
int SectionConsolidation::needy_section_for(int teacher, int cell, int course_left) const {
  int best = kNoSection;
  std::size_t most = 0;
  for (int course : schedule_.courses_of_teacher[static_cast<std::size_t>(teacher)]) {
    if (course == course_left) continue;
    for (int section : schedule_.sections_of_course[static_cast<std::size_t>(course)]) {
      const WorkingSection& needy = schedule_.sections[static_cast<std::size_t>(section)];
      if (needy.cell != cell || needy.fixed || !schedule_.needs_teacher(section)) continue;
      const std::size_t seated = needy.students.size();
      if (static_cast<int>(seated) < fewest_to_run(needy.seat_limit) || seated <= most) continue;
      best = section;
      most = seated;
    }
  }
  return best;
}

int SectionConsolidation::waiting_course_for(int teacher, int cell, int course_left,
                                             const std::map<int, std::vector<int>>& waiting) const {
  int best = -1;
  std::size_t most = 0;
  for (int course : schedule_.courses_of_teacher[static_cast<std::size_t>(teacher)]) {
    if (course == course_left) continue;
    // Bit `cell` of the course's allowed-cells mask says whether the course may run in that cell.
    if ((schedule_.course_allowed_cells[static_cast<std::size_t>(course)] >> cell & 1U) == 0)
      continue;
    const auto found = waiting.find(course);
    if (found == waiting.end()) continue;
    const int seats = schedule_.course_seat_limit[static_cast<std::size_t>(course)];
    const std::size_t count = found->second.size();
    if (static_cast<int>(count) < fewest_to_run(seats) || count <= most) continue;
    best = course;
    most = count;
  }
  return best;
}

// Closes the section into its siblings and gives its teacher's period to a
// course that waits; everything is taken back when either step fails.
bool SectionConsolidation::hand_on(int section, std::map<int, std::vector<int>>& waiting) {
  const WorkingSection& own = schedule_.sections[static_cast<std::size_t>(section)];
  const int teacher = own.teacher;
  const int cell = own.cell;
  const int course = own.course;
  const int needy = needy_section_for(teacher, cell, course);
  // A waiting course is looked for only when no needy section exists, so taking over an existing
  // section comes before opening a new one.
  const int waited = needy == kNoSection ? waiting_course_for(teacher, cell, course, waiting) : -1;
  if (needy == kNoSection && waited == -1) return false;

  schedule_.begin_trial();
  // The students must leave before the section closes; when they cannot, nothing beyond the trial
  // has changed.
  if (!seating_.empty_section(section)) {
    schedule_.undo_trial();
    return false;
  }
  schedule_.close_section(section);
  if (needy != kNoSection) {
    schedule_.set_teacher(needy, teacher);
  } else if (!opening_.open_at(waited, cell, teacher, waiting[waited])) {
    schedule_.undo_trial();
    return false;
  }
  schedule_.keep_trial();
  return true;
}

int SectionConsolidation::consolidate(const std::function<bool()>& out_of_work) {
  std::vector<int> candidates;
  for (std::size_t x = 0; x < schedule_.sections.size(); ++x) {
    const WorkingSection& section = schedule_.sections[x];
    const int number = static_cast<int>(x);
    if (section.cell == kNoCell || section.teacher == kNoTeacherId || section.fixed ||
        section.prep || section.spans_cells() || !schedule_.taught(number) ||
        schedule_.course_teacherless[static_cast<std::size_t>(section.course)])
      continue;
    candidates.push_back(number);
  }
  schedule_.sort_by_students(candidates);
  std::map<int, std::vector<int>> waiting = opening_.waiting_students();
  int handed_on = 0;
  for (int section : candidates) {
    if (out_of_work()) break;
    const WorkingSection& own = schedule_.sections[static_cast<std::size_t>(section)];
    // An earlier hand-on in this pass can change the schedule, so the section is checked again
    // before it is tried.
    if (own.cell == kNoCell || !schedule_.taught(section)) continue;
    if (static_cast<int>(own.students.size()) > schedule_.free_seats_beside(section, true))
      continue;
    if (hand_on(section, waiting)) ++handed_on;
  }
  return handed_on;
}

}  // namespace tessivane
