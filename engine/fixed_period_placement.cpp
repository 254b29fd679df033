/*
 * Places teacher preps and off-roll sections at fixed periods. Each prep draws a trimester for
 * every class row of its code and goes to the period its code names, or to the skipped list when
 * the code marks a free-period prep. Each off-roll section takes the last trimester a row offers
 * and goes to the first, the last or every period, as a slice of its code says. Placed off-roll
 * entries are flagged and then removed from the master class list in one pass at the end. Codes
 * whose rows offer no trimester are reported.
 */
#include "engine/fixed_period_placement.h"

#include <optional>

#include "engine/code_lookups.h"
#include "engine/placement.h"
#include "model/codes.h"
#include "model/list_cleanser.h"

namespace tessivane {

namespace {

// The last trimester the class runs in; off-roll sections take no draw.
std::optional<int> last_offered_trimester(const ClassRow& row) {
  // Scans from the last trimester down, so the first hit is the latest one; a row offered in no
  // trimester gives nullopt.
  for (int trimester = ScheduleGrid::kTrimesters - 1; trimester >= 0; --trimester) {
    if (row.offered_in(trimester)) return trimester;
  }
  return std::nullopt;
}

void place_prep(RunState& state, StageContext& context, const ClassRowsByCode& rows_by_code,
                const Section& entry) {
  const std::string code = code_text(entry.code);
  if (!is_prep_code(code)) return;
  const std::optional<int> period = prep_period(code);
  std::vector<int> offered;
  std::optional<std::size_t> placed;
  bool drawn = false;
  const auto& rows = rows_by_code.rows_of(entry.code);
  for (std::size_t row : rows) {
    const auto trimester = draw_trimester(context, state.class_list[row], offered);
    if (!trimester) continue;
    drawn = true;
    if (period) {
      place_section(state.master_schedule_list, *trimester, *period, entry, placed);
    } else if (is_free_period_prep(code)) {
      state.skipped_classes.push_back(entry);
    }
  }
  // Reported only when the code has rows and none of them drew a trimester; a code with no rows
  // passes without a report.
  if (!drawn && !rows.empty()) report_no_trimester(state, context, entry.code, entry.course_name);
}

void mark_equal_sections(const std::vector<Section>& pool, const Section& section,
                         std::vector<bool>& taken_out) {
  for (std::size_t p = 0; p < pool.size(); ++p) {
    // Compares whole sections, so every equal copy in the pool is marked, not only the current
    // position.
    if (pool[p] == section) taken_out[p] = true;
  }
}

}  // namespace

void schedule_preps(RunState& state, StageContext& context) {
  const ClassRowsByCode rows_by_code(state.class_list);
  for (const auto& entry : state.prep_list) place_prep(state, context, rows_by_code, entry);
}

void schedule_off_roll(RunState& state, StageContext& context) {
  const ClassRowsByCode rows_by_code(state.class_list);
  std::vector<Section>& pool = state.master_class_list;
  // Entries are only flagged during the loop and removed by list_cleanser afterwards, so positions
  // stay valid while the pool is walked.
  std::vector<bool> taken_out(pool.size(), false);
  for (std::size_t position = 0; position < pool.size(); ++position) {
    if (taken_out[position]) continue;
    const Section section = pool[position];
    const std::string code = code_text(section.code);
    if (!is_off_roll_code(code)) continue;
    const std::string where = code_slice(code, 3, 4);
    std::optional<std::size_t> placed;
    bool offered = false;
    const auto& rows = rows_by_code.rows_of(section.code);
    for (std::size_t row : rows) {
      const auto trimester = last_offered_trimester(state.class_list[row]);
      if (!trimester) continue;
      offered = true;
      ScheduleGrid& grid = state.master_schedule_list;
      if (where == "4") {
        // Five independent sections, each with seats of its own.
        for (int period = 0; period < ScheduleGrid::kPeriods; ++period)
          grid.append(*trimester, period, section);
        // Flags the equal copies, so later positions holding the same section are skipped rather
        // than placed again.
        mark_equal_sections(pool, section, taken_out);
      } else if (where == "1") {
        place_section(grid, *trimester, 0, section, placed);
      } else if (where == "5") {
        place_section(grid, *trimester, ScheduleGrid::kPeriods - 1, section, placed);
      }
      // Set for each row that offers a trimester, so the entry leaves the pool at the final
      // cleanse.
      taken_out[position] = true;
    }
    if (!offered && !rows.empty())
      report_no_trimester(state, context, section.code, section.course_name);
  }
  list_cleanser(pool, taken_out);
}

}  // namespace tessivane
