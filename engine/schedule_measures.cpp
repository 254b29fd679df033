/*
 * Measures a finished grid for students and teachers. measure_schedule walks the sections once. It
 * notes, per code, whether any of its sections stands in the grid, counts untaught sections and
 * taught seats, and gathers each student's held codes. It then matches each student's real
 * requests against counts of held codes, one use per request. An unmet request whose code has no
 * placed section also counts as unmeetable. count_teacher_clashes counts, per cell, the extra
 * entries of each teacher that can clash.
 */
#include "engine/schedule_measures.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "model/codes.h"
#include "model/render.h"
#include "model/settings.h"

namespace tessivane {

double ScheduleMeasures::requests_met_percent() const {
  // No real requests counts as fully met.
  if (real_requests == 0) return 100.0;
  return 100.0 * static_cast<double>(real_requests_met) / static_cast<double>(real_requests);
}

int real_request_count(const RunState& state, std::size_t student) {
  // The list is capped at class_max entries: were class_max 8, a list of 10 gives 8 served, and a
  // named count of 6 lowers that to 6.
  const auto served = static_cast<int>(
      std::min(state.student_list[student].size(), static_cast<std::size_t>(settings::class_max)));
  // Students past the end of named_request_counts have no count, so every served entry is taken as
  // asked for.
  if (student >= state.named_request_counts.size()) return served;
  return std::min(served, static_cast<int>(state.named_request_counts[student]));
}

bool never_clashes(const std::string& teacher_text) {
  return teacher_text == kNoTeacher || teacher_text == kAcademicTutorTeacher;
}

std::int64_t count_teacher_clashes(const ScheduleGrid& grid) {
  // Plain forms are computed once per section, not once per cell entry that names it.
  std::vector<std::string> teachers(grid.sections.size());
  for (std::size_t index = 0; index < grid.sections.size(); ++index)
    teachers[index] = plain_form(grid.sections[index].teacher);
  std::int64_t clashes = 0;
  for (const auto& trimester : grid.cells) {
    for (const auto& cell : trimester) {
      // A fresh map for each cell, so counts never carry over from one cell to the next.
      std::map<std::string, int> entries;
      for (std::size_t index : cell) {
        if (never_clashes(teachers[index])) continue;
        // The second entry of a teacher in a cell adds one clash, the third another, and so on.
        if (++entries[teachers[index]] > 1) ++clashes;
      }
    }
  }
  return clashes;
}

ScheduleMeasures measure_schedule(const RunState& state, const ScheduleGrid& grid) {
  ScheduleMeasures measures;
  std::vector<bool> placed(grid.sections.size(), false);
  grid.for_each_placement([&](int, int, std::size_t index) { placed[index] = true; });

  std::unordered_map<std::string, bool> course_placed;
  const std::size_t student_count = state.student_list.size();
  std::vector<std::vector<std::string>> seats(student_count);
  for (std::size_t index = 0; index < grid.sections.size(); ++index) {
    const Section& section = grid.sections[index];
    const std::string code = code_text(section.code);
    // The || keeps a true already set, so a code counts as placed when any of its sections is,
    // wherever that section falls in the list.
    course_placed[code] = course_placed[code] || placed[index];
    if (!placed[index]) continue;
    if (plain_form(section.teacher) == kNoTeacher)
      ++measures.no_teacher_sections;
    else
      measures.taught_seats += static_cast<std::int64_t>(section.students.size());
    for (int student : section.students) {
      if (student >= 0 && static_cast<std::size_t>(student) < student_count)
        seats[static_cast<std::size_t>(student)].push_back(code);
    }
  }

  measures.students = static_cast<std::int64_t>(student_count);
  for (std::size_t s = 0; s < student_count; ++s) {
    std::unordered_map<std::string, int> held;
    // Counts rather than a set, so a code held twice can meet two requests.
    for (const auto& code : seats[s]) ++held[code];
    const int real = real_request_count(state, s);
    bool all_met = true;
    for (int position = 0; position < real; ++position) {
      const std::string& code = state.student_list[s][static_cast<std::size_t>(position)];
      ++measures.real_requests;
      auto found = held.find(code);
      if (found != held.end() && found->second > 0) {
        --found->second;
        ++measures.real_requests_met;
        continue;
      }
      all_met = false;
      const auto standing = course_placed.find(code);
      // A code no section offers, or whose sections all stayed out of the grid, makes the miss
      // unmeetable; a code with a placed section is only unmet.
      if (standing == course_placed.end() || !standing->second) ++measures.real_requests_unmeetable;
    }
    if (all_met) ++measures.students_fully_met;
  }
  measures.teacher_clashes = count_teacher_clashes(grid);
  return measures;
}

}  // namespace tessivane
