/*
 * Compares two saved versions by pairing their standing sections and diffing each student's seats,
 * then renders the result as printed lines. section_views reduces each version to the non-prep
 * sections that occupy at least one cell, with their cells and locks sorted. match_by pairs
 * sections by successively looser keys and marks each pair, so later passes and the final
 * opened/closed sweep skip them. Student timetables are compared only when both versions list the
 * same students slot for slot, because students are matched by index.
 */
#include "versions/version_comparison.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "model/codes.h"
#include "model/render.h"
#include "reports/display_names.h"
#include "reports/schedule_figures_text.h"
#include "reports/schedule_index.h"

namespace tessivane {

namespace {

// A standing section as the comparison sees it.
struct SectionView {
  std::string code;
  std::string course;
  std::string teacher;
  // Cell numbers from ScheduleGrid::cell_number, sorted so that equal sets compare equal as
  // vectors.
  std::vector<int> cells;
  // Cells of this section's locked placements, sorted the same way.
  std::vector<int> locked_cells;
  // Set once any pass pairs the section, so later passes and the opened/closed sweep skip it.
  bool matched = false;
};

std::vector<SectionView> section_views(const Version& version) {
  std::vector<SectionView> views(version.grid.sections.size());
  // A section placed in several cells gets one entry per cell; the index is its position in
  // grid.sections.
  version.grid.for_each_placement([&](int trimester, int period, std::size_t index) {
    views[index].cells.push_back(ScheduleGrid::cell_number(trimester, period));
  });
  for (const auto& lock : version.locks) {
    // A lock naming a section beyond the grid is skipped rather than indexed out of range.
    if (lock.section < views.size()) views[lock.section].locked_cells.push_back(lock.cell);
  }
  std::vector<SectionView> standing;
  for (std::size_t index = 0; index < views.size(); ++index) {
    SectionView& view = views[index];
    const Section& section = version.grid.sections[index];
    view.code = code_text(section.code);
    // Sections never placed, and prep entries, are left out of the comparison entirely.
    if (view.cells.empty() || is_prep_code(view.code)) continue;
    view.course = course_display_name(view.code, section.course_name);
    view.teacher = plain_form(section.teacher);
    std::sort(view.cells.begin(), view.cells.end());
    std::sort(view.locked_cells.begin(), view.locked_cells.end());
    standing.push_back(std::move(view));
  }
  return standing;
}

std::string cells_text(const std::vector<int>& cells) {
  if (cells.empty()) return "no cell";
  std::vector<std::string> labels;
  for (int cell : cells) labels.push_back(cell_label(cell));
  return word_list(labels, " and ");
}

std::string section_text(const SectionView& view) {
  return course_label(view.code, view.course) + ", " + view.teacher;
}

// Pairs each unmatched section of `before` with the first unmatched one of
// `after` that has the same key; calls pair(before, after) for each pair.
template <class Key, class Pair>
void match_by(std::vector<SectionView>& before, std::vector<SectionView>& after, Key key,
              Pair pair) {
  // The key type follows the key lambda, a tuple of references into the views. before.front()
  // appears only inside decltype, so it is never evaluated, even when before is empty.
  std::multimap<decltype(key(before.front())), SectionView*> waiting;
  for (auto& view : after) {
    if (!view.matched) waiting.emplace(key(view), &view);
  }
  for (auto& view : before) {
    if (view.matched) continue;
    const auto found = waiting.find(key(view));
    if (found == waiting.end()) continue;
    view.matched = found->second->matched = true;
    pair(view, *found->second);
    // Erasing the used entry makes a second identical section in before pair with another
    // counterpart in after instead of the same one.
    waiting.erase(found);
  }
}

void compare_sections(const Version& before_version, const Version& after_version,
                      VersionComparison& comparison) {
  auto before = section_views(before_version);
  auto after = section_views(after_version);
  if (before.empty() && after.empty()) return;
  auto note_locks = [&](const SectionView& a, const SectionView& b) {
    // Lock differences are noted for every matched pair, whichever pass made the match; equal
    // sorted vectors mean no change.
    if (a.locked_cells == b.locked_cells) return;
    comparison.relocked.push_back({section_text(b), "locked in " + cells_text(a.locked_cells) +
                                                        " -> locked in " +
                                                        cells_text(b.locked_cells)});
  };
  // Pass 1 matches the same code, teacher and cells: the placement is unchanged, so only a lock
  // change can be reported.
  match_by(
      before, after, [](const SectionView& v) { return std::tie(v.code, v.teacher, v.cells); },
      note_locks);
  // Pass 2 matches the same code and teacher in other cells, reported as moved with the old and
  // new cell lists.
  match_by(
      before, after, [](const SectionView& v) { return std::tie(v.code, v.teacher); },
      [&](const SectionView& a, const SectionView& b) {
        comparison.moved.push_back(
            {section_text(b), cells_text(a.cells) + " -> " + cells_text(b.cells)});
        note_locks(a, b);
      });
  // Pass 3 runs after the moved pass, so a section that kept its teacher is claimed as moved
  // before it could be taken for a teacher change at another section's cells.
  match_by(
      before, after, [](const SectionView& v) { return std::tie(v.code, v.cells); },
      [&](const SectionView& a, const SectionView& b) {
        comparison.teacher_changed.push_back(
            {section_text(b), cells_text(b.cells) + ": " + a.teacher + " -> " + b.teacher});
        note_locks(a, b);
      });
  // Whatever no pass paired is reported as closed when it is in before, and as opened when it is
  // in after.
  for (const auto& view : before) {
    if (!view.matched) comparison.closed.push_back({section_text(view), cells_text(view.cells)});
  }
  for (const auto& view : after) {
    if (!view.matched) comparison.opened.push_back({section_text(view), cells_text(view.cells)});
  }
}

// Each student's seats as (code, cell), sorted, and the course names by code.
std::vector<std::vector<std::pair<std::string, int>>> seats_of_students(
    const Version& version, std::map<std::string, std::string>& course_names) {
  // One list per student slot. Seats are (code, cell) pairs, so a course held in two cells counts
  // twice.
  std::vector<std::vector<std::pair<std::string, int>>> seats(version.student_names.size());
  const ScheduleGrid& grid = version.grid;
  grid.for_each_placement([&](int trimester, int period, std::size_t index) {
    const Section& section = grid.sections[index];
    const std::string code = code_text(section.code);
    // emplace keeps the first name seen for a code. Both versions fill the same map and before is
    // read first, so the earlier version's course name wins.
    course_names.emplace(code, course_display_name(code, section.course_name));
    for (int student : section.students) {
      // Student numbers outside the name list are dropped rather than indexed.
      if (student < 0 || static_cast<std::size_t>(student) >= seats.size()) continue;
      seats[static_cast<std::size_t>(student)].emplace_back(
          code, ScheduleGrid::cell_number(trimester, period));
    }
  });
  // Sorting makes equal timetables equal vectors whatever order the placements were visited in.
  for (auto& list : seats) std::sort(list.begin(), list.end());
  return seats;
}

// Codes in `from` beyond those in `other`, counted as multisets.
std::vector<std::string> codes_beyond(const std::vector<std::pair<std::string, int>>& from,
                                      const std::vector<std::pair<std::string, int>>& other) {
  std::map<std::string, int> count;
  for (const auto& seat : from) ++count[seat.first];
  // A code more frequent in other goes negative and yields nothing. For example, from {A,A,B} and
  // other {A,C} gives A:1, B:1, C:-1, so the result is A, B.
  for (const auto& seat : other) --count[seat.first];
  std::vector<std::string> codes;
  for (const auto& [code, left] : count) {
    for (int copy = 0; copy < left; ++copy) codes.push_back(code);
  }
  return codes;
}

void compare_students(const Version& before, const Version& after, VersionComparison& comparison) {
  // Each name pair is compared with same_slot. The size check comes first because three-iterator
  // std::equal assumes the second range is at least as long as the first.
  comparison.same_students = before.student_names.size() == after.student_names.size() &&
                             std::equal(before.student_names.begin(), before.student_names.end(),
                                        after.student_names.begin(), same_slot);
  if (!comparison.same_students) return;
  std::map<std::string, std::string> course_names;
  const auto seats_before = seats_of_students(before, course_names);
  const auto seats_after = seats_of_students(after, course_names);
  auto named = [&](std::vector<std::string> codes) {
    for (auto& code : codes) code = course_label(code, course_names[code]);
    return codes;
  };
  for (std::size_t s = 0; s < seats_before.size(); ++s) {
    // Identical seat lists, cells included, are skipped. Gained codes are those in after beyond
    // before, and lost codes the reverse.
    if (seats_before[s] == seats_after[s]) continue;
    comparison.students.push_back({plain_form(after.student_names[s]),
                                   named(codes_beyond(seats_after[s], seats_before[s])),
                                   named(codes_beyond(seats_before[s], seats_after[s]))});
  }
}

void add_changes(std::vector<std::string>& lines, const std::string& heading,
                 const std::vector<SectionChange>& changes) {
  lines.push_back(heading + ": " + std::to_string(changes.size()));
  for (const auto& change : changes) lines.push_back("  " + change.section + ": " + change.change);
}

std::string student_change_text(const StudentChange& change) {
  std::vector<std::string> parts;
  if (!change.gained.empty()) parts.push_back("gained " + word_list(change.gained, " and "));
  if (!change.lost.empty()) parts.push_back("lost " + word_list(change.lost, " and "));
  // When both lists are empty, only the cells or sections of the same courses changed.
  if (parts.empty()) parts.push_back("same courses in other periods or sections");
  std::string text = "  " + change.student + ": " + parts.front();
  if (parts.size() > 1) text += "; " + parts.back();
  return text;
}

}  // namespace

VersionComparison compare_versions(const Version& before, const Version& after) {
  VersionComparison comparison;
  comparison.figures_before = before.figures;
  comparison.figures_after = after.figures;
  compare_sections(before, after, comparison);
  compare_students(before, after, comparison);
  return comparison;
}

std::vector<std::string> comparison_lines(const Version& before, const Version& after,
                                          const VersionComparison& comparison) {
  std::vector<std::string> lines;
  lines.push_back("Comparing \"" + before.name + "\" (saved " + before.saved_at + ") -> \"" +
                  after.name + "\" (saved " + after.saved_at + ")");
  const auto figures_before = figure_texts(comparison.figures_before);
  const auto figures_after = figure_texts(comparison.figures_after);
  // Rows are paired by index, and each label is taken from the before list.
  for (std::size_t row = 0; row < figures_before.size(); ++row) {
    lines.push_back(figures_before[row].label + ": " + figures_before[row].value + " -> " +
                    figures_after[row].value);
  }
  add_changes(lines, "Sections moved", comparison.moved);
  add_changes(lines, "Sections opened", comparison.opened);
  add_changes(lines, "Sections closed", comparison.closed);
  add_changes(lines, "Sections given another teacher", comparison.teacher_changed);
  add_changes(lines, "Sections locked or unlocked", comparison.relocked);
  // The section changes are printed either way; only the student part depends on the name lists
  // matching.
  if (!comparison.same_students) {
    lines.push_back(
        "The versions seat different lists of students, so their timetables are not compared");
    return lines;
  }
  lines.push_back("Students whose timetables changed: " +
                  std::to_string(comparison.students.size()));
  for (const auto& change : comparison.students) lines.push_back(student_change_text(change));
  return lines;
}

}  // namespace tessivane
