#include "engine/conflict_placement.h"

#include <algorithm>
#include <optional>

#include "engine/code_lookups.h"
#include "engine/placement.h"
#include "model/codes.h"
#include "model/list_cleanser.h"
#include "model/render.h"
#include "model/settings.h"

namespace tessivane {

namespace {

constexpr int kMostTries = 151;

std::vector<Section> pool_sections_of(const std::vector<Section>& pool, const CellValue& code) {
  std::vector<Section> sections;
  const std::string text = code_text(code);
  for (const auto& section : pool) {
    if (code_text(section.code) == text) sections.push_back(section);
  }
  return sections;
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
    const bool free = !check_teacher_avalibility(grid, *trimester_a, period_a, a) &&
                      !check_teacher_avalibility(grid, *trimester_b, period_b, b);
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
void take_out_coupled(std::vector<Section>& pool, const std::vector<Section>& a_list,
                      const std::vector<Section>& b_list, std::size_t matched) {
  std::vector<bool> taken_out(pool.size(), false);
  for (std::size_t p = 0; p < pool.size(); ++p) {
    for (std::size_t k = 0; k < matched && !taken_out[p]; ++k) {
      taken_out[p] = pool[p] == a_list[k] || pool[p] == b_list[k];
    }
  }
  list_cleanser(pool, taken_out);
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
  for (const auto& pair : state.highest_conflict_list) {
    const auto a_list = pool_sections_of(state.master_class_list, pair.code_a);
    const auto b_list = pool_sections_of(state.master_class_list, pair.code_b);
    const std::size_t matched = std::min(a_list.size(), b_list.size());
    bool succeeded = false;
    for (std::size_t k = 0; k < matched; ++k) {
      if (!place_couple(state, context, rows_by_code, a_list[k], b_list[k]) || succeeded) continue;
      succeeded = true;
      take_out_coupled(state.master_class_list, a_list, b_list, matched);
    }
  }
}

}  // namespace tessivane
