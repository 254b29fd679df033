/*
 * Implements the workbench as a State behind a pointer. The State holds a copy of the run's
 * records, the facts drawn from them, the current content, its undo history, and the cached
 * problems and figures. The edits check their input first and throw InputError (or out_of_range
 * for a section not standing) before changing anything. They then change the grid and its parallel
 * ids and locked tables, record students who lose a course, and end in State::finish. Undo and
 * redo replace the content wholesale from the history and recompute problems without recording a
 * step. reseat works from the freed students and offered codes the edits noted, and clears them.
 */
#include "workbench/schedule_workbench.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "figures/schedule_figures.h"
#include "figures/teacher_entries.h"
#include "model/codes.h"
#include "model/input_error.h"
#include "model/render.h"
#include "reports/schedule_files.h"
#include "reports/schedule_index.h"
#include "workbench/edit_history.h"
#include "workbench/grid_edits.h"
#include "workbench/reseating.h"
#include "workbench/schedule_problems.h"
#include "workbench/school_facts.h"
#include "workbench/section_text.h"
#include "workbench/workbench_content.h"

namespace tessivane {

namespace {

// At the start each section's stable id is its own index. Lock indexes past the grid's table are
// ignored rather than refused.
WorkbenchContent starting_content(ScheduleGrid grid, const std::vector<SectionIndex>& locked) {
  WorkbenchContent content;
  const std::size_t count = grid.sections.size();
  content.grid = std::move(grid);
  content.ids.resize(count);
  for (std::size_t index = 0; index < count; ++index) content.ids[index] = index;
  content.locked.assign(count, false);
  for (SectionIndex section : locked) {
    if (section < count) content.locked[section] = true;
  }
  return content;
}

std::string code_of(const Section& section) { return code_text(section.code); }

bool is_tutor_section(const Section& section) { return is_tutor_code(code_of(section)); }

// Entries the board never moves: those whose period their code fixes, and
// every prep, which stays with its teacher whatever its period digit.
bool stays_in_place(const Section& section) {
  const std::string code = code_of(section);
  return is_prep_code(code) || period_fixed_by_code(code);
}

void append_once(std::vector<std::string>& list, const std::string& item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

struct ScheduleWorkbench::State {
  // The initialisers depend on declaration order. facts is built from the member copy run, history
  // from content, and next_id from the initial id count, so reordering the fields below would
  // build them from members not yet constructed.
  State(const RunState& records, ScheduleGrid grid, const std::vector<SectionIndex>& locks)
      : run(records),
        facts(run),
        content(starting_content(std::move(grid), locks)),
        history(content),
        next_id(content.ids.size()) {
    // Computed here so that the first edit's added_problems compares against the starting
    // schedule's problems.
    problems = find_problems(facts, content);
  }

  RunState run;
  SchoolFacts facts;
  WorkbenchContent content;
  EditHistory history;
  // The stable id handed to the next opened section. It only grows, so an id is never reused after
  // a close and a loss never points at the wrong section.
  std::uint64_t next_id = 0;
  // Each changing edit stamps content.version from here, so no two steps share a version. Because
  // the version lives in the content, undo and redo bring back the version of the step they
  // restore. Undoing back to the written step therefore clears has_unwritten_edits.
  std::uint64_t next_version = 1;
  std::uint64_t written_version = 0;
  std::vector<ScheduleProblem> problems;
  // Lazily computed by figures() and dropped by finish and restore, so it never outlives the
  // content it was computed from.
  mutable std::optional<ScheduleFigures> figures;

  // The section, which must stand in the grid.
  const Section& standing(SectionIndex section) const {
    // Refuses both an index past the table and a section that stands in no cell. The checks that
    // follow index the tables and take cells_of(...).front() on that guarantee.
    if (section >= content.grid.sections.size() || cells_of(content.grid, section).empty())
      throw std::out_of_range("no section " + std::to_string(section) + " stands in the grid");
    return content.grid.sections[section];
  }
  // "60144 English 9 (Eng) in T1 P2".
  std::string placed_text(SectionIndex section) const {
    std::string text = section_text(content.grid.sections[section]);
    for (int cell : cells_of(content.grid, section)) text += " in " + cell_label(cell);
    return text;
  }
  void refuse_if_locked(SectionIndex section, const std::string& what) const {
    if (content.locked[section])
      throw InputError(placed_text(section) + " is locked: unlock it before " + what + " it");
  }
  // Calls visit(cell, other) for each other entry of the section's teacher
  // in the cells the section stands in; a teacher who never clashes has none.
  template <class Visit>
  void for_each_entry_beside(SectionIndex section, Visit visit) const {
    const std::string teacher = plain_form(content.grid.sections[section].teacher);
    if (never_clashes(teacher)) return;
    for (int cell : cells_of(content.grid, section)) {
      for (std::size_t other :
           content.grid.cells[cell / ScheduleGrid::kPeriods][cell % ScheduleGrid::kPeriods]) {
        if (other != section && plain_form(content.grid.sections[other].teacher) == teacher)
          visit(cell, other);
      }
    }
  }
  // A teacher is in one place at a time, so two of the teacher's sections
  // locked in one cell could never both be kept: the improvement and the
  // runner's locks file refuse them too.
  void refuse_if_teacher_locked_there(SectionIndex section) const {
    for_each_entry_beside(section, [&](int cell, std::size_t other) {
      if (!content.locked[other]) return;
      throw InputError(placed_text(section) +
                       " cannot be locked: " + plain_form(content.grid.sections[section].teacher) +
                       " has a locked section in " + cell_label(cell) + " already (" +
                       section_text(content.grid.sections[other]) +
                       ") and cannot teach both; move this one or unlock that one first");
    });
  }
  // A locked section could never leave a period that an entry of its
  // teacher holds by its code.
  void refuse_if_beside_fixed_entry(SectionIndex section) const {
    for_each_entry_beside(section, [&](int cell, std::size_t other) {
      const Section& entry = content.grid.sections[other];
      if (!period_fixed_by_code(code_of(entry))) return;
      throw InputError(placed_text(section) +
                       " cannot be locked: " + plain_form(content.grid.sections[section].teacher) +
                       " has " + code_of(entry) + " " + plain_form(entry.course_name) + " in " +
                       cell_label(cell) + ", which its code fixes there; move this section first");
    });
  }
  void refuse_if_prep(SectionIndex section) const {
    if (is_prep_code(code_of(content.grid.sections[section])))
      throw InputError(placed_text(section) + " is a prep entry: it stays with its teacher");
  }
  const CellValue& known_teacher(const std::string& teacher) const {
    const CellValue* value = facts.teacher_value(teacher);
    if (!value) throw InputError("No teacher called \"" + teacher + "\" is on the teacher list");
    return *value;
  }
  void refuse_cell(const Section& section, int cell) const {
    // The range is checked before the trimester is derived, so a negative or oversized cell never
    // indexes the trimester lookups.
    if (cell < 0 || cell >= ScheduleGrid::kCells)
      throw InputError("There is no cell " + std::to_string(cell) + ": cells run from 0 to 14");
    const int trimester = cell / ScheduleGrid::kPeriods;
    if (!facts.courses().runs_in(code_of(section), trimester))
      throw InputError(course_text(section) + " cannot stand in " + cell_label(cell) +
                       ": its class does not run in " + trimester_label(trimester));
  }

  // Students who leave a section lose its course until seated in it again.
  void record_losses(SectionIndex section, const std::vector<int>& students, int cell,
                     const std::vector<int>& held_before) {
    // Each loss records the section's stable id rather than its index, so it still names the
    // section after later edits shift indexes. held_before[s] is the number of sections of the
    // code students[s] held before the edit, and becomes the count still_lost requires.
    const Section& left = content.grid.sections[section];
    for (std::size_t s = 0; s < students.size(); ++s) {
      content.lost.push_back(LostCourse{students[s], code_of(left), held_before[s],
                                        content.ids[section], cell, plain_form(left.teacher),
                                        course_text(left)});
    }
  }

  // Makes the edit just applied to the content one step of the history.
  EditOutcome finish(std::string description, std::vector<SectionIndex> touched_before,
                     std::vector<SectionIndex> touched_after, bool changed) {
    // A step that changed nothing, such as a reseat that moved no one, keeps the version, so it
    // does not mark the schedule as unwritten.
    if (changed) content.version = next_version++;
    // Losses are pruned before problems are recomputed, so a move back or a reseat that seats a
    // student again removes that loss's problem at once.
    content.lost = still_lost(content.grid, content.lost);
    std::vector<ScheduleProblem> before = std::move(problems);
    problems = find_problems(facts, content);
    figures.reset();
    // touched_after is copied into the history here because it is moved into the outcome below.
    history.record(description, std::move(touched_before), touched_after, content);
    return EditOutcome{std::move(description), std::move(touched_after),
                       added_problems(before, problems)};
  }

  void restore(WorkbenchContent restored) {
    // Unlike finish, this neither prunes losses nor records a history step. The restored content
    // already carries the losses and version of its step.
    content = std::move(restored);
    problems = find_problems(facts, content);
    figures.reset();
  }
};

ScheduleWorkbench::ScheduleWorkbench(const RunState& run, ScheduleGrid grid_with_preps,
                                     std::vector<SectionIndex> locked)
    : state_(std::make_unique<State>(run, std::move(grid_with_preps), locked)) {}
ScheduleWorkbench::~ScheduleWorkbench() = default;
ScheduleWorkbench::ScheduleWorkbench(ScheduleWorkbench&&) noexcept = default;
ScheduleWorkbench& ScheduleWorkbench::operator=(ScheduleWorkbench&&) noexcept = default;

const ScheduleGrid& ScheduleWorkbench::grid() const { return state_->content.grid; }

RunState ScheduleWorkbench::state() const { return run_state_with_schedule(state_->run, grid()); }

std::vector<SectionIndex> ScheduleWorkbench::locked() const {
  std::vector<SectionIndex> sections;
  const auto& locks = state_->content.locked;
  for (std::size_t index = 0; index < locks.size(); ++index) {
    if (locks[index]) sections.push_back(index);
  }
  return sections;
}

bool ScheduleWorkbench::is_locked(SectionIndex section) const {
  const auto& locks = state_->content.locked;
  // An index past the table reads as unlocked instead of throwing.
  return section < locks.size() && locks[section];
}

bool ScheduleWorkbench::can_move(SectionIndex section) const {
  const ScheduleGrid& schedule = grid();
  if (section >= schedule.sections.size() || is_locked(section)) return false;
  // Only a section in exactly one cell can move. A prep, or a section whose code fixes its period,
  // is excluded through stays_in_place.
  return cells_of(schedule, section).size() == 1 && !stays_in_place(schedule.sections[section]);
}

std::vector<int> ScheduleWorkbench::cells_for(SectionIndex section) const {
  if (!can_move(section)) return {};
  const Section& moving = grid().sections[section];
  const int now = cells_of(grid(), section).front();
  std::vector<int> cells;
  for (int cell = 0; cell < ScheduleGrid::kCells; ++cell) {
    // Lists every cell whose trimester the class runs in, except the one the section stands in
    // now.
    if (cell != now &&
        state_->facts.courses().runs_in(code_of(moving), cell / ScheduleGrid::kPeriods))
      cells.push_back(cell);
  }
  return cells;
}

std::vector<TeacherChoice> ScheduleWorkbench::teachers_for(SectionIndex section) const {
  const ScheduleGrid& schedule = grid();
  // Locked, prep, tutor and non-standing sections get no choices. The current teacher is removed
  // from the rest.
  if (section >= schedule.sections.size() || is_locked(section)) return {};
  const Section& given = schedule.sections[section];
  if (is_prep_code(code_of(given)) || is_tutor_section(given) ||
      cells_of(schedule, section).empty())
    return {};
  std::vector<TeacherChoice> choices = teachers_for_code(code_of(given));
  std::erase_if(choices, [&](const TeacherChoice& choice) {
    return choice.name == plain_form(given.teacher);
  });
  return choices;
}

std::vector<ScheduleWorkbench::Course> ScheduleWorkbench::courses_to_open() const {
  const CourseCatalog& catalog = state_->facts.courses();
  std::vector<Course> courses;
  for (const std::string& code : catalog.codes()) {
    // A course whose sections its code fixes (off-roll, tutor) is never
    // opened, here as in the improvement.
    if (!is_course_code(code) || period_fixed_by_code(code) ||
        !catalog.runs_in_some_trimester(code))
      continue;
    courses.push_back({code, plain_form(catalog.first_row(code).course_name)});
  }
  return courses;
}

std::vector<TeacherChoice> ScheduleWorkbench::teachers_for_code(const std::string& code) const {
  std::vector<TeacherChoice> listed;
  std::vector<TeacherChoice> others;
  for (const std::string& teacher : state_->facts.teachers()) {
    const bool lists = state_->facts.lists_course(teacher, code);
    (lists ? listed : others).push_back({teacher, lists});
  }
  listed.insert(listed.end(), others.begin(), others.end());
  return listed;
}

EditOutcome ScheduleWorkbench::move(SectionIndex section, int cell) {
  State& s = *state_;
  // Checked first because every later check indexes the section's tables and cells. The order of
  // the refusals decides which message the scheduler sees when several apply.
  const Section& moving = s.standing(section);
  s.refuse_if_locked(section, "moving");
  s.refuse_if_prep(section);
  const std::vector<int> cells = cells_of(s.content.grid, section);
  if (stays_in_place(moving))
    throw InputError(s.placed_text(section) + " stays in the periods its code gives it");
  if (cells.size() > 1)
    throw InputError(s.placed_text(section) + " stands in more than one cell and stays there");
  s.refuse_cell(moving, cell);
  if (cells.front() == cell) throw InputError(s.placed_text(section) + " stands there already");

  const std::string description = "Move " + section_text(moving) + " to " + cell_label(cell);
  // Copies taken before move_to_cell changes the section's students. held is the per-student count
  // of the code's sections before the move.
  const std::vector<int> seated = moving.students;
  const std::vector<int> held = sections_held(s.content.grid, code_of(moving), seated);
  // left holds the students move_to_cell removed from the section. Each is looked up by position
  // in seated to find its earlier count, so every student in left must have been seated.
  const std::vector<int> left = move_to_cell(s.content.grid, section, cell);
  std::vector<int> held_by_left;
  for (int student : left) {
    held_by_left.push_back(held[static_cast<std::size_t>(
        std::find(seated.begin(), seated.end(), student) - seated.begin())]);
  }
  s.record_losses(section, left, cell, held_by_left);
  // Every student seated before the move is freed for the next reseat, not only those who left.
  // Those who stayed may now fit better elsewhere.
  s.content.freed_students.insert(s.content.freed_students.end(), seated.begin(), seated.end());
  // The moved code is offered so that reseat also considers students still missing it.
  append_once(s.content.offered_codes, code_of(moving));
  return s.finish(description, {section}, {section}, true);
}

EditOutcome ScheduleWorkbench::change_teacher(SectionIndex section, const std::string& teacher) {
  State& s = *state_;
  const Section& given = s.standing(section);
  s.refuse_if_locked(section, "giving");
  s.refuse_if_prep(section);
  if (is_tutor_section(given))
    throw InputError(s.placed_text(section) + " is the tutor section: it has no teacher to change");
  const CellValue& value = s.known_teacher(teacher);
  // The teacher is looked up before this check, so an unknown name is reported as unknown rather
  // than compared.
  if (plain_form(given.teacher) == teacher)
    throw InputError(s.placed_text(section) + " is taught by " + teacher + " already");

  const std::string description = "Give " + section_text(given) + " to " + teacher;
  s.content.grid.sections[section].teacher = value;
  append_once(s.content.offered_codes, code_of(given));
  return s.finish(description, {section}, {section}, true);
}

EditOutcome ScheduleWorkbench::open(const std::string& code, const std::string& teacher, int cell) {
  State& s = *state_;
  const auto courses = courses_to_open();
  if (std::none_of(courses.begin(), courses.end(),
                   [&](const Course& course) { return course.code == code; }))
    throw InputError("No section of " + code + " can be opened: the class list has no course " +
                     code + " that runs in a trimester");
  const CellValue& value = s.known_teacher(teacher);
  const ClassRow& row = s.facts.courses().first_row(code);
  // A new section takes its code and course name from the class list's first row for the code, and
  // starts with no students.
  Section opened{row.code, row.course_name, value, {}};
  s.refuse_cell(opened, cell);

  const std::string description = "Open " + section_text(opened) + " in " + cell_label(cell);
  // ids and locked are pushed straight after the append so they stay parallel to the grid's
  // section table. There is no touched-before section, since the section did not exist.
  const SectionIndex index =
      s.content.grid.append(cell / ScheduleGrid::kPeriods, cell % ScheduleGrid::kPeriods, opened);
  s.content.ids.push_back(s.next_id++);
  s.content.locked.push_back(false);
  append_once(s.content.offered_codes, code);
  return s.finish(description, {}, {index}, true);
}

EditOutcome ScheduleWorkbench::close(SectionIndex section) {
  State& s = *state_;
  const Section& closing = s.standing(section);
  s.refuse_if_locked(section, "closing");
  s.refuse_if_prep(section);

  const std::string description = "Close " + s.placed_text(section);
  const std::vector<int> seated = closing.students;
  const std::vector<int> held = sections_held(s.content.grid, code_of(closing), seated);
  // Losses are recorded before remove_section, while the index still names the closing section.
  // Its cell is the first one it stands in, which standing guarantees exists.
  s.record_losses(section, seated, cells_of(s.content.grid, section).front(), held);
  remove_section(s.content, section);
  return s.finish(description, {section}, {}, true);
}

EditOutcome ScheduleWorkbench::lock(SectionIndex section) {
  State& s = *state_;
  s.standing(section);
  s.refuse_if_prep(section);
  if (s.content.locked[section]) throw InputError(s.placed_text(section) + " is locked already");
  // Both teacher checks run before the flag is set. A refused lock therefore leaves the section
  // unlocked and records no step.
  s.refuse_if_teacher_locked_there(section);
  s.refuse_if_beside_fixed_entry(section);
  const std::string description = "Lock " + s.placed_text(section);
  s.content.locked[section] = true;
  return s.finish(description, {section}, {section}, true);
}

EditOutcome ScheduleWorkbench::unlock(SectionIndex section) {
  State& s = *state_;
  s.standing(section);
  if (!s.content.locked[section]) throw InputError(s.placed_text(section) + " is not locked");
  const std::string description = "Unlock " + s.placed_text(section);
  s.content.locked[section] = false;
  return s.finish(description, {section}, {section}, true);
}

EditOutcome ScheduleWorkbench::reseat() {
  State& s = *state_;
  // A student may appear several times here, once as freed and once for each loss.
  std::vector<int> students = s.content.freed_students;
  for (const LostCourse& loss : s.content.lost) students.push_back(loss.student);
  const ReseatResult result =
      reseat_students(s.run, s.content.grid, locked(), students, s.content.offered_codes);
  // Cleared whatever reseat_students changed. The next reseat starts only from what later edits
  // note.
  s.content.freed_students.clear();
  s.content.offered_codes.clear();
  const auto moved = static_cast<std::int64_t>(result.students_moved.size());
  const std::string description = "Re-seat " + number_text(static_cast<double>(moved)) + " " +
                                  basic_plural_grammar("student", moved);
  // Only a reseat that changed some section counts as a changed step, but it is recorded in the
  // history either way.
  return s.finish(description, result.changed_sections, result.changed_sections,
                  !result.changed_sections.empty());
}

bool ScheduleWorkbench::can_undo() const { return state_->history.can_undo(); }
bool ScheduleWorkbench::can_redo() const { return state_->history.can_redo(); }
std::string ScheduleWorkbench::undo_description() const {
  return state_->history.undo_description();
}
std::string ScheduleWorkbench::redo_description() const {
  return state_->history.redo_description();
}

std::vector<SectionIndex> ScheduleWorkbench::undo() {
  std::vector<SectionIndex> touched;
  // With nothing to undo, the content is left untouched and no sections are returned. Otherwise
  // the history fills touched with the sections of the step taken back.
  if (!can_undo()) return touched;
  state_->restore(state_->history.undo(touched));
  return touched;
}

std::vector<SectionIndex> ScheduleWorkbench::redo() {
  std::vector<SectionIndex> touched;
  if (!can_redo()) return touched;
  state_->restore(state_->history.redo(touched));
  return touched;
}

// Returns a copy of the list finish or restore last computed. It does not recompute the list.
std::vector<ScheduleProblem> ScheduleWorkbench::problems() const { return state_->problems; }

ScheduleFigures ScheduleWorkbench::figures() const {
  // Computed on the first call after an edit, undo or redo, and reused until the next one.
  if (!state_->figures) state_->figures = schedule_figures(state_->run, grid());
  return *state_->figures;
}

bool ScheduleWorkbench::has_unwritten_edits() const {
  // True when the current content's version differs from the one last marked written.
  return state_->content.version != state_->written_version;
}

void ScheduleWorkbench::mark_written() { state_->written_version = state_->content.version; }

}  // namespace tessivane
