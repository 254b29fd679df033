#include "tools/improvement_check.h"

#include <algorithm>
#include <map>
#include <set>

#include "model/codes.h"
#include "model/render.h"
#include "model/settings.h"

namespace tessivane {

namespace {

constexpr std::size_t kMostLinesPerRule = 3;

struct Seat {
  std::string code;
  bool taught = false;
};

// Per student, the sections they sit in (a section in two cells once).
std::vector<std::vector<Seat>> seats_of(const RunState& state, const ScheduleGrid& grid) {
  std::vector<std::vector<Seat>> seats(state.student_list.size());
  std::vector<bool> placed(grid.sections.size(), false);
  grid.for_each_placement([&](int, int, std::size_t index) { placed[index] = true; });
  for (std::size_t index = 0; index < grid.sections.size(); ++index) {
    if (!placed[index]) continue;
    const Section& section = grid.sections[index];
    const bool taught = plain_form(section.teacher) != kNoTeacher;
    for (int student : section.students) {
      if (student >= 0 && static_cast<std::size_t>(student) < seats.size())
        seats[static_cast<std::size_t>(student)].push_back({code_text(section.code), taught});
    }
  }
  return seats;
}

// The student's requests they asked for (the first named ones) that the
// seats meet, as a sorted multiset.
std::vector<std::string> met_requests(const RunState& state, std::size_t student,
                                      const std::vector<Seat>& seats) {
  std::multiset<std::string> held;
  for (const Seat& seat : seats) held.insert(seat.code);
  const auto& list = state.student_list[student];
  std::size_t named = std::min(list.size(), static_cast<std::size_t>(settings::class_max));
  if (student < state.named_request_counts.size())
    named = std::min(named, state.named_request_counts[student]);
  std::vector<std::string> met;
  for (std::size_t position = 0; position < named; ++position) {
    const auto found = held.find(list[position]);
    if (found == held.end()) continue;
    held.erase(found);
    met.push_back(list[position]);
  }
  std::sort(met.begin(), met.end());
  return met;
}

std::size_t named_count(const RunState& state, std::size_t student) {
  std::size_t named =
      std::min(state.student_list[student].size(), static_cast<std::size_t>(settings::class_max));
  if (student < state.named_request_counts.size())
    named = std::min(named, state.named_request_counts[student]);
  return named;
}

std::map<std::string, int> sections_per_teacher(const ScheduleGrid& grid) {
  std::vector<bool> placed(grid.sections.size(), false);
  grid.for_each_placement([&](int, int, std::size_t index) { placed[index] = true; });
  std::map<std::string, int> load;
  for (std::size_t index = 0; index < grid.sections.size(); ++index) {
    const Section& section = grid.sections[index];
    const std::string teacher = plain_form(section.teacher);
    if (!placed[index] || is_prep_code(code_text(section.code))) continue;
    if (teacher == kNoTeacher || teacher == kAcademicTutorTeacher) continue;
    ++load[teacher];
  }
  return load;
}

std::int64_t clashes_of(const ScheduleGrid& grid) {
  std::int64_t clashes = 0;
  for (const auto& trimester : grid.cells) {
    for (const auto& cell : trimester) {
      std::map<std::string, int> entries;
      for (std::size_t index : cell) {
        const std::string teacher = plain_form(grid.sections[index].teacher);
        if (teacher == kNoTeacher || teacher == kAcademicTutorTeacher) continue;
        if (++entries[teacher] > 1) ++clashes;
      }
    }
  }
  return clashes;
}

class Checker {
 public:
  Checker(const RunState& state, const ScheduleGrid& plain, const ScheduleGrid& improved)
      : state_(state), plain_(plain), improved_(improved) {}

  ImprovementCheck run() {
    check_students();
    check_teachers();
    check_sections();
    check_cells();
    check.clashes_before = clashes_of(plain_);
    check.clashes_after = clashes_of(improved_);
    if (check.met_after < check.met_before) broken("fewer requests met than the run");
    if (check.complete_after < check.complete_before)
      broken("fewer students with every request met than the run");
    if (check.clashes_after > check.clashes_before) broken("more teacher clashes than the run");
    if (check.taught_seats_after < check.taught_seats_before)
      broken("fewer seats in sections with a teacher than the run");
    return check;
  }

 private:
  // Records a broken rule; `rule` groups lines, so a rule broken by
  // thousands of students does not bury the others.
  void broken(const std::string& line, const std::string& rule = "") {
    if (++lines_per_rule_[rule.empty() ? line : rule] > kMostLinesPerRule) return;
    check.violations.push_back(line);
  }

