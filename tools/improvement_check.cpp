/*
 * Compares an improved schedule grid with the plain one and gathers counts and broken-rule lines
 * into one ImprovementCheck. Checker builds the improved grid's map of entries per teacher and
 * cell once, in its constructor. run then calls the student, teacher, section, cell and clash
 * checks in that order, and each adds to the same result. Student checks match each student's
 * named requests against the sections they sit in on both grids. A seat counts as taught only when
 * its section is placed and its teacher has no second entry in any cell the section occupies.
 * broken caps how many lines each rule may add.
 */
#include "tools/improvement_check.h"

#include <algorithm>
#include <map>
#include <set>

#include "model/codes.h"
#include "model/render.h"
#include "model/settings.h"

namespace tessivane {

namespace {

// broken lists at most this many lines per rule key; later breaks of that rule are still counted
// in lines_per_rule_ but not listed.
constexpr std::size_t kMostLinesPerRule = 3;

// One student's place in a placed section: the section's code text, and whether taught_of marked
// that section taught.
struct Seat {
  std::string code;
  bool taught = false;
};

// A prep whose slice (4, 5) is "1" through "5" is bound to a period; the comparison is between
// strings, so "6" fails it. Off-roll codes count as fixed too.
bool code_fixes_period(const std::string& code) {
  if (is_prep_code(code)) {
    const std::string digit = code_slice(code, 4, 5);
    return digit >= "1" && digit <= "5";
  }
  return is_off_roll_code(code);
}

// Entries of the no-teacher and tutor placeholders are kept out of the per-teacher map, so they
// never add clashes or load.
bool teacherless(const std::string& teacher) {
  return teacher == kNoTeacher || teacher == kAcademicTutorTeacher;
}

// Per teacher and cell, the sections (prep entries too) standing there.
std::map<std::pair<std::string, int>, std::vector<std::size_t>> entries_of(
    const ScheduleGrid& grid) {
  // Keyed by the teacher's plain_form and the cell number of (trimester, period); a section placed
  // in two cells appears under both keys.
  std::map<std::pair<std::string, int>, std::vector<std::size_t>> entries;
  grid.for_each_placement([&](int t, int p, std::size_t index) {
    const std::string teacher = plain_form(grid.sections[index].teacher);
    if (teacherless(teacher)) return;
    entries[{teacher, ScheduleGrid::cell_number(t, p)}].push_back(index);
  });
  return entries;
}

// Per section: its seats are taught. Off-roll and tutor seats always are;
// others need a teacher with no second entry in any cell the section stands
// in.
std::vector<bool> taught_of(const ScheduleGrid& grid) {
  // A section with no placement stays untaught whatever its code.
  std::vector<bool> placed(grid.sections.size(), false);
  grid.for_each_placement([&](int, int, std::size_t index) { placed[index] = true; });
  std::vector<bool> taught(grid.sections.size(), false);
  for (std::size_t index = 0; index < grid.sections.size(); ++index) {
    const std::string code = code_text(grid.sections[index].code);
    const std::string teacher = plain_form(grid.sections[index].teacher);
    taught[index] =
        placed[index] && (is_off_roll_code(code) || code == std::to_string(kAcademicTutorCode) ||
                          teacher != kNoTeacher);
  }
  // One cell where a teacher holds two or more entries un-teaches every non-off-roll section
  // there, even if those sections' other cells are clear. Example: a teacher with two sections in
  // one cell leaves both untaught.
  for (const auto& [place, sections] : entries_of(grid)) {
    if (sections.size() < 2) continue;
    for (std::size_t index : sections) {
      const std::string code = code_text(grid.sections[index].code);
      if (!is_off_roll_code(code)) taught[index] = false;
    }
  }
  return taught;
}

// Per student, the sections they sit in (a section in two cells once).
std::vector<std::vector<Seat>> seats_of(const RunState& state, const ScheduleGrid& grid) {
  // Indexed by student number; section students outside this range are skipped below.
  std::vector<std::vector<Seat>> seats(state.student_list.size());
  std::vector<bool> placed(grid.sections.size(), false);
  grid.for_each_placement([&](int, int, std::size_t index) { placed[index] = true; });
  const std::vector<bool> taught = taught_of(grid);
  // Walks sections rather than placements, so a section standing in two cells gives each of its
  // students one seat, not two.
  for (std::size_t index = 0; index < grid.sections.size(); ++index) {
    if (!placed[index]) continue;
    const Section& section = grid.sections[index];
    for (int student : section.students) {
      if (student >= 0 && static_cast<std::size_t>(student) < seats.size())
        seats[static_cast<std::size_t>(student)].push_back(
            {code_text(section.code), taught[index]});
    }
  }
  return seats;
}

// The count of list entries treated as real requests: at most class_max, and no more than the
// student's named_request_counts entry when one exists. Later list entries are not requests.
std::size_t named_count(const RunState& state, std::size_t student) {
  std::size_t named =
      std::min(state.student_list[student].size(), static_cast<std::size_t>(settings::class_max));
  if (student < state.named_request_counts.size())
    named = std::min(named, state.named_request_counts[student]);
  return named;
}

struct Met {
  // The requests met, as a sorted multiset, and how many in taught seats.
  std::vector<std::string> courses;
  std::int64_t taught = 0;
};

// The student's requests they asked for (the first named ones) that the
// seats meet; a taught seat serves a request before an untaught one.
Met met_requests(const RunState& state, std::size_t student, const std::vector<Seat>& seats) {
  // Seats go into multisets so that a code the student holds twice can meet two requests for it.
  std::multiset<std::string> taught_seats;
  std::multiset<std::string> other_seats;
  for (const Seat& seat : seats) (seat.taught ? taught_seats : other_seats).insert(seat.code);
  const auto& list = state.student_list[student];
  Met met;
  // Only the first named_count entries are tried, in list order, and each matched seat is erased
  // so that it serves one request. Example: list [A, A, B] with one taught A seat and one untaught
  // A seat meets both A requests, one of them taught.
  for (std::size_t position = 0; position < named_count(state, student); ++position) {
    if (const auto found = taught_seats.find(list[position]); found != taught_seats.end()) {
      taught_seats.erase(found);
      met.courses.push_back(list[position]);
      ++met.taught;
    } else if (const auto other = other_seats.find(list[position]); other != other_seats.end()) {
      other_seats.erase(other);
      met.courses.push_back(list[position]);
    }
  }
  // Sorted so that check_students can use std::includes to test that the requests met before are a
  // sub-multiset of those met after.
  std::sort(met.courses.begin(), met.courses.end());
  return met;
}

// Each teacher-and-cell key with n entries adds n - 1, so three entries in one cell count as two
// clashes.
std::int64_t clashes_of(const ScheduleGrid& grid) {
  std::int64_t clashes = 0;
  for (const auto& [place, sections] : entries_of(grid))
    clashes += static_cast<std::int64_t>(sections.size()) - 1;
  return clashes;
}

// Holds references to the state and both grids, which must outlive it; every check writes into
// `check`, and run returns it after all five checks.
class Checker {
 public:
  Checker(const RunState& state, const ScheduleGrid& plain, const ScheduleGrid& improved)
      : state_(state), plain_(plain), improved_(improved), entries_(entries_of(improved)) {}

