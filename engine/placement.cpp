/*
 * Places sections in the run's grid: master_schedule_gen handles the sections of
 * master_class_list, and master_schedule_leftover_gen handles the entries of skipped_classes. For
 * each class row matching an entry's code, a trimester is drawn from the trimesters offered so
 * far, a period is chosen, and the entry's section is appended to that cell. The first placement
 * adds the section to the grid's table, and later rows reuse that index. Every draw comes from
 * context.random, so the order of calls fixes the result for a given seed. An entry whose matching
 * rows all lack a trimester is reported once per class code.
 */
#include "engine/placement.h"

#include <algorithm>
#include <unordered_map>

#include "engine/code_lookups.h"
#include "model/codes.h"
#include "model/render.h"
#include "model/settings.h"

namespace tessivane {

namespace {

// Two texts compare directly; any other pair compares by plain_form.
bool same_teacher(const CellValue& a, const CellValue& b) {
  if (a.is_text() && b.is_text()) return a.as_text() == b.as_text();
  return plain_form(a) == plain_form(b);
}

int draw_period(StageContext& context) {
  return static_cast<int>(context.random.uniform_int(0, ScheduleGrid::kPeriods - 1));
}

// Where a teacher's request codes are found: at the position of the last
// teacher row holding the teacher's text among its slots; rows are looked up
// by value, so that is the first row equal to it.
class RequestCodeLookup {
 public:
  // Example: rows 0 and 2 have the same plain form and row 2 lists entry "X". emplace keeps 0 for
  // that value, so request_row_["X"] becomes 0. A later row listing the same entry text overwrites
  // the earlier mapping.
  explicit RequestCodeLookup(const RunState& state) : state_(state) {
    const auto& teachers = state.teacher_list;
    std::unordered_map<std::string, std::size_t> first_with_value;
    for (std::size_t t = 0; t < teachers.size(); ++t) {
      const std::size_t first =
          first_with_value.emplace(plain_form(teachers[t].to_value()), t).first->second;
      for (const auto& entry : teachers[t].entry_texts()) request_row_[entry] = first;
    }
  }

  // kNoTeacher gets the single code kNoRequest. An unknown teacher, or one whose row lies past
  // teacher_request_list, gets the empty list.
  const TeacherRequestCodes& codes_for(const CellValue& teacher) const {
    static const TeacherRequestCodes kNoTeacherCodes = {std::string(kNoRequest)};
    static const TeacherRequestCodes kNone;
    const std::string text = plain_form(teacher);
    if (text == kNoTeacher) return kNoTeacherCodes;
    const auto found = request_row_.find(text);
    if (found == request_row_.end() || found->second >= state_.teacher_request_list.size()) {
      return kNone;
    }
    return state_.teacher_request_list[found->second];
  }

