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

std::vector<Value> as_values(const std::vector<double>& numbers) {
  return std::vector<Value>(numbers.begin(), numbers.end());
}

double percentage(std::int64_t credits, std::size_t entries) {
  if (entries == 0) return 0.0;
  return static_cast<double>(credits) / static_cast<double>(entries) * 100;
}

}  // namespace

double average_list_values(const std::vector<double>& values) {
  double sum = 0.0;
  for (double value : values) sum += value;
  return sum / static_cast<double>(values.size());
}

double schedule_checker_students(const ScheduleGrid& grid, const RunState& state,
                                 StageContext& context) {
  const std::size_t student_count = state.student_list.size();
  // Codes numbered once, so that the walk over the grid hashes no text.
  std::unordered_map<std::string, int> code_numbers;
  std::vector<int> section_codes(grid.sections.size());
  for (std::size_t index = 0; index < grid.sections.size(); ++index) {
    const auto number = static_cast<int>(code_numbers.size());
    section_codes[index] =
        code_numbers.emplace(code_text(grid.sections[index].code), number).first->second;
  }
  // For each student, the code of every section slot that names the
  // student, once per place the section stands in.
  std::vector<std::vector<int>> hits(student_count);
  for_each_student_slot(grid, student_count, [&](int, int, std::size_t index, int student) {
    hits[student].push_back(section_codes[index]);
  });

  std::vector<double> student_happiness_list;
  student_happiness_list.reserve(student_count);
  for (std::size_t s = 0; s < student_count; ++s) {
    std::int64_t credits = 0;
    for (const auto& request : state.student_list[s]) {
      if (request == kFillerCode) {
        ++credits;
        continue;
      }
      const auto found = code_numbers.find(request);
      if (found != code_numbers.end())
        credits += std::count(hits[s].begin(), hits[s].end(), found->second);
    }
    student_happiness_list.push_back(percentage(credits, state.student_list[s].size()));
  }
  if (settings::print_mode) {
    console_line(context.console, "List of student Happiness: " +
                                      plain_form(Value::list(as_values(student_happiness_list))));
  }
  return average_list_values(student_happiness_list);
}

double schedule_checker_teachers(const ScheduleGrid& grid, const RunState& state,
                                 StageContext& context) {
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
      if (!is_all_digits(entry)) continue;
      if (earns_teacher_credit_unscheduled(entry) || taught.contains({name, entry})) ++credits;
    }
    teacher_happiness_list.push_back(percentage(credits, teacher.codes.size()));
  }
  if (settings::print_mode) {
    console_line(context.console,
                 "Teacher Sat List: " + plain_form(Value::list(as_values(teacher_happiness_list))));
  }
  for (std::size_t t = 0; t < state.teacher_list.size(); ++t) {
    const std::string name = plain_form(state.teacher_list[t].name);
    const double happiness = teacher_happiness_list[t];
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