  ImprovementCheck run() {
    check_students();
    check_teachers();
    check_sections();
    check_cells();
    check_clashes();
    return check;
  }

 private:
  // Records a broken rule; `rule` groups lines, so a rule broken by
  // thousands of students does not bury the others.
  void broken(const std::string& line, const std::string& rule = "") {
    // The counter key is the rule when one is given, else the line itself; with a limit of 3, the
    // fourth and later lines under one key are dropped.
    if (++lines_per_rule_[rule.empty() ? line : rule] > kMostLinesPerRule) return;
    check.violations.push_back(line);
  }

  void check_students() {
    const auto before = seats_of(state_, plain_);
    const auto after = seats_of(state_, improved_);
    // before and after both have one entry per student in state_.student_list, so one index names
    // the same student in both.
    check.students = static_cast<std::int64_t>(before.size());
    for (std::size_t s = 0; s < before.size(); ++s) {
      const Met then = met_requests(state_, s, before[s]);
      const Met now = met_requests(state_, s, after[s]);
      const auto named = static_cast<std::int64_t>(named_count(state_, s));
      check.real_requests += named;
      check.met_before += static_cast<std::int64_t>(then.courses.size());
      check.met_after += static_cast<std::int64_t>(now.courses.size());
      check.taught_before += then.taught;
      check.taught_after += now.taught;
      // Complete means every named request is met in a taught seat; a student with zero named
      // requests counts as complete.
      check.complete_before += then.taught == named;
      check.complete_after += now.taught == named;
      // Fails when any request met before, counted with its repeats, is not met after, even if the
      // total number met grew.
      if (!std::includes(now.courses.begin(), now.courses.end(), then.courses.begin(),
                         then.courses.end())) {
        ++check.students_losing_a_course;
        broken("student " + std::to_string(s) + " lost a course they sat in", "lost");
      }
      if (now.taught < then.taught) {
        ++check.students_losing_a_taught_seat;
        broken("student " + std::to_string(s) + " has fewer requests met in taught seats",
               "taught");
      }
    }
  }

