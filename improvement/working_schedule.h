// The improvement stage's compact view of a finished schedule: every section
// with its course, teacher, cell and seats as small numbers, and every
// student's seat in each cell, so that moving a section or re-seating a
// student costs a few array updates. It is built from a grid with its prep
// entries and enrollment and turns back into such a grid. Every change can
// be journaled and taken back, so a move that would break a rule is tried
// and undone rather than predicted.
//
// It keeps, per teacher and cell, the entries standing there (sections and
// preps), so it always knows which seats are taught: a section's seats are
// taught when its teacher has no other entry in its cell, or when its class
// needs no teacher of its own (off-roll and tutor classes).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/run_state.h"

namespace tessivane {

inline constexpr int kNoCell = -1;
inline constexpr int kNoSection = -1;
inline constexpr int kNoTeacherId = -1;

inline constexpr std::size_t kNewSection = static_cast<std::size_t>(-1);

// A tenth of a class's seats, at least one: a class with fewer students is
// too small to be worth a teacher's period.
inline int fewest_to_run(int seats) { return std::max(1, (seats + 9) / 10); }

struct WorkingSection {
  // kNewSection for a section the stage opened.
  std::size_t grid_index = kNewSection;
  int course = 0;
  // kNoTeacherId for "No Teacher" and the academic tutor sections.
  int teacher = kNoTeacherId;
  // kNoCell once the section is closed.
  int cell = kNoCell;
  int seat_limit = 0;
  // Bit c set: the section may stand in cell c (its class runs in that
  // cell's trimester).
  std::uint16_t allowed_cells = 0;
  // Prep entries with a period digit, off-roll sections and the tutor
  // sections stay where they are; so does a section standing in two cells.
  bool fixed = false;
  // Locked by the scheduler: fixed, and never closed either.
  bool locked = false;
  bool prep = false;
  // In more than one cell: its students are left where they are.
  std::vector<int> extra_cells;
  std::vector<int> students;

  bool spans_cells() const { return !extra_cells.empty(); }
  bool has_free_seat() const { return static_cast<int>(students.size()) < seat_limit; }
};

struct WorkingStudent {
  // The first fifteen entries of the request list, as course numbers; empty
  // for a student whose list is too short to be served.
  std::vector<int> requests;
  // How many of them, from the front, the student asked for.
  int real_count = 0;
  // The courses the student asked for and sat in when the stage began,
  // sorted, repeats kept: the student keeps every one of them.
  std::vector<int> kept_courses;
  // Requests the student asked for that were met in taught seats when the
  // stage began: never fewer afterwards.
  int kept_taught = 0;
  // The section the student sits in, per cell.
  std::array<int, ScheduleGrid::kCells> seat{};
};

class WorkingSchedule {
 public:
  WorkingSchedule(const RunState& state, const ScheduleGrid& grid);

  // The grid with this view's cells, teachers and students: sections that
  // stay keep their place in their cell, moved and opened ones go to the end
  // of their new cell, closed ones leave the grid.
  ScheduleGrid to_grid(const ScheduleGrid& original) const;

  std::vector<WorkingSection> sections;
  std::vector<WorkingStudent> students;
  std::vector<std::string> course_codes;
  std::vector<CellValue> teacher_names;
  // Per course: its sections, and the teachers whose rows list the course.
  std::vector<std::vector<int>> sections_of_course;
  std::vector<std::vector<int>> teachers_of_course;
  // Per teacher: the courses of the teacher's row, repeats kept, and how
  // many codes the row holds (preps included).
  std::vector<std::vector<int>> courses_of_teacher;
  std::vector<int> codes_of_teacher;
  // Per teacher: open sections (preps not counted).
  std::vector<int> load;
  // Per course: the code and name a section of it shows, as the class
  // list or the run's sections hold them.
  std::vector<CellValue> course_code_values;
  std::vector<CellValue> course_names;
  // Per course, from the class list: the cells its class runs in and its
  // seats, which a section the stage opens takes.
  std::vector<std::uint16_t> course_allowed_cells;
  std::vector<int> course_seat_limit;
  // Per course: its sections stay where they are (off-roll and tutor
  // sections), so none is opened either.
  std::vector<bool> course_fixed;
  // Per course: its seats need no teacher of their own (off-roll and tutor
  // classes).
  std::vector<bool> course_teacherless;

  // A section standing in one cell alone with a free seat: whether its seats
  // are untaught, and how many sit in it.
  struct FreeSection {
    bool untaught = false;
    int seated = 0;
    int section = 0;
    friend auto operator<=>(const FreeSection&, const FreeSection&) = default;
  };
  // A section standing in one cell alone without a free seat, and its cell.
  struct FullSection {
    int section = 0;
    int cell = kNoCell;
    friend auto operator<=>(const FullSection&, const FullSection&) = default;
  };
  // The course's sections with a free seat in the cell, taught ones first,
  // emptiest first and equals in the order of sections_of_course; and the
  // course's sections
  // without one, in that order. Seating, moving, opening, closing and taking
  // a trial back keep both up to date, so a student's options are found
  // without reading every section of a course.
  const std::vector<FreeSection>& free_sections(int course, int cell) const {
    return free_by_course_[static_cast<std::size_t>(course)][static_cast<std::size_t>(cell)];
  }
  const std::vector<FullSection>& full_sections(int course) const {
    return full_by_course_[static_cast<std::size_t>(course)];
  }

  // What a student's timetable reads of a section, kept apart from the
  // sections so that reading a student's fifteen seats touches little
  // memory; cell follows every move.
  struct SectionBrief {
    int course = 0;
    int cell = kNoCell;
    bool spans_cells = false;
    // Its seats are not taught: it has no teacher, or its teacher has
    // another entry in its cell.
    bool untaught = false;
  };
  const SectionBrief& brief(int section) const {
    return briefs_[static_cast<std::size_t>(section)];
  }

