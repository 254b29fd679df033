/*
 * Computes the schedule figures in one pass over the grid. It first marks which sections stand in
 * some cell. It then walks the placed sections that are not preps to total seats and capacities,
 * and gives each student a list of seats, with codes turned into small integers. A second loop
 * matches each student's real requests against those seats, using up one seat per request and
 * taking seats with a teacher first. Teacher clashes come from count_teacher_clashes over the same
 * grid.
 */
#include "engine/schedule_figures.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/code_lookups.h"
#include "engine/schedule_measures.h"
#include "model/codes.h"
#include "model/render.h"

namespace tessivane {

namespace {

// An empty whole reads as fully met, so no requests or no seats offered give 100 rather than a
// division by zero; 45 of 60 gives 75.
double percent_of(std::int64_t part, std::int64_t whole) {
  if (whole == 0) return 100.0;
  return 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

// A class's seats: the largest capacity among its rows; 0 when none has one.
std::int64_t capacity_of(const RunState& state, const ClassRowsByCode& rows_by_code,
                         const std::string& code) {
  // Kept as a double and rounded up at the end, so a capacity of 29.5 counts as 30 seats, and a
  // row without a number adds 0.
  double capacity = 0;
  for (std::size_t row : rows_by_code.rows_of(code))
    capacity = std::max(capacity, state.class_list[row].capacity.number().value_or(0));
  return static_cast<std::int64_t>(std::ceil(capacity));
}

// One seat a student holds: the code's number and whether a teacher teaches
// the section.
struct Seat {
  // Set to -1 once a request has used the seat; code numbers start at 0, so no request matches it
  // again.
  int code = 0;
  bool with_teacher = false;
};

}  // namespace

double ScheduleFigures::requests_met_percent() const {
  return percent_of(real_requests_met, real_requests);
}

double ScheduleFigures::requests_met_with_teacher_percent() const {
  return percent_of(real_requests_met_with_teacher, real_requests);
}

// Both counts cover only classes with a positive capacity, and the result passes 100 when sections
// hold more students than their capacity.
double ScheduleFigures::fill_percent() const { return percent_of(seats_taken, seats_offered); }

ScheduleFigures schedule_figures(const RunState& state, const ScheduleGrid& grid) {
  ScheduleFigures figures;
  // A section counts only when some cell holds it; the loop below walks sections, not cells, so a
  // section in two cells is seen once.
  std::vector<bool> placed(grid.sections.size(), false);
  grid.for_each_placement([&](int, int, std::size_t index) { placed[index] = true; });

  // Codes as small numbers, so a student's seats are compared as integers.
  std::unordered_map<std::string, int> number_of_code;
  auto code_number = [&](const std::string& code) {
    // try_emplace inserts only a new code, giving it the current map size, so numbers run 0, 1, 2
    // in first-seen order and a repeated code keeps its number.
    return number_of_code.try_emplace(code, static_cast<int>(number_of_code.size())).first->second;
  };
  const ClassRowsByCode rows_by_code(state.class_list);
  std::unordered_map<std::string, std::int64_t> capacity_by_code;
  const std::size_t student_count = state.student_list.size();
  std::vector<std::vector<Seat>> seats(student_count);
  for (std::size_t index = 0; index < grid.sections.size(); ++index) {
    if (!placed[index]) continue;
    const Section& section = grid.sections[index];
    const std::string code = code_text(section.code);
    if (is_prep_code(code)) continue;
    ++figures.sections;
    // Capacity is looked up once per code and cached, so every section of a class is measured
    // against the same class-wide capacity.
    auto [capacity, added] = capacity_by_code.try_emplace(code, 0);
    if (added) capacity->second = capacity_of(state, rows_by_code, code);
    // Classes without a capacity stay out of the fill figures, but their sections still count in
    // sections and still give students seats.
    if (capacity->second > 0) {
      const auto taken = static_cast<std::int64_t>(section.students.size());
      figures.seats_offered += capacity->second;
      figures.seats_taken += taken;
      figures.sections_over_capacity += taken > capacity->second;
    }
    const Seat seat{code_number(code), plain_form(section.teacher) != kNoTeacher};
    for (int student : section.students) {
      // Student indexes outside the student list are skipped rather than used to index seats.
      if (student >= 0 && static_cast<std::size_t>(student) < student_count)
        seats[static_cast<std::size_t>(student)].push_back(seat);
    }
  }

  figures.students = static_cast<std::int64_t>(student_count);
  for (std::size_t s = 0; s < student_count; ++s) {
    auto& held = seats[s];
    // A seat with a teacher serves a request first, so the count of requests
    // met with a teacher does not depend on the order of the seats.
    std::stable_partition(held.begin(), held.end(),
                          [](const Seat& seat) { return seat.with_teacher; });
    // Only the front entries the student asked for are matched; filler entries after them are
    // never looked at.
    const int real = real_request_count(state, s);
    bool complete = true;
    for (int position = 0; position < real; ++position) {
      ++figures.real_requests;
      const auto found =
          number_of_code.find(state.student_list[s][static_cast<std::size_t>(position)]);
      auto seat = held.end();
      if (found != number_of_code.end()) {
        seat = std::find_if(held.begin(), held.end(),
                            [&](const Seat& candidate) { return candidate.code == found->second; });
      }
      if (seat == held.end()) {
        complete = false;
        continue;
      }
      ++figures.real_requests_met;
      figures.real_requests_met_with_teacher += seat->with_teacher;
      // The seat is used up, so a code asked for twice needs two seats; requests 101 and 101 with
      // one seat of 101 give one met and one unmet, and the student is not complete.
      seat->code = -1;
    }
    figures.students_complete += complete;
  }
  figures.teacher_clashes = count_teacher_clashes(grid);
  return figures;
}

}  // namespace tessivane