  // Whether the entry cannot leave the cell: its code fixes its period, or
  // it is a prep for any period of a trimester whose every period holds an
  // entry of the teacher that its code fixes.
  bool pinned(std::size_t section, const std::string& teacher, int cell) const {
    if (code_fixes_period(code_text(improved_.sections[section].code))) return true;
    if (!is_prep_code(code_text(improved_.sections[section].code))) return false;
    // Integer division rounds the cell down to the first cell of its trimester, so the loop visits
    // every period of that trimester.
    const int first = cell / ScheduleGrid::kPeriods * ScheduleGrid::kPeriods;
    // Every cell of the trimester must hold at least one period-fixing entry of this teacher; a
    // single empty or unfixed cell leaves the prep free to move.
    for (int other = first; other < first + ScheduleGrid::kPeriods; ++other) {
      const auto found = entries_.find({teacher, other});
      if (found == entries_.end()) return false;
      if (std::none_of(found->second.begin(), found->second.end(), [&](std::size_t x) {
            return code_fixes_period(code_text(improved_.sections[x].code));
          }))
        return false;
    }
    return true;
  }
  bool all_pinned(const std::pair<std::string, int>& place,
                  const std::vector<std::size_t>& sections) const {
    return std::all_of(sections.begin(), sections.end(),
                       [&](std::size_t x) { return pinned(x, place.first, place.second); });
  }

  // No teacher has two entries in one period, unless their codes fix both
  // there.
  void check_clashes() {
    check.clashes_before = clashes_of(plain_);
    check.clashes_after = clashes_of(improved_);
    for (const auto& [place, sections] : entries_) {
      if (sections.size() < 2) continue;
      // A clash made only of pinned entries is tallied in fixed_clashes_after and not reported as
      // a broken rule.
      const bool all_fixed = all_pinned(place, sections);
      if (all_fixed) {
        check.fixed_clashes_after += static_cast<std::int64_t>(sections.size()) - 1;
        continue;
      }
      broken(place.first + " has " + std::to_string(sections.size()) + " entries in " +
                 cell_label(place.second),
             "clash");
    }
  }

  // At most fifteen entries (sections and preps) per teacher, the extra
  // entries their codes fix into a period beside another not counted.
  void check_teachers() {
    std::map<std::string, int> entries;
    for (const auto& [place, sections] : entries_) {
      // A cell whose entries are all pinned adds one, however many entries it holds; any other
      // cell adds each of its entries. Example: two pinned entries in one cell count 1, while a
      // pinned and an unpinned entry count 2.
      entries[place.first] += all_pinned(place, sections) ? 1 : static_cast<int>(sections.size());
    }
    for (const auto& [teacher, count] : entries) {
      check.most_sections_of_a_teacher = std::max(check.most_sections_of_a_teacher, count);
      // The same class_max from settings that caps named requests is the teacher limit here.
      if (count <= settings::class_max) continue;
      ++check.teachers_over_limit;
      broken("teacher " + teacher + " has " + std::to_string(count) + " entries", "load");
    }
  }