  // A count that grows with every change of a section of the course (seats,
  // cell, teacher, taught or not): a plan over the courses of a student can
  // only come out otherwise once one of them changed.
  std::int64_t course_changed_at(int course) const {
    return course_stamps_[static_cast<std::size_t>(course)];
  }
  std::int64_t changes() const { return stamp_; }

  // Whether the section's seats are taught.
  bool taught(int section) const { return !brief(section).untaught; }
  // A section without a teacher whose class needs one.
  bool needs_teacher(int section) const;
  // The teacher's entries in the cell (sections and preps), and over all
  // cells.
  int entries_at(int teacher, int cell) const {
    return entries_[static_cast<std::size_t>(teacher * ScheduleGrid::kCells + cell)];
  }
  int entries_of(int teacher) const { return entry_count_[static_cast<std::size_t>(teacher)]; }
  // The sections (and preps) standing at the teacher's cell.
  const std::vector<int>& sections_at(int teacher, int cell) const {
    return at_place_[static_cast<std::size_t>(teacher * ScheduleGrid::kCells + cell)];
  }
  // Free seats in the other open sections of the section's course (the
  // taught ones only when `taught_only`): room for its students elsewhere.
  int free_seats_beside(int section, bool taught_only) const;
  // Sorts section numbers fewest seated first, equals kept in their order.
  void sort_by_students(std::vector<int>& numbers) const;
  // Whether the teacher may take one more entry under the teacher limit
  // (figures/teacher_entries.h), preps and every cell of a section counted.
  bool has_room(int teacher) const;
  // Requests the student asked for that these seats meet in taught seats.
  int taught_requests(int student, const std::array<int, ScheduleGrid::kCells>& seats) const;
  // Whether the student, in these seats (per cell), still holds every
  // course they asked for and held when the stage began, and as many of
  // them in taught seats.
  bool keeps_what_they_had(int student, const std::array<int, ScheduleGrid::kCells>& seats) const;
  bool keeps_what_they_had(int student) const {
    return keeps_what_they_had(student, students[static_cast<std::size_t>(student)].seat);
  }

  // Seats the student in the section (which has room, in a cell the
  // student has free), or takes the student out of it.
  void seat(int student, int section);
  void unseat(int student, int section);
  // Puts a section into another cell (and under another teacher, or none:
  // kNoTeacherId); students who sit elsewhere in the new cell lose their
  // seat in it, and are returned.
  std::vector<int> move_section(int section, int cell, int teacher);
  // Gives the section another teacher, or none, in the cell it stands in.
  void set_teacher(int section, int teacher);
  void close_section(int section);
  // A new empty section of the course, taught by the teacher in the cell,
  // with the seats and cells of the course's class.
  int open_section(int course, int cell, int teacher);

  // Changes made between begin_trial() and the end of the trial can be
  // taken back, latest first; keep_trial() keeps them. Trials nest: a trial
  // kept inside another is still taken back with it.
  void begin_trial() { trial_starts_.push_back(journal_.size()); }
  void undo_trial();
  void keep_trial() {
    trial_starts_.pop_back();
    if (trial_starts_.empty()) journal_.clear();
  }

 private:
  struct Change {
    enum class Kind { kSeat, kUnseat, kRelocate, kOpen } kind;
    int section = 0;
    int student = 0;
    int cell = kNoCell;
    int teacher = kNoTeacherId;
  };
  // Where a section is listed among the free and full sections of its
  // course: not at all (closed, or in two cells), or in a cell, free (with
  // so many seated) or full.
  struct Listing {
    int cell = kNoCell;
    bool free = false;
    bool untaught = false;
    int seated = 0;
    friend bool operator==(const Listing&, const Listing&) = default;
  };
  Listing listing_of(const WorkingSection& section) const;
  // Moves the section from where it was listed to where it now belongs.
  void relist(int section, Listing was);
  // Moves the section and its students' seats to the cell and teacher.
  void relocate(int section, int cell, int teacher);
  void count_load(int teacher, int change);
  // Adds or removes the section's entries at its teacher's cells and marks
  // again which seats there are taught.
  void enter(int section, int change);
  bool untaught_now(int section) const;
  void mark_taught(int section);
  // The courses of these seats (the taught ones only when `taught_only`),
  // into `courses`; returns how many.
  int seated_courses(const std::array<int, ScheduleGrid::kCells>& seats, bool taught_only,
                     std::array<int, ScheduleGrid::kCells>& courses) const;
  std::vector<int> courses_held(const WorkingStudent& student,
                                const std::array<int, ScheduleGrid::kCells>& seats) const;

  int course_number(const std::string& code);
  int teacher_number(const CellValue& name);

  std::vector<SectionBrief> briefs_;
  std::vector<std::int64_t> course_stamps_;
  std::int64_t stamp_ = 0;
  std::vector<int> entries_;
  std::vector<std::vector<int>> at_place_;
  std::vector<int> entry_count_;
  std::vector<std::array<std::vector<FreeSection>, ScheduleGrid::kCells>> free_by_course_;
  std::vector<std::vector<FullSection>> full_by_course_;
  std::unordered_map<std::string, int> course_by_code_;
  std::unordered_map<std::string, int> teacher_by_text_;
  bool journaling() const { return !trial_starts_.empty(); }

  std::vector<Change> journal_;
  // Where each open trial's changes begin in the journal.
  std::vector<std::size_t> trial_starts_;
};

}  // namespace tessivane