  void check_students() {
    const auto before = seats_of(state_, plain_);
    const auto after = seats_of(state_, improved_);
    std::set<std::string> listed;
    for (const auto& row : state_.teacher_list)
      for (const auto& code : row.codes) listed.insert(code);
    check.students = static_cast<std::int64_t>(before.size());
    for (std::size_t s = 0; s < before.size(); ++s) {
      const auto met_then = met_requests(state_, s, before[s]);
      const auto met_now = met_requests(state_, s, after[s]);
      const auto named = static_cast<std::int64_t>(named_count(state_, s));
      check.real_requests += named;
      check.met_before += static_cast<std::int64_t>(met_then.size());
      check.met_after += static_cast<std::int64_t>(met_now.size());
      check.complete_before += static_cast<std::int64_t>(met_then.size()) == named;
      check.complete_after += static_cast<std::int64_t>(met_now.size()) == named;
      if (!std::includes(met_now.begin(), met_now.end(), met_then.begin(), met_then.end())) {
        ++check.students_losing_a_course;
        broken("student " + std::to_string(s) + " lost a course they sat in", "lost");
      }
      for (const Seat& seat : before[s]) check.taught_seats_before += seat.taught;
      for (const Seat& seat : after[s]) check.taught_seats_after += seat.taught;
      for (const Seat& seat : after[s]) {
        if (seat.taught || !listed.contains(seat.code)) continue;
        const bool was_taught = std::any_of(before[s].begin(), before[s].end(), [&](const Seat& old) {
          return old.code == seat.code && old.taught;
        });
        const bool was_untaught =
            std::any_of(before[s].begin(), before[s].end(),
                        [&](const Seat& old) { return old.code == seat.code && !old.taught; });
        if (!was_taught || was_untaught) continue;
        ++check.students_moved_to_untaught;
        broken("student " + std::to_string(s) + " moved from a taught section of " + seat.code +
               " into one without a teacher", "untaught");
      }
    }
  }

  void check_teachers() {
    const auto before = sections_per_teacher(plain_);
    for (const auto& [teacher, count] : sections_per_teacher(improved_)) {
      check.most_sections_of_a_teacher = std::max(check.most_sections_of_a_teacher, count);
      const auto found = before.find(teacher);
      const int limit = std::max(settings::class_max, found == before.end() ? 0 : found->second);
      if (count <= limit) continue;
      ++check.teachers_over_limit;
      broken("teacher " + teacher + " has " + std::to_string(count) + " sections", "load");
    }
  }

  // Sections keep their course; a new section is a course from the class
  // list; teachers are ones who listed the course; seats are within
  // capacity; students asked for the course.
  void check_sections() {
    std::vector<std::vector<int>> plain_cells(plain_.sections.size());
    plain_.for_each_placement([&](int t, int p, std::size_t index) {
      plain_cells[index].push_back(ScheduleGrid::cell_number(t, p));
    });
    std::vector<std::vector<int>> cells(improved_.sections.size());
    improved_.for_each_placement([&](int t, int p, std::size_t index) {
      cells[index].push_back(ScheduleGrid::cell_number(t, p));
    });
    for (std::size_t x = 0; x < improved_.sections.size(); ++x) {
      const Section& now = improved_.sections[x];
      const std::string code = code_text(now.code);
      const bool existed = x < plain_.sections.size();
      if (cells[x].empty()) {
        if (!now.students.empty()) broken("section " + code + " is closed but has students", "closed");
        continue;
      }
      if (existed && code != code_text(plain_.sections[x].code))
        broken("section " + std::to_string(x) + " changed its course", "course");
      const bool moved = !existed || cells[x] != plain_cells[x];
      const bool fixed = is_off_roll_code(code) || code == std::to_string(kAcademicTutorCode) ||
                         (is_prep_code(code) && code_slice(code, 4, 5) != "6") ||
                         (existed && plain_cells[x].size() > 1);
      if (moved && fixed) broken("fixed entry " + code + " moved", "fixed");
      double capacity = -1;
      bool offered[ScheduleGrid::kTrimesters] = {false, false, false};
      for (const auto& row : state_.class_list) {
        if (code_text(row.code) != code) continue;
        capacity = std::max(capacity, row.capacity.number().value_or(0));
        for (int t = 0; t < ScheduleGrid::kTrimesters; ++t) offered[t] = offered[t] || row.offered_in(t);
      }
      if (moved) {
        for (int cell : cells[x]) {
          if (!offered[cell / ScheduleGrid::kPeriods])
            broken("section " + code + " stands in a trimester its class does not run in", "trimester");
        }
      }
      if (!now.students.empty() && static_cast<double>(now.students.size()) > capacity)
        broken("section " + code + " has more students than seats", "capacity");
      for (int student : now.students) {
        const auto& asked = state_.student_list[static_cast<std::size_t>(student)];
        if (std::find(asked.begin(), asked.end(), code) == asked.end())
          broken("student " + std::to_string(student) + " sits in " + code + " without asking", "asked");
      }
      const std::string teacher = plain_form(now.teacher);
      if (existed && same_slot(now.teacher, plain_.sections[x].teacher)) continue;
      if (is_prep_code(code)) broken("prep " + code + " changed teacher", "prep");
      bool listed = false;
      for (const auto& row : state_.teacher_list) {
        if (plain_form(row.name) == teacher)
          listed = std::find(row.codes.begin(), row.codes.end(), code) != row.codes.end();
      }
      if (!listed) broken(teacher + " teaches " + code + " without listing it", "listed");
    }
  }

  void check_cells() {
    std::vector<std::set<int>> seated(ScheduleGrid::kCells);
    improved_.for_each_placement([&](int t, int p, std::size_t index) {
      for (int student : improved_.sections[index].students) {
        if (!seated[static_cast<std::size_t>(ScheduleGrid::cell_number(t, p))].insert(student).second)
          broken("student " + std::to_string(student) + " sits twice in one period", "twice");
      }
    });
  }

  const RunState& state_;
  const ScheduleGrid& plain_;
  const ScheduleGrid& improved_;
  ImprovementCheck check;
  std::map<std::string, std::size_t> lines_per_rule_;
};

}  // namespace

ImprovementCheck check_improvement(const RunState& state, const ScheduleGrid& plain,
                                   const ScheduleGrid& improved) {
  return Checker(state, plain, improved).run();
}

}  // namespace tessivane
