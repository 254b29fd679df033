/*
 * Scores grids by the share of requests met. SlotCredits starts from a RequestIndex, and
 * slot_credits credits it once for every student slot in the grid, using each section's code as a
 * request number. student_happiness adds the filler entries and divides by each student's request
 * count. teacher_happiness credits each all-digit entry of a teacher's row that is excused or that
 * the teacher teaches somewhere in the grid. The checkers print their lists and return the means.
 */
#include "engine/scoring.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "engine/student_slots.h"
#include "model/codes.h"
#include "model/render.h"
#include "model/settings.h"

namespace tessivane {

namespace {

double percentage(std::int64_t credits, std::size_t entries) {
  // A student or teacher with no entries scores 0 here.
  if (entries == 0) return 0.0;
  return static_cast<double>(credits) / static_cast<double>(entries) * 100;
}

}  // namespace

double average_list_values(const std::vector<double>& values) {
  double sum = 0.0;
  for (double value : values) sum += value;
  // Callers pass one value per student or teacher, and require_people has made both lists
  // non-empty before any checker runs.
  return sum / static_cast<double>(values.size());
}

SlotCredits::SlotCredits(const RequestIndex& requests)
    : requests_(requests),
      filler_(requests.number_of(kFillerCode)),
      credits_(requests.student_count(), 0) {}

SlotCredits slot_credits(const ScheduleGrid& grid, const RequestIndex& requests) {
  SlotCredits credits(requests);
  // Each section's code becomes a request number once, so each slot only indexes this vector.
  const std::vector<int> section_codes = requests.section_numbers(grid);
  for_each_student_slot(grid, requests.student_count(),
                        [&](int, int, std::size_t index, int student) {
                          credits.credit(student, section_codes[index]);
                        });
  return credits;
}

std::vector<double> student_happiness(const SlotCredits& credits, const RequestIndex& requests) {
  const int filler = requests.number_of(kFillerCode);
  const std::size_t student_count = requests.student_count();
  std::vector<double> student_happiness_list;
  student_happiness_list.reserve(student_count);
  for (std::size_t s = 0; s < student_count; ++s) {
    const auto wanted = requests.requests_of(s);
    // Filler entries count as met whatever the grid holds: requests 101, 202, filler and 303 with
    // a seat in 101 only give 1 + 1 = 2 of 4, or 50 percent.
    const std::int64_t met = credits.of(s) + std::count(wanted.begin(), wanted.end(), filler);
    student_happiness_list.push_back(percentage(met, wanted.size()));
  }
  return student_happiness_list;
}

double schedule_checker_students(const SlotCredits& credits, const RequestIndex& requests,
                                 StageContext& context) {
  const std::vector<double> student_happiness_list = student_happiness(credits, requests);
  if (settings::print_mode) {
    console_line(context.console,
                 "List of student Happiness: " + plain_form_of_reals(student_happiness_list));
  }
  return average_list_values(student_happiness_list);
}

double schedule_checker_students(const ScheduleGrid& grid, const RunState& state,
                                 StageContext& context) {
  const RequestIndex requests(state.student_list);
  return schedule_checker_students(slot_credits(grid, requests), requests, context);
}

std::vector<double> teacher_happiness(const ScheduleGrid& grid, const RunState& state) {
  // Pairs of (teacher, code), so a teacher teaching a code in several cells is found once.
  std::set<std::pair<std::string, std::string>> taught;  // (teacher, code)
  grid.for_each_placement([&](int, int, std::size_t index) {
    const Section& section = grid.sections[index];
    taught.emplace(plain_form(section.teacher), code_text(section.code));
  });
  std::vector<double> teacher_happiness_list;
  for (const auto& teacher : state.teacher_list) {
    const std::string name = plain_form(teacher.name);
    std::int64_t credits = 0;
    for (const auto& entry : teacher.entry_texts()) {
      // Only all-digit entries can earn a credit.
      if (!is_all_digits(entry)) continue;
      // Each matching entry earns one, so a code listed twice in a row earns twice once taught.
      if (earns_teacher_credit_unscheduled(entry) || taught.contains({name, entry})) ++credits;
    }
    teacher_happiness_list.push_back(percentage(credits, teacher.codes.size()));
  }
  return teacher_happiness_list;
}

double schedule_checker_teachers(const ScheduleGrid& grid, const RunState& state,
                                 StageContext& context) {
  const std::vector<double> teacher_happiness_list = teacher_happiness(grid, state);
  if (settings::print_mode) {
    console_line(context.console,
                 "Teacher Sat List: " + plain_form_of_reals(teacher_happiness_list));
  }
  for (std::size_t t = 0; t < state.teacher_list.size(); ++t) {
    const std::string name = plain_form(state.teacher_list[t].name);
    const double happiness = teacher_happiness_list[t];
    // Every teacher not at exactly 100 gets a line; teachers at 100 print nothing.
    if (happiness > 100) {
      console_line(context.console,
                   name + " is too happy. (" + render_real(happiness) + "% happy)");
    } else if (happiness < 100) {
      console_line(context.console,
                   name + " is not 100% happy, they are " + render_real(happiness) + "% happy");
    }
  }
  return average_list_values(teacher_happiness_list);
}

}  // namespace tessivane