  // Sections keep their course; a new section is a course from the class
  // list; teachers are ones who listed the course; seats are within
  // capacity; students asked for the course.
  void check_sections() {
    // An index below the plain grid's section count is treated as the same section in both grids;
    // higher indices are new sections.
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
      // A section placed nowhere is closed, and only its student list is checked.
      if (cells[x].empty()) {
        if (!now.students.empty())
          broken("section " + code + " is closed but has students", "closed");
        continue;
      }
      if (existed && code != code_text(plain_.sections[x].code))
        broken("section " + std::to_string(x) + " changed its course", "course");
      // New sections and sections whose cell list changed count as moved, and a moved entry must
      // not be a fixed one.
      const bool moved = !existed || cells[x] != plain_cells[x];
      // Fixed entries are period-fixing codes, the tutor code, preps whose slice (4, 5) is
      // anything but "6", and sections that stood in more than one cell before.
      const bool fixed = code_fixes_period(code) || code == std::to_string(kAcademicTutorCode) ||
                         (is_prep_code(code) && code_slice(code, 4, 5) != "6") ||
                         (existed && plain_cells[x].size() > 1);
      if (moved && fixed) broken("fixed entry " + code + " moved", "fixed");
      // Capacity is the largest among the class-list rows with this code, and a row without a
      // number adds 0. With no row, capacity stays -1, so any section with students fails, and no
      // trimester counts as offered.
      double capacity = -1;
      bool offered[ScheduleGrid::kTrimesters] = {false, false, false};
      for (const auto& row : state_.class_list) {
        if (code_text(row.code) != code) continue;
        capacity = std::max(capacity, row.capacity.number().value_or(0));
        for (int t = 0; t < ScheduleGrid::kTrimesters; ++t)
          offered[t] = offered[t] || row.offered_in(t);
      }
      // Only moved sections have their trimesters checked; cell / kPeriods gives each cell's
      // trimester.
      if (moved) {
        for (int cell : cells[x]) {
          if (!offered[cell / ScheduleGrid::kPeriods])
            broken("section " + code + " stands in a trimester its class does not run in",
                   "trimester");
        }
      }
      if (!now.students.empty() && static_cast<double>(now.students.size()) > capacity)
        broken("section " + code + " has more students than seats", "capacity");
      // The student must hold the code somewhere in their whole list, not only among the named
      // requests.
      for (int student : now.students) {
        const auto& asked = state_.student_list[static_cast<std::size_t>(student)];
        if (std::find(asked.begin(), asked.end(), code) == asked.end())
          broken("student " + std::to_string(student) + " sits in " + code + " without asking",
                 "asked");
      }
      const std::string teacher = plain_form(now.teacher);
      // An existing section whose teacher slot same_slot finds unchanged skips every teacher
      // check.
      if (existed && same_slot(now.teacher, plain_.sections[x].teacher)) continue;
      // Preps may not change teacher at all; a prep with a new named teacher is also checked
      // against the teacher list below.
      if (is_prep_code(code)) broken("prep " + code + " changed teacher", "prep");
      if (teacher == kNoTeacher) continue;  // a section left needing a teacher
      bool listed = false;
      // The last teacher_list row whose plain name matches decides, so an earlier row for the same
      // teacher that lists the code does not count.
      for (const auto& row : state_.teacher_list) {
        if (plain_form(row.name) == teacher)
          listed = std::find(row.codes.begin(), row.codes.end(), code) != row.codes.end();
      }
      if (!listed) broken(teacher + " teaches " + code + " without listing it", "listed");
    }
  }

  void check_cells() {
    // One set per cell. insert returning false means the student already sits in another entry
    // placed in that cell.
    std::vector<std::set<int>> seated(ScheduleGrid::kCells);
    improved_.for_each_placement([&](int t, int p, std::size_t index) {
      for (int student : improved_.sections[index].students) {
        if (!seated[static_cast<std::size_t>(ScheduleGrid::cell_number(t, p))]
                 .insert(student)
                 .second)
          broken("student " + std::to_string(student) + " sits twice in one period", "twice");
      }
    });
  }

  const RunState& state_;
  const ScheduleGrid& plain_;
  const ScheduleGrid& improved_;
  // The improved grid's entries per teacher and cell.
  const std::map<std::pair<std::string, int>, std::vector<std::size_t>> entries_;
  ImprovementCheck check;
  // Per rule key, how many times broken was called, whether or not the line was kept.
  std::map<std::string, std::size_t> lines_per_rule_;
};

}  // namespace

// Builds a Checker around the three references and runs each check once.
ImprovementCheck check_improvement(const RunState& state, const ScheduleGrid& plain,
                                   const ScheduleGrid& improved) {
  return Checker(state, plain, improved).run();
}

}  // namespace tessivane