 private:
  const RunState& state_;
  std::unordered_map<std::string, std::size_t> request_row_;
};

// Codes other than the three recognised ones print nothing. master_schedule_gen calls this before
// each period draw, so the lines can repeat up to five times per class row.
void print_requests(const TeacherRequestCodes& codes, const CellValue& teacher,
                    StageContext& context) {
  if (!settings::print_mode) return;
  const std::string name = plain_form(teacher);
  for (const auto& code : codes) {
    if (code == kWantsSamePeriodAllYear) {
      console_line(
          context.console,
          "This teacher wants to have their classes the same period all year round: " + name);
    } else if (code == kWantsClassDuringPrep) {
      console_line(context.console,
                   "THIS TEACHER wants to have their class during another teacher's prep: " + name);
    } else if (code == kWantsOtherTeachersClass) {
      console_line(context.console, "THIS TEACHER wants another teacher's class during : " + name);
    }
  }
}

// Every period of the trimester must be occupied, and only by this teacher. One empty cell, or one
// section of another teacher, makes it false.
bool trimester_holds_only(const ScheduleGrid& grid, TeachersByCell& teachers, int trimester,
                          const Section& entry) {
  for (int period = 0; period < ScheduleGrid::kPeriods; ++period) {
    const auto& cell = grid.cell(trimester, period);
    if (cell.empty()) return false;
    if (teachers.sections_of(grid, trimester, period, entry.teacher) != cell.size()) return false;
  }
  return true;
}

std::size_t other_teachers_in(const ScheduleGrid& grid, TeachersByCell& teachers, int trimester,
                              int period, const Section& entry) {
  return grid.cell(trimester, period).size() -
         teachers.sections_of(grid, trimester, period, entry.teacher);
}

// The period at which a held-back prep goes: period 1 when it is free,
// otherwise tries until the other teachers' sections seen so far outnumber
// the drawn cell. A trimester that holds nothing but the teacher's own
// sections would never stop the search, so there one draw decides.
int leftover_period(const ScheduleGrid& grid, TeachersByCell& teachers, int trimester,
                    const Section& entry, StageContext& context) {
  if (grid.cell(trimester, 0).empty()) return 0;
  if (trimester_holds_only(grid, teachers, trimester, entry)) return draw_period(context);
  std::size_t counter = 0;
  while (true) {
    const int period = draw_period(context);
    // The count carries over between draws. Example: a first draw finds 3 sections, 2 of them
    // other teachers', and 2 < 3, so it draws again. A second draw finds 2 sections, none of them
    // others', and 2 >= 2, so that period is returned. An empty drawn cell ends the loop at once,
    // since its size is 0.
    counter += other_teachers_in(grid, teachers, trimester, period, entry);
    if (counter >= grid.cell(trimester, period).size()) return period;
  }
}

}  // namespace

// offered is never cleared here, and callers pass one list for all rows of an entry. So a
// trimester flagged by two rows appears twice and is drawn twice as often. No draw is spent while
// the list is empty.
std::optional<int> draw_trimester(StageContext& context, const ClassRow& row,
                                  std::vector<int>& offered) {
  for (int trimester = 0; trimester < ScheduleGrid::kTrimesters; ++trimester) {
    if (row.offered_in(trimester)) offered.push_back(trimester);
  }
  if (offered.empty()) return std::nullopt;
  const auto last = static_cast<std::int64_t>(offered.size()) - 1;
  return offered[static_cast<std::size_t>(context.random.uniform_int(0, last))];
}

void report_no_trimester(RunState& state, StageContext& context, const CellValue& code,
                         const CellValue& course_name) {
  const std::string text = code_text(code);
  // insert's second is false when this code text was already reported.
  if (!state.classes_reported_unplaceable.insert(text).second) return;
  console_line(context.console, "\nClass " + text + " " + plain_form(course_name) +
                                    " runs in no trimester (no \"y\" under T1, T2 or T3), "
                                    "so it is not scheduled.");
}

void place_section(ScheduleGrid& grid, int trimester, int period, const Section& section,
                   std::optional<std::size_t>& placed) {
  // On an entry's first placement, append adds the section and its index is kept. Later rows add
  // only that index, so one section can sit in several cells.
  if (placed) {
    grid.append_existing(trimester, period, *placed);
  } else {
    placed = grid.append(trimester, period, section);
  }
}

bool check_teacher_avalibility(const ScheduleGrid& grid, int trimester, int period,
                               const Section& section) {
  const auto& cell = grid.cell(trimester, period);
  return std::any_of(cell.begin(), cell.end(), [&](std::size_t index) {
    return same_teacher(grid.sections[index].teacher, section.teacher);
  });
}

void master_schedule_gen(RunState& state, StageContext& context) {
  const RequestCodeLookup requests(state);
  const ClassRowsByCode rows_by_code(state.class_list);
  for (const auto& section : state.master_class_list) {
    const auto& rows = rows_by_code.rows_of(section.code);
    // An entry whose code matches no class row is skipped without a report.
    if (rows.empty()) continue;
    std::vector<int> offered;
    std::optional<std::size_t> placed;
    for (std::size_t row : rows) {
      const auto trimester = draw_trimester(context, state.class_list[row], offered);
      if (!trimester) continue;
      const auto& codes = requests.codes_for(section.teacher);
      int period = 0;
      // The loop stops at the first period where the teacher has no section. If all five draws
      // clash, the fifth period is used anyway.
      for (int attempt = 0; attempt < 5; ++attempt) {
        print_requests(codes, section.teacher, context);
        period = draw_period(context);
        if (!state.teachers_by_cell.teaches_in(state.master_schedule_list, *trimester, period,
                                               section.teacher))
          break;
      }
      place_section(state.master_schedule_list, *trimester, period, section, placed);
    }
    if (!placed) report_no_trimester(state, context, section.code, section.course_name);
  }
}

void master_schedule_leftover_gen(RunState& state, StageContext& context) {
  const ClassRowsByCode rows_by_code(state.class_list);
  for (const auto& entry : state.skipped_classes) {
    std::vector<int> offered;
    std::optional<std::size_t> placed;
    const auto& rows = rows_by_code.rows_of(entry.code);
    for (std::size_t row : rows) {
      const auto trimester = draw_trimester(context, state.class_list[row], offered);
      if (!trimester) continue;
      const int period = leftover_period(state.master_schedule_list, state.teachers_by_cell,
                                         *trimester, entry, context);
      place_section(state.master_schedule_list, *trimester, period, entry, placed);
    }
    // An entry with no matching row is skipped silently, as in master_schedule_gen.
    if (!placed && !rows.empty())
      report_no_trimester(state, context, entry.code, entry.course_name);
  }
}

}  // namespace tessivane
