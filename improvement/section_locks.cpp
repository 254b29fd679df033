/*
 * Matches lock lines to sections of a grid, moves locked sections into their cells, marks them in
 * the working schedule, and checks afterwards that each lock stands. LockMatcher keeps state
 * across the lines of one file: the sections already claimed and the teacher-and-cell pairs
 * already locked. This means a later line cannot take an earlier line's section or cell. Each
 * refusal throws an InputError beginning with lock_text, so the first bad line stops matching.
 */
#include "improvement/section_locks.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/course_catalog.h"
#include "figures/teacher_entries.h"
#include "improvement/working_schedule.h"
#include "model/codes.h"
#include "model/input_error.h"
#include "model/render.h"

namespace tessivane {

namespace {

// A section matches when its code text equals the lock's code and its teacher, in plain form,
// equals the lock's teacher.
bool same_section(const Section& section, const LockLine& lock) {
  return code_text(section.code) == lock.code && plain_form(section.teacher) == lock.teacher;
}

class LockMatcher {
 public:
  LockMatcher(const RunState& state, const ScheduleGrid& grid, const std::string& file_name)
      : grid_(grid),
        catalog_(state.class_list),
        file_name_(file_name),
        cells_of_(grid.cells_by_section()) {}

  MatchedLock match(const LockLine& lock) {
    MatchedLock matched{lock, pick_section(lock)};
    const int cell = matched.cell();
    const auto& cells = cells_of_[matched.section];
    const bool stands_there = std::find(cells.begin(), cells.end(), cell) != cells.end();
    // A section standing in another cell may still be moved there, unless it spans more than one
    // cell or its code fixes its period.
    if (!stands_there && (cells.size() > 1 || period_fixed_by_code(lock.code))) {
      refuse(lock, "cannot be kept: this section of " + lock.code + " stays in " +
                       cell_list(cells) + ", where its code or its class fixes it");
    }
    // For teachers where never_clashes holds, both the fixed-entry check and the one-lock-per-cell
    // check are skipped.
    if (!never_clashes(lock.teacher)) {
      refuse_beside_fixed_entry(lock, matched.section);
      // try_emplace keeps the first line that locked this teacher in this cell. For example, with
      // two lines locking one teacher in T1 P2, the second is refused and the message cites the
      // first line's number.
      const auto [earlier, added] = teacher_cells_.try_emplace({lock.teacher, cell}, lock.line);
      if (!added) {
        refuse(lock, "cannot be kept: " + lock.teacher + " is locked in " +
                         cell_label(lock.trimester, lock.period) + " by line " +
                         std::to_string(earlier->second) + " already");
      }
    }
    claimed_.insert(matched.section);
    return matched;
  }

 private:
  [[noreturn]] void refuse(const LockLine& lock, const std::string& what) const {
    throw InputError(lock_text(file_name_, lock) + " " + what);
  }

  // A teacher cannot teach a locked section in a period that an entry of
  // theirs holds by its code (a prep with a period digit, an off-roll
  // section): neither could leave it.
  void refuse_beside_fixed_entry(const LockLine& lock, std::size_t section) const {
    for (std::size_t index : grid_.cell(lock.trimester, lock.period)) {
      const Section& entry = grid_.sections[index];
      const std::string code = code_text(entry.code);
      if (index == section || plain_form(entry.teacher) != lock.teacher) continue;
      if (!period_fixed_by_code(code)) continue;
      refuse(lock, "cannot be kept: " + lock.teacher + " has " +
                       (is_prep_code(code) ? "the prep " : "the section ") + code + " there, " +
                       "which its code fixes in that period");
    }
  }

  std::string cell_list(const std::vector<int>& cells) const {
    std::vector<std::string> words;
    for (int cell : cells) words.push_back(cell_label(cell));
    return word_list(words, " and ");
  }

  // The unclaimed section of the lock's code and teacher standing in its
  // cell, else the first unclaimed one standing anywhere.
  std::size_t pick_section(const LockLine& lock) {
    check_trimester(lock);
    const int cell = ScheduleGrid::cell_number(lock.trimester, lock.period);
    std::vector<std::size_t> candidates;
    bool code_stands = false;
    for (std::size_t index = 0; index < grid_.sections.size(); ++index) {
      // Only sections standing in some cell count. code_stands separates a code with no standing
      // section from a teacher who teaches none of it, for the error's wording.
      if (cells_of_[index].empty()) continue;
      code_stands = code_stands || code_text(grid_.sections[index].code) == lock.code;
      if (same_section(grid_.sections[index], lock)) candidates.push_back(index);
    }
    if (candidates.empty()) {
      refuse(lock,
             code_stands
                 ? "names no section: " + lock.teacher + " teaches no section of " + lock.code
                 : "names no section: no section of " + lock.code + " stands in the schedule");
    }
    // Claimed sections are removed only after the empty check, so the error can say that every
    // candidate is locked rather than that none exists.
    std::erase_if(candidates, [&](std::size_t index) { return claimed_.count(index) > 0; });
    if (candidates.empty()) {
      refuse(lock, "names no section left: every section of " + lock.code + " that " +
                       lock.teacher + " teaches is locked by an earlier line");
    }
    const auto in_cell = std::find_if(candidates.begin(), candidates.end(), [&](std::size_t index) {
      const auto& cells = cells_of_[index];
      return std::find(cells.begin(), cells.end(), cell) != cells.end();
    });
    // Given unclaimed sections in T1 P3 and T1 P2, a lock for T1 P2 takes the second one; with
    // none in the lock's cell, it takes the first in table order.
    return in_cell != candidates.end() ? *in_cell : candidates.front();
  }

