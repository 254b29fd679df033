/*
 * Builds the workbench's problem list afresh from its content. One pass finds teacher clashes and
 * teachers over the entry limit from a TeacherEntries view of the grid. One turns losses the grid
 * has not made good into lost-course problems, keyed by the section's stable id and code. One
 * walks the standing sections for any holding more students than their seats. find_problems orders
 * the whole list with a stable sort, and added_problems compares two lists so an edit can report
 * what it introduced. still_lost and sections_held give the workbench the per-student counts its
 * losses are recorded and pruned by.
 */
#include "workbench/schedule_problems.h"

#include <algorithm>
#include <map>
#include <span>
#include <tuple>
#include <unordered_map>

#include "figures/teacher_entries.h"
#include "model/codes.h"
#include "model/render.h"
#include "reports/schedule_index.h"
#include "workbench/section_text.h"

namespace tessivane {

namespace {

using Kind = ScheduleProblem::Kind;

// True when any of the sections carries a prep code; a clash involving a prep is worded as
// "entries" rather than "sections".
bool has_prep(const ScheduleGrid& grid, std::span<const std::size_t> sections) {
  return std::any_of(sections.begin(), sections.end(), [&](SectionIndex index) {
    return is_prep_code(code_text(grid.sections[index].code));
  });
}

// One kClash problem for each teacher row and cell holding two or more of that teacher's entries,
// naming all of them, so three entries in one cell give one problem and not two.
void add_clashes(const ScheduleGrid& grid, const TeacherEntries& entries,
                 std::vector<ScheduleProblem>& problems) {
  for (int row = 0; row < entries.rows(); ++row) {
    for (int cell = 0; cell < ScheduleGrid::kCells; ++cell) {
      const auto sections = entries.at(row, cell);
      if (sections.size() < 2) continue;
      ScheduleProblem problem;
      problem.kind = Kind::kClash;
      problem.sections.assign(sections.begin(), sections.end());
      problem.cell = cell;
      problem.teacher = entries.teacher(row);
      problem.text = problem.teacher + " has " + number_text(static_cast<double>(sections.size())) +
                     (has_prep(grid, sections) ? " entries in " : " sections in ") +
                     cell_label(cell);
      problems.push_back(std::move(problem));
    }
  }
}

// The count in the text is every placement of the teacher, while the problem's sections are the
// placements with adjacent repeats removed.
void add_teachers_over_limit(const TeacherEntries& entries,
                             std::vector<ScheduleProblem>& problems) {
  for (int row = 0; row < entries.rows(); ++row) {
    const auto placements = entries.of_teacher(row);
    if (!over_entry_limit(static_cast<std::int64_t>(placements.size()))) continue;
    ScheduleProblem problem;
    problem.kind = Kind::kTeacherOverLimit;
    problem.sections.assign(placements.begin(), placements.end());
    // std::unique drops only consecutive duplicates, so a section repeated in adjacent placements
    // is marked once on the board.
    problem.sections.erase(std::unique(problem.sections.begin(), problem.sections.end()),
                           problem.sections.end());
    problem.teacher = entries.teacher(row);
    problem.text = problem.teacher + " has " + number_text(static_cast<double>(placements.size())) +
                   " entries, more than " + number_text(kMostEntriesPerTeacher);
    problems.push_back(std::move(problem));
  }
}

// One problem per section the students left and code they lost, in the
// order the losses came.
void add_lost_courses(const WorkbenchContent& content, std::vector<ScheduleProblem>& problems) {
  // Maps the stable id of the section left and the lost code to the index of its problem in
  // `problems`. Many students leaving one section thus share one problem.
  std::map<std::pair<std::uint64_t, std::string>, std::size_t> problem_of;
  std::vector<LostCourse> sources;
  for (const LostCourse& loss : still_lost(content.grid, content.lost)) {
    // added is true only for the first loss of a (section id, code) pair. That loss's cell,
    // teacher and label are the ones the problem shows.
    const auto [found, added] = problem_of.try_emplace({loss.from, loss.code}, problems.size());
    if (added) {
      ScheduleProblem problem;
      problem.kind = Kind::kStudentsLoseCourse;
      // Losses hold the section's stable id, not its index. The current index is the id's position
      // in content.ids. A closed section has no id there, so its problem marks no section.
      const auto standing = std::find(content.ids.begin(), content.ids.end(), loss.from);
      if (standing != content.ids.end())
        problem.sections.push_back(static_cast<SectionIndex>(standing - content.ids.begin()));
      problem.cell = loss.cell;
      problem.teacher = loss.teacher;
      problem.code = loss.code;
      problems.push_back(std::move(problem));
      sources.push_back(loss);
    }
    // A student who lost the same code from the same section twice is listed once.
    auto& students = problems[found->second].students;
    if (std::find(students.begin(), students.end(), loss.student) == students.end())
      students.push_back(loss.student);
  }
  // This function's problems are the last sources.size() entries of `problems`. sources[s] is the
  // first loss of the s-th of them, so p and s advance together.
  for (std::size_t p = problems.size() - sources.size(), s = 0; p < problems.size(); ++p, ++s) {
    ScheduleProblem& problem = problems[p];
    // Sorted so that std::includes in added_problems can compare student lists. For 3 students the
    // text reads "3 students lose …", and for 1 it reads "1 student loses …".
    std::sort(problem.students.begin(), problem.students.end());
    const auto count = static_cast<std::int64_t>(problem.students.size());
    problem.text = number_text(static_cast<double>(count)) + " " +
                   basic_plural_grammar("student", count) + (count == 1 ? " loses " : " lose ") +
                   sources[s].label + " (" + sources[s].teacher + ") in " +
                   cell_label(sources[s].cell);
  }
}

void add_over_capacity(const SchoolFacts& facts, const ScheduleGrid& grid,
                       std::vector<ScheduleProblem>& problems) {
  grid.for_each_standing_section([&](int trimester, int period, std::size_t index) {
    const Section& section = grid.sections[index];
    const std::string code = code_text(section.code);
    const std::int64_t seats = facts.courses().seats(code);
    const auto held = static_cast<std::int64_t>(section.students.size());
    // A class with zero seats is not checked, and neither is a prep. A section is over capacity
    // only when it holds strictly more students than its seats.
    if (seats == 0 || held <= seats || is_prep_code(code)) return;
    ScheduleProblem problem;
    problem.kind = Kind::kOverCapacity;
    problem.sections = {index};
    problem.cell = ScheduleGrid::cell_number(trimester, period);
    problem.teacher = plain_form(section.teacher);
    problem.code = code;
    problem.text = section_text(section) + " in " + cell_label(problem.cell) + " holds " +
                   number_text(static_cast<double>(held)) + " students for " +
                   number_text(static_cast<double>(seats)) + " " +
                   basic_plural_grammar("seat", seats);
    problems.push_back(std::move(problem));
  });
}

}  // namespace

std::vector<int> sections_held(const ScheduleGrid& grid, const std::string& code,
                               const std::vector<int>& students) {
  // held[s] belongs to students[s]. Each matching section whose student list contains that student
  // adds one, because the comparison converts to 1 or 0.
  std::vector<int> held(students.size(), 0);
  grid.for_each_standing_section([&](int, int, std::size_t index) {
    const Section& section = grid.sections[index];
    if (code_text(section.code) != code) return;
    for (std::size_t s = 0; s < students.size(); ++s) {
      held[s] += std::find(section.students.begin(), section.students.end(), students[s]) !=
                 section.students.end();
    }
  });
  return held;
}

std::vector<LostCourse> still_lost(const ScheduleGrid& grid, const std::vector<LostCourse>& lost) {
  // No losses means nothing to check, so the grid is not walked.
  if (lost.empty()) return {};
  // The sections of each lost code, each once.
  std::unordered_map<std::string, std::vector<std::size_t>> sections_of;
  // Only the lost codes become keys, so the grid walk collects sections for just those codes.
  // operator[] below therefore never inserts.
  for (const LostCourse& loss : lost) sections_of.try_emplace(loss.code);
  grid.for_each_standing_section([&](int, int, std::size_t index) {
    const auto found = sections_of.find(code_text(grid.sections[index].code));
    if (found != sections_of.end()) found->second.push_back(index);
  });
  std::vector<LostCourse> left;
  for (const LostCourse& loss : lost) {
    int held = 0;
    for (std::size_t index : sections_of[loss.code]) {
      const auto& students = grid.sections[index].students;
      held += std::find(students.begin(), students.end(), loss.student) != students.end();
    }
    // needed is the count the student held before the loss. A student who held 1 section and now
    // holds 0 stays lost, and is dropped once any section of the code seats them again.
    if (held < loss.needed) left.push_back(loss);
  }
  return left;
}

std::vector<ScheduleProblem> find_problems(const SchoolFacts& facts,
                                           const WorkbenchContent& content) {
  std::vector<ScheduleProblem> problems;
  const TeacherEntries entries(content.grid);
  add_clashes(content.grid, entries, problems);
  add_teachers_over_limit(entries, problems);
  add_lost_courses(content, problems);
  add_over_capacity(facts, content.grid, problems);
  // The kind is compared by declaration order: clashes, then over-limit, then losses, then over
  // capacity. Over-limit problems keep cell -1 and lead their kind. The stable sort leaves ties in
  // collection order, so losses with equal keys stay in loss order.
  std::stable_sort(problems.begin(), problems.end(),
                   [](const ScheduleProblem& a, const ScheduleProblem& b) {
                     return std::tie(a.kind, a.cell, a.teacher, a.code) <
                            std::tie(b.kind, b.cell, b.teacher, b.code);
                   });
  return problems;
}

std::vector<ScheduleProblem> added_problems(const std::vector<ScheduleProblem>& before,
                                            const std::vector<ScheduleProblem>& after) {
  // A loss is new when it names a student the old one did not: seating some
  // of its students again breaks nothing.
  auto covers = [](const ScheduleProblem& old, const ScheduleProblem& now) {
    // Only problems with the same kind, cell, teacher and code can match. A non-loss must also
    // have identical text, so a clash that grows from 2 sections to 3 counts as new.
    if (old.kind != now.kind || old.cell != now.cell || old.teacher != now.teacher ||
        old.code != now.code)
      return false;
    if (now.kind != Kind::kStudentsLoseCourse) return old.text == now.text;
    // Relies on both student lists being sorted. With old {4, 7, 9}, a later {4, 9} is covered,
    // while {4, 5} is added.
    return std::includes(old.students.begin(), old.students.end(), now.students.begin(),
                         now.students.end());
  };
  std::vector<ScheduleProblem> added;
  for (const auto& problem : after) {
    if (std::none_of(before.begin(), before.end(),
                     [&](const ScheduleProblem& old) { return covers(old, problem); }))
      added.push_back(problem);
  }
  return added;
}

}  // namespace tessivane
