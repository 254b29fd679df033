// The scheduler's workbench: the edits a scheduler makes by hand to a
// finished schedule before handing it on. A section moves to another cell
// (only in trimesters its class runs in), goes to another teacher, opens or
// closes, is locked or unlocked; every edit can be undone and redone, and
// each one reports at once what it breaks, so the scheduler sees the cost
// before going on. Re-seating then seats again the students the edits
// affected. Locked sections keep their code, teacher and cell through every
// re-seating and are never closed.
//
// The workbench holds its own copy of the schedule (the grid with its prep
// entries and the students' seats) and of the run's records it needs; the
// window shows what it holds and writes it only when the scheduler says so.
// It knows nothing of Qt.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/run_state.h"
#include "figures/schedule_figures.h"

namespace tessivane {

// A section of the workbench's grid: its index in the grid's table. An
// index names the same section until the next edit, undo or redo; the board
// is drawn again after each, from grid().
using SectionIndex = std::size_t;

// Something a schedule breaks that the scheduler should see.
struct ScheduleProblem {
  enum class Kind {
    // A teacher has two or more entries in one cell.
    kClash,
    // A teacher has more than fifteen entries (sections and preps).
    kTeacherOverLimit,
    // Students who held the section's course lost it through the edits
    // and are not seated in it again.
    kStudentsLoseCourse,
    // A section holds more students than its class's seats.
    kOverCapacity,
  };
  Kind kind = Kind::kClash;
  // The sections concerned (for a clash, every section of the teacher in
  // the cell), to be marked on the board.
  std::vector<SectionIndex> sections;
  // The cell concerned, 0 to 14, or -1.
  int cell = -1;
  std::string teacher;
  std::string code;
  // The students concerned (indexes into the run's student list).
  std::vector<int> students;
  // One line for the scheduler, e.g. "Ms Brown has 2 sections in T1 P3".
  std::string text;
};

// A teacher the scheduler may give a section to.
struct TeacherChoice {
  std::string name;
  // The teacher's row lists the course: offered first, the others only
  // after the scheduler confirms.
  bool listed_course = false;
};

// What one edit did: its name for the undo list, the sections it touched
// (to mark on the board) and the problems it added.
struct EditOutcome {
  std::string description;  // "Move 60144 English 9 (Ms Brown) to T2 P3"
  std::vector<SectionIndex> touched;
  std::vector<ScheduleProblem> new_problems;
};

class ScheduleWorkbench {
 public:
  // `run`: the run's records (names, requests, class and teacher lists).
  // `grid_with_preps`: the schedule to start from, with its prep entries
  // and enrollments (the run's chosen one, an improved one or a version's).
  // `locked`: sections of that grid that are locked.
  ScheduleWorkbench(const RunState& run, ScheduleGrid grid_with_preps,
                    std::vector<SectionIndex> locked = {});
  ~ScheduleWorkbench();
  ScheduleWorkbench(ScheduleWorkbench&&) noexcept;
  ScheduleWorkbench& operator=(ScheduleWorkbench&&) noexcept;

  // The schedule as it stands, with its prep entries; closed sections are
  // gone from it.
  const ScheduleGrid& grid() const;
  // The run's records showing this schedule (chosen_grid_with_preps and the
  // output grid set from grid()), for the reports, the files and versions.
  RunState state() const;
  // The locked sections, in grid order.
  std::vector<SectionIndex> locked() const;
  bool is_locked(SectionIndex section) const;

  // What the scheduler may do to a section, for menus and drops: the cells
  // it may move to (its class runs in their trimester; a prep, a tutor or
  // off-roll entry, a section standing in two cells and a locked one may not
  // move), and the teachers it may go to, those who listed its course first,
  // each group in the teacher list's order.
  std::vector<int> cells_for(SectionIndex section) const;
  bool can_move(SectionIndex section) const;
  std::vector<TeacherChoice> teachers_for(SectionIndex section) const;
  // The class codes a section may be opened of, in the class list's order,
  // with their course names; and the teachers for a new section of one.
  struct Course {
    std::string code;
    std::string name;
  };
  std::vector<Course> courses_to_open() const;
  std::vector<TeacherChoice> teachers_for_code(const std::string& code) const;

  // The edits. Each raises an InputError saying why, and changes nothing,
  // when the edit cannot be made (a locked section moved, given away or
  // closed; a cell its class does not run in; an unknown teacher or code).
  // A move or a new teacher never drops students silently: students who
  // have another class in the new cell leave the section and are reported
  // as losing the course.
  EditOutcome move(SectionIndex section, int cell);
  EditOutcome change_teacher(SectionIndex section, const std::string& teacher);
  EditOutcome open(const std::string& code, const std::string& teacher, int cell);
  EditOutcome close(SectionIndex section);
  EditOutcome lock(SectionIndex section);
  EditOutcome unlock(SectionIndex section);
  // Seats again the students the edits since the last re-seating affected
  // (those who lost a course, and those who miss a course a new or moved
  // section could give them), touching other students only where that is
  // needed to seat them; never leaves a student worse off than now, never
  // moves a locked section, and gives one result for one run seed. An
  // edit like the others: it can be undone.
  EditOutcome reseat();

  bool can_undo() const;
  bool can_redo() const;
  // "Undo Move 60144 …": the description of the edit undo/redo would take.
  std::string undo_description() const;
  std::string redo_description() const;
  // Takes back the last edit / makes the last undone edit again. The
  // sections it touched, to mark.
  std::vector<SectionIndex> undo();
  std::vector<SectionIndex> redo();

  // Everything the schedule breaks now: clashes, teachers over fifteen
  // entries, students who lost a course through edits, sections over
  // capacity; in a fixed order (kind, then cell, then teacher).
  std::vector<ScheduleProblem> problems() const;
  // The figures of the schedule as it stands, for the figures bar.
  ScheduleFigures figures() const;

  // Edits made since the workbench was made or last marked written.
  bool has_unwritten_edits() const;
  void mark_written();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tessivane