  void check_trimester(const LockLine& lock) const {
    // A code the catalog does not know as a class passes without a trimester check.
    if (!catalog_.has_class(lock.code) || catalog_.runs_in(lock.code, lock.trimester)) return;
    refuse(lock, "cannot be kept: the class does not run in " + trimester_label(lock.trimester));
  }

  const ScheduleGrid& grid_;
  CourseCatalog catalog_;
  const std::string& file_name_;
  std::vector<std::vector<int>> cells_of_;
  std::set<std::size_t> claimed_;
  std::map<std::pair<std::string, int>, int> teacher_cells_;
};

}  // namespace

std::string lock_text(const std::string& file_name, const LockLine& lock) {
  return file_name + ", line " + std::to_string(lock.line) + ": the lock of " + lock.code +
         " taught by " + lock.teacher + " in " + cell_label(lock.trimester, lock.period);
}

std::vector<MatchedLock> match_locks(const RunState& state, const ScheduleGrid& grid,
                                     const std::vector<LockLine>& locks,
                                     const std::string& file_name) {
  LockMatcher matcher(state, grid, file_name);
  std::vector<MatchedLock> matched;
  for (const auto& lock : locks) matched.push_back(matcher.match(lock));
  return matched;
}

std::int64_t place_locked_sections(ScheduleGrid& grid, const std::vector<MatchedLock>& locks) {
  std::int64_t students_out = 0;
  for (const auto& matched : locks) {
    auto& target = grid.cells[matched.lock.trimester][matched.lock.period];
    // A section already in its target cell is left alone, its students included.
    if (std::find(target.begin(), target.end(), matched.section) != target.end()) continue;
    // The section is erased from every cell, so it ends up standing in the target cell only.
    for (auto& trimester : grid.cells) {
      for (auto& cell : trimester) std::erase(cell, matched.section);
    }
    // Students already seated in the target cell are dropped from the locked section, which keeps
    // each student to one seat per cell; each one dropped adds one to the count.
    std::set<int> seated_there;
    for (std::size_t index : target) {
      for (int student : grid.sections[index].students) seated_there.insert(student);
    }
    auto& students = grid.sections[matched.section].students;
    students_out +=
        std::erase_if(students, [&](int student) { return seated_there.count(student) > 0; });
    target.push_back(matched.section);
  }
  return students_out;
}

void pin_locked_sections(WorkingSchedule& schedule, const std::vector<std::size_t>& grid_sections) {
  const std::set<std::size_t> locked(grid_sections.begin(), grid_sections.end());
  for (auto& section : schedule.sections) {
    if (locked.count(section.grid_index) == 0) continue;
    // The fixed flag also keeps the section out of the steps that skip fixed sections, such as the
    // candidates for consolidation.
    section.fixed = true;
    section.locked = true;
  }
}

LockCheck check_locks(const ScheduleGrid& grid, const std::vector<MatchedLock>& locks) {
  LockCheck check;
  // taken holds the section-and-cell pairs already matched. Two locks with the same code, teacher
  // and cell therefore need two distinct sections in that cell.
  std::set<LockedPlacement, bool (*)(const LockedPlacement&, const LockedPlacement&)> taken(
      [](const LockedPlacement& a, const LockedPlacement& b) {
        return std::pair(a.section, a.cell) < std::pair(b.section, b.cell);
      });
  for (const auto& matched : locks) {
    const auto& cell = grid.cell(matched.lock.trimester, matched.lock.period);
    const auto found = std::find_if(cell.begin(), cell.end(), [&](std::size_t index) {
      return same_section(grid.sections[index], matched.lock) &&
             taken.count({index, matched.cell()}) == 0;
    });
    if (found == cell.end()) {
      check.broken.push_back(matched.lock);
      continue;
    }
    taken.insert({*found, matched.cell()});
    check.placements.push_back({*found, matched.cell()});
  }
  return check;
}

}  // namespace tessivane
