#include "engine/conflict_placement.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/code_lookups.h"
#include "engine/placement.h"
#include "model/codes.h"
#include "model/list_cleanser.h"
#include "model/render.h"
#include "model/settings.h"

namespace tessivane {

namespace {

constexpr int kMostTries = 151;

// The pool with, for each section, a number standing for its value and one
// for its code text. Sections of one class with one teacher compare equal
// and leave the pool together, so the pool is searched by these numbers
// instead of comparing sections slot by slot.
struct NumberedPool {
  std::vector<int> values;
  std::vector<int> codes;
  std::unordered_map<std::string, int> code_numbers;

  explicit NumberedPool(const std::vector<Section>& pool) {
    std::unordered_map<std::string, int> value_numbers;
    for (const auto& section : pool) {
      values.push_back(number(value_numbers, value_key(section)));
      codes.push_back(number(code_numbers, code_text(section.code)));
    }
  }

  int code_number(const CellValue& code) const {
    const auto found = code_numbers.find(code_text(code));
    return found == code_numbers.end() ? -1 : found->second;
  }

  static int number(std::unordered_map<std::string, int>& numbers, std::string key) {
    return numbers.emplace(std::move(key), static_cast<int>(numbers.size())).first->second;
  }

  // Equal keys for sections that compare equal: slots as they compare (a
  // text by its characters, numbers and truth values by their value, every
  // missing cell alike), then the students.
  static std::string value_key(const Section& section) {
    std::string key;
    for (const CellValue* slot : {&section.code, &section.course_name, &section.teacher}) {
      if (slot->is_text()) {
        key += 'T' + std::to_string(slot->as_text().size()) + ':' + slot->as_text();
      } else if (slot->is_missing()) {
        key += 'M';
      } else {
        const double number =
            slot->is_boolean() ? (slot->as_boolean() ? 1.0 : 0.0) : *slot->number();
        key += 'N' + (number == 0 ? std::string("0") : render_real(number)) + ';';
      }
    }
    for (int student : section.students) key += std::to_string(student) + ',';
    return key;
  }
};

// The positions of the pool's sections of a code, in pool order.
std::vector<std::size_t> pool_sections_of(const NumberedPool& numbered, const CellValue& code) {
  std::vector<std::size_t> positions;
  const int number = numbered.code_number(code);
  if (number < 0) return positions;
  for (std::size_t p = 0; p < numbered.codes.size(); ++p) {
    if (numbered.codes[p] == number) positions.push_back(p);
  }
  return positions;
}

// The trimester of one side of a try: a draw for every matching class row,
// the last one counting.
std::optional<int> side_trimester(const RunState& state, StageContext& context,
                                  const std::vector<std::size_t>& rows) {
  std::vector<int> offered;
  std::optional<int> trimester;
  for (std::size_t row : rows) {
    if (const auto drawn = draw_trimester(context, state.class_list[row], offered))
      trimester = drawn;
  }
  return trimester;
}

void print_failed_try(int tries, const Section& a, const Section& b, StageContext& context) {
  if (!settings::print_mode) return;
  if (tries >= 51 && tries <= 74) {
    console_line(context.console, "\nFunkadelic Starship spotted at 9 o'clock!");
  } else if (tries >= 101 && tries <= 149) {
    console_line(context.console, "Unsuccessful Attempt Number:", tries);
  } else if (tries == kMostTries) {
    console_line(context.console, "These classes do not fit the conflict matrix:\nClass 1: " +
                                      plain_form(a.to_value()) +
                                      " Class 2: " + plain_form(b.to_value()));
  }
}

// Up to 151 tries to put the couple in two different periods where both
// teachers are free; true when it was placed.
bool place_couple(RunState& state, StageContext& context, const ClassRowsByCode& rows_by_code,
                  const Section& a, const Section& b) {
  ScheduleGrid& grid = state.master_schedule_list;
  for (int tries = 1;; ++tries) {
    const auto trimester_a = side_trimester(state, context, rows_by_code.rows_of(a.code));
    const auto trimester_b = side_trimester(state, context, rows_by_code.rows_of(b.code));
    if (!trimester_a || !trimester_b) {
      // A class that runs in no trimester cannot be placed at all.
      if (!trimester_a) report_no_trimester(state, context, a.code, a.course_name);
      if (!trimester_b) report_no_trimester(state, context, b.code, b.course_name);
      return false;
    }
    const int period_a = static_cast<int>(context.random.uniform_int(0, 4));
    std::vector<int> others;
    for (int period = 0; period < ScheduleGrid::kPeriods; ++period) {
      if (period != period_a) others.push_back(period);
    }
    const int period_b = others[static_cast<std::size_t>(context.random.uniform_int(0, 3))];
    TeachersByCell& teachers = state.teachers_by_cell;
    const bool free = !teachers.teaches_in(grid, *trimester_a, period_a, a.teacher) &&
                      !teachers.teaches_in(grid, *trimester_b, period_b, b.teacher);
    if (free) {
      grid.append(*trimester_a, period_a, a);
      grid.append(*trimester_b, period_b, b);
      return true;
    }
    print_failed_try(tries, a, b, context);
    if (tries == kMostTries) return false;
  }
}

// At a pair's first success the pool loses every section equal to one of
// the coupled sections of either list, placed or given up.
void take_out_coupled(std::vector<Section>& pool, NumberedPool& numbered,
                      const std::vector<int>& a_values, const std::vector<int>& b_values,
                      std::size_t matched) {
  std::unordered_set<int> coupled;
  for (std::size_t k = 0; k < matched; ++k) {
    coupled.insert(a_values[k]);
    coupled.insert(b_values[k]);
  }
  std::vector<bool> taken_out(pool.size(), false);
  for (std::size_t p = 0; p < pool.size(); ++p) taken_out[p] = coupled.contains(numbered.values[p]);
  list_cleanser(pool, taken_out);
  list_cleanser(numbered.values, taken_out);
  list_cleanser(numbered.codes, taken_out);
}

}  // namespace

void sort_conflicts(std::vector<ConflictPair>& pairs) {
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const ConflictPair& x, const ConflictPair& y) { return x.rate < y.rate; });
  std::reverse(pairs.begin(), pairs.end());
}

void master_class_conflict_sorter(RunState& state, StageContext& context) {
  sort_conflicts(state.highest_conflict_list);
  const ClassRowsByCode rows_by_code(state.class_list);
  std::vector<Section>& pool = state.master_class_list;
  NumberedPool numbered(pool);
  for (const auto& pair : state.highest_conflict_list) {
    const auto a_positions = pool_sections_of(numbered, pair.code_a);
    const auto b_positions = pool_sections_of(numbered, pair.code_b);
    const std::size_t matched = std::min(a_positions.size(), b_positions.size());
    std::vector<Section> a_list, b_list;
    std::vector<int> a_values, b_values;
    for (std::size_t k = 0; k < matched; ++k) {
      a_list.push_back(pool[a_positions[k]]);
      b_list.push_back(pool[b_positions[k]]);
      a_values.push_back(numbered.values[a_positions[k]]);
      b_values.push_back(numbered.values[b_positions[k]]);
    }
    bool succeeded = false;
    for (std::size_t k = 0; k < matched; ++k) {
      if (!place_couple(state, context, rows_by_code, a_list[k], b_list[k]) || succeeded) continue;
      succeeded = true;
      take_out_coupled(pool, numbered, a_values, b_values, matched);
    }
  }
}

}  // namespace tessivane
