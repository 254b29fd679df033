#include "engine/section_demand.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/code_lookups.h"
#include "model/codes.h"
#include "model/render.h"
#include "model/settings.h"

namespace tessivane {

namespace {

void append_prep_entries(RunState& state) {
  const ClassRowsByCode rows_by_code(state.class_list);
  for (const auto& teacher : state.teacher_list_modified) {
    // (class row, code slot): entries follow the class list, then slot order.
    std::vector<std::pair<std::size_t, std::size_t>> matches;
    const std::size_t candidates = std::min<std::size_t>(3, teacher.codes.size());
    for (std::size_t slot = 0; slot < candidates; ++slot) {
      for (std::size_t row : rows_by_code.rows_of(teacher.codes[slot])) {
        matches.emplace_back(row, slot);
      }
    }
    std::sort(matches.begin(), matches.end());
    for (const auto& [row, slot] : matches) {
      state.prep_list.push_back(Section{
          CellValue(teacher.codes[slot]), state.class_list[row].course_name, teacher.name, {}});
    }
  }
}

// For each teacher row, whether it lists the class: some slot of the row,
// name included, reads as the code. The load is checked as it changes.
std::vector<bool> teachers_listing(const std::vector<TeacherRow>& teachers,
                                   const std::vector<std::string>& names, const std::string& code) {
  std::vector<bool> listing(teachers.size());
  for (std::size_t t = 0; t < teachers.size(); ++t) {
    const auto& codes = teachers[t].codes;
    listing[t] = names[t] == code || std::find(codes.begin(), codes.end(), code) != codes.end();
  }
  return listing;
}

// A teacher whose load, written out, reads as the code counts as listing
// it: the load a code reads as, or -1 (no load) for any other code.
std::int64_t code_as_load(const std::string& code) {
  if (code.empty() || code.size() > 2 || (code.size() > 1 && code.front() == '0')) return -1;
  std::int64_t load = 0;
  for (char c : code) {
    if (c < '0' || c > '9') return -1;
    load = load * 10 + (c - '0');
  }
  return load;
}

std::string whole_number_text(double value) {
  return value < 1e18 ? std::to_string(static_cast<std::int64_t>(value)) : render_real(value);
}

}  // namespace

void count_students(RunState& state, std::ostream& console) {
  const auto counts = request_counts(state.student_list);
  for (auto& row : state.class_list) {
    const std::string code = code_text(row.code);
    const auto found = counts.find(code);
    row.requested = found == counts.end() ? 0 : found->second;
    const double capacity = *row.capacity.number();
    if (capacity == 0) continue;
    const bool full_capacity = needs_no_head_room(code) || capacity <= settings::class_extra_num;
    const double divisor = full_capacity ? capacity : capacity - settings::class_extra_num;
    const double sections = std::ceil(static_cast<double>(*row.requested) / divisor);
    // A capacity just above the head-room leaves almost no seats to divide
    // by; a whole number of seats never asks for more than one section per
    // request, and no class needs more.
    if (sections > static_cast<double>(*row.requested)) {
      console_line(console, "Class " + code + " " + plain_form(row.course_name) + " would need " +
                                whole_number_text(sections) + " sections for " +
                                std::to_string(*row.requested) + " " +
                                basic_plural_grammar("request", *row.requested) +
                                " with capacity " + plain_form(row.capacity) +
                                "; it gets one section per request");
      row.sections_needed = *row.requested;
      continue;
    }
    row.sections_needed = static_cast<std::int64_t>(sections);
  }
}

void sort_count_students(RunState& state, std::ostream& console) {
  count_students(state, console);
  std::stable_sort(
      state.class_list.begin(), state.class_list.end(),
      [](const ClassRow& a, const ClassRow& b) { return *a.requested < *b.requested; });
  std::reverse(state.class_list.begin(), state.class_list.end());
}

void master_class_list_generator(RunState& state, StageContext& context) {
  append_prep_entries(state);

  // Shuffling positions instead of rows draws exactly as shuffling the rows
  // would, and keeps each row's listing flags valid across shuffles.
  std::vector<TeacherRow>& teachers = state.teacher_list_modified;
  std::vector<std::size_t> order(teachers.size());
  std::vector<std::string> names;
  std::vector<std::int64_t> loads;
  for (std::size_t t = 0; t < order.size(); ++t) {
    order[t] = t;
    names.push_back(plain_form(teachers[t].name));
    loads.push_back(teachers[t].load);
  }

  for (const auto& row : state.class_list) {
    const std::string code = code_text(row.code);
    if (is_prep_code(code) || row.sections_needed.value_or(0) <= 0) continue;
    const auto listing = teachers_listing(teachers, names, code);
    const std::int64_t load_code = code_as_load(code);
    for (std::int64_t s = 0; s < *row.sections_needed; ++s) {
      Section section{row.code, row.course_name, CellValue(std::string(kNoTeacher)), {}};
      context.random.shuffle(order);
      const auto taker = std::find_if(order.begin(), order.end(), [&](std::size_t t) {
        const bool lists = listing[t] || loads[t] == load_code;
        return lists && loads[t] < settings::class_max;
      });
      if (taker != order.end()) {
        ++loads[*taker];
        section.teacher = teachers[*taker].name;
      } else {
        console_line(context.console, "\nThe requested class " + code + " " +
                                          plain_form(row.course_name) +
                                          " has no teachers that want to teach it.");
      }
      if (!is_tutor_code(code)) state.master_class_list.push_back(section);
    }
  }
  std::vector<TeacherRow> shuffled;
  shuffled.reserve(teachers.size());
  for (std::size_t t : order) {
    teachers[t].load = loads[t];
    shuffled.push_back(std::move(teachers[t]));
  }
  teachers = std::move(shuffled);
  uniform_shuffle(state.master_class_list, context.random);
}

}  // namespace tessivane
