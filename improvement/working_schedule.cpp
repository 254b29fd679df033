/*
 * Builds a numbered working copy of a finished grid, so the improvement stage can move, open,
 * close and re-seat sections and then write the result back with to_grid. The constructor numbers
 * teachers, courses, sections and students. It then fills the per-teacher, per-cell entry counts,
 * the section briefs and each course's free and full lists, and records each student's starting
 * baseline, in an order where each step reads what the previous one built. Every mutation goes
 * through relocate, seat or unseat, which keep entries, briefs, lists, load and student seats in
 * step. While a trial is open they also journal the change so undo_trial can replay its inverse.
 */
#include "improvement/working_schedule.h"

#include <algorithm>
#include <unordered_map>

#include "engine/course_catalog.h"
#include "figures/schedule_figures.h"
#include "figures/teacher_entries.h"
#include "model/codes.h"
#include "model/render.h"
#include "model/settings.h"

namespace tessivane {

namespace {

// untaught starts false here; the constructor and relocate overwrite it once the teacher's entries
// are known.
WorkingSchedule::SectionBrief brief_of(const WorkingSection& section) {
  return {section.course, section.cell, section.spans_cells(), false};
}

// Keeps the list ordered by the entry's operator<=>, so free lists stay taught-first and
// emptiest-first.
template <class Entry>
void insert_sorted(std::vector<Entry>& list, const Entry& entry) {
  list.insert(std::lower_bound(list.begin(), list.end(), entry), entry);
}

// The entry must be present: lower_bound then lands on exactly it.
template <class Entry>
void erase_sorted(std::vector<Entry>& list, const Entry& entry) {
  list.erase(std::lower_bound(list.begin(), list.end(), entry));
}

}  // namespace

// A code seen for the first time gets the next number, and every per-course vector grows by one in
// step, so that number indexes all of them. The code itself stands as value and name until the
// constructor overwrites them. A code seen before returns its number and changes nothing.
int WorkingSchedule::course_number(const std::string& code) {
  const auto [found, added] = course_by_code_.emplace(code, static_cast<int>(course_codes.size()));
  if (!added) return found->second;
  course_codes.push_back(code);
  course_code_values.emplace_back(code);
  course_names.emplace_back(code);
  sections_of_course.emplace_back();
  free_by_course_.emplace_back();
  full_by_course_.emplace_back();
  teachers_of_course.emplace_back();
  course_allowed_cells.push_back(0);
  course_seat_limit.push_back(0);
  course_fixed.push_back(period_fixed_by_code(code));
  course_teacherless.push_back(needs_no_teacher(code));
  course_stamps_.push_back(0);
  return static_cast<int>(course_codes.size()) - 1;
}

// Names are keyed by plain text, so two names with the same text share one number and the first
// form is kept. Names that never clash get kNoTeacherId and are never numbered.
int WorkingSchedule::teacher_number(const CellValue& name) {
  const std::string text = plain_form(name);
  if (never_clashes(text)) return kNoTeacherId;
  const auto [found, added] =
      teacher_by_text_.emplace(text, static_cast<int>(teacher_names.size()));
  if (!added) return found->second;
  teacher_names.push_back(name);
  return static_cast<int>(teacher_names.size()) - 1;
}

// Numbering the teacher list first makes teacher numbers follow its order; names met only on
// sections are numbered after them.
WorkingSchedule::WorkingSchedule(const RunState& state, const ScheduleGrid& grid) {
  for (const auto& teacher : state.teacher_list) teacher_number(teacher.name);
  // Grid sections with no cell are skipped below, so working section numbers can differ from grid
  // indices; grid_index keeps the link back.
  const std::vector<std::vector<int>> cells_of = grid.cells_by_section();

  const CourseCatalog catalog(state.class_list);
  for (const auto& row : state.class_list) {
    const std::string code = code_text(row.code);
    if (!is_course_code(code)) continue;
    const int course = course_number(code);
    // Class-list values replace the placeholders from course_number; a section's own code and
    // name, set below, replace them again.
    course_code_values[static_cast<std::size_t>(course)] = row.code;
    course_names[static_cast<std::size_t>(course)] = row.course_name;
    course_allowed_cells[static_cast<std::size_t>(course)] = catalog.allowed_cells(code);
    course_seat_limit[static_cast<std::size_t>(course)] = static_cast<int>(catalog.seats(code));
  }
  for (std::size_t index = 0; index < grid.sections.size(); ++index) {
    if (cells_of[index].empty()) continue;
    const Section& section = grid.sections[index];
    const std::string code = code_text(section.code);
    WorkingSection working;
    working.grid_index = index;
    working.course = course_number(code);
    course_code_values[static_cast<std::size_t>(working.course)] = section.code;
    course_names[static_cast<std::size_t>(working.course)] = section.course_name;
    working.teacher = teacher_number(section.teacher);
    // The first cell is the section's cell; any further cells make it span and fix it in place.
    working.cell = cells_of[index].front();
    working.extra_cells.assign(cells_of[index].begin() + 1, cells_of[index].end());
    working.seat_limit = static_cast<int>(catalog.seats(code));
    working.prep = is_prep_code(code);
    working.fixed = period_fixed_by_code(code) || working.spans_cells();
    // The section's current cell is always allowed even if the catalog leaves it out; for cell 5,
    // bit 1 << 5 is added.
    working.allowed_cells =
        static_cast<std::uint16_t>(catalog.allowed_cells(code) | 1U << working.cell);
    // A prep for any free period may go to another period of its trimester.
    if (working.prep)
      working.allowed_cells = trimester_cells(working.cell / ScheduleGrid::kPeriods);
    working.students = section.students;
    // The new section's number is sections.size() before the push, so it matches its index.
    sections_of_course[static_cast<std::size_t>(working.course)].push_back(
        static_cast<int>(sections.size()));
    sections.push_back(std::move(working));
  }

  // Sized only after the sections loop, so teachers numbered from section names get a slot too.
  courses_of_teacher.resize(teacher_names.size());
  codes_of_teacher.resize(teacher_names.size(), 0);
  for (const auto& teacher : state.teacher_list) {
    const int number = teacher_number(teacher.name);
    if (number == kNoTeacherId) continue;
    // Counts every code in the row, preps and other non-course codes included.
    codes_of_teacher[static_cast<std::size_t>(number)] += static_cast<int>(teacher.codes.size());
    for (const auto& code : teacher.codes) {
      if (!is_course_code(code)) continue;
      courses_of_teacher[static_cast<std::size_t>(number)].push_back(course_number(code));
      // courses_of_teacher keeps repeats, while teachers_of_course lists each teacher once per
      // course; a code no section or class row has still gets a course number here.
      auto& listers = teachers_of_course[static_cast<std::size_t>(course_number(code))];
      if (std::find(listers.begin(), listers.end(), number) == listers.end())
        listers.push_back(number);
    }
  }

  // Load counts open non-prep sections with a teacher, matching what relocate adds and removes.
  load.assign(teacher_names.size(), 0);
  for (auto& section : sections) {
    if (section.teacher != kNoTeacherId && !section.prep)
      ++load[static_cast<std::size_t>(section.teacher)];
  }
  for (const auto& section : sections) briefs_.push_back(brief_of(section));
  // Flat table indexed teacher * kCells + cell; teacher 2 in cell 3 sits at 2 * kCells + 3.
  entries_.assign(teacher_names.size() * ScheduleGrid::kCells, 0);
  at_place_.assign(entries_.size(), {});
  entry_count_.assign(teacher_names.size(), 0);
  for (std::size_t x = 0; x < sections.size(); ++x) {
    const WorkingSection& section = sections[x];
    if (section.teacher == kNoTeacherId) continue;
    // A section spanning two cells counts as two entries toward the teacher's total.
    entry_count_[static_cast<std::size_t>(section.teacher)] +=
        1 + static_cast<int>(section.extra_cells.size());
    auto enter_cell = [&](int cell) {
      const auto place = static_cast<std::size_t>(section.teacher * ScheduleGrid::kCells + cell);
      ++entries_[place];
      at_place_[place].push_back(static_cast<int>(x));
    };
    enter_cell(section.cell);
    for (int cell : section.extra_cells) enter_cell(cell);
  }
  // Taught status is only read once every entry is in place; computing it while entering would see
  // partial counts.
  for (std::size_t x = 0; x < sections.size(); ++x)
    briefs_[x].untaught = untaught_now(static_cast<int>(x));

  students.resize(state.student_list.size());
  for (std::size_t s = 0; s < students.size(); ++s) {
    WorkingStudent& student = students[s];
    student.seat.fill(kNoSection);
    const auto& requests = state.student_list[s];
    // A student with a short list keeps no requests and real_count 0, but still gets seats filled
    // below.
    if (requests.size() < static_cast<std::size_t>(settings::class_max)) continue;
    for (int position = 0; position < settings::class_max; ++position)
      student.requests.push_back(course_number(requests[static_cast<std::size_t>(position)]));
    student.real_count = real_request_count(state, s);
  }
  for (std::size_t x = 0; x < sections.size(); ++x) {
    const WorkingSection& section = sections[x];
    for (int student : section.students) {
      // Student numbers outside the student list are ignored.
      if (student < 0 || static_cast<std::size_t>(student) >= students.size()) continue;
      auto& seat = students[static_cast<std::size_t>(student)].seat;
      seat[static_cast<std::size_t>(section.cell)] = static_cast<int>(x);
      for (int cell : section.extra_cells)
        seat[static_cast<std::size_t>(cell)] = static_cast<int>(x);
    }
  }
  // An empty Listing has no cell, so relist only inserts each section into its course's lists and
  // stamps the course.
  for (std::size_t x = 0; x < sections.size(); ++x) relist(static_cast<int>(x), Listing{});
  for (std::size_t s = 0; s < students.size(); ++s) {
    WorkingStudent& student = students[s];
    // These baselines come from the starting seats; keeps_what_they_had compares every later
    // timetable against them.
    student.kept_courses = courses_held(student, student.seat);
    student.kept_taught = taught_requests(static_cast<int>(s), student.seat);
  }
}

bool WorkingSchedule::needs_teacher(int section) const {
  const WorkingSection& working = sections[static_cast<std::size_t>(section)];
  return working.teacher == kNoTeacherId &&
         !course_teacherless[static_cast<std::size_t>(working.course)];
}

// Does nothing for a closed section or one without a teacher. After each count change, every other
// section at that place is re-marked, because its taught status depends on the count. The section
// itself is left for the caller to mark.
void WorkingSchedule::enter(int section, int change) {
  const WorkingSection& working = sections[static_cast<std::size_t>(section)];
  if (working.teacher == kNoTeacherId || working.cell == kNoCell) return;
  entry_count_[static_cast<std::size_t>(working.teacher)] +=
      change * (1 + static_cast<int>(working.extra_cells.size()));
  auto enter_cell = [&](int cell) {
    const auto place = static_cast<std::size_t>(working.teacher * ScheduleGrid::kCells + cell);
    entries_[place] += change;
    auto& here = at_place_[place];
    if (change > 0)
      here.push_back(section);
    else
      here.erase(std::find(here.begin(), here.end(), section));
    for (int other : here) {
      if (other != section) mark_taught(other);
    }
  };
  enter_cell(working.cell);
  for (int cell : working.extra_cells) enter_cell(cell);
}

// Checks run in order: a teacherless class is never untaught, a missing teacher always is, a
// closed section is not, and otherwise any shared cell makes it untaught.
bool WorkingSchedule::untaught_now(int section) const {
  const WorkingSection& working = sections[static_cast<std::size_t>(section)];
  if (course_teacherless[static_cast<std::size_t>(working.course)]) return false;
  if (working.teacher == kNoTeacherId) return true;
  if (working.cell == kNoCell) return false;
  if (entries_at(working.teacher, working.cell) > 1) return true;
  return std::any_of(working.extra_cells.begin(), working.extra_cells.end(),
                     [&](int cell) { return entries_at(working.teacher, cell) > 1; });
}

// The old listing is read before the brief flips, because listing_of reads the brief and relist
// needs the old key to erase.
void WorkingSchedule::mark_taught(int section) {
  const WorkingSection& working = sections[static_cast<std::size_t>(section)];
  const bool untaught = untaught_now(section);
  SectionBrief& brief = briefs_[static_cast<std::size_t>(section)];
  if (brief.untaught == untaught) return;
  const Listing was = listing_of(working);
  brief.untaught = untaught;
  relist(section, was);
}

// The section's number comes from its address, so it must be an element of sections. A full
// listing carries seated 0 because FullSection holds no count.
WorkingSchedule::Listing WorkingSchedule::listing_of(const WorkingSection& section) const {
  if (section.cell == kNoCell || section.spans_cells()) return Listing{};
  const bool untaught = briefs_[static_cast<std::size_t>(&section - sections.data())].untaught;
  if (!section.has_free_seat()) return Listing{section.cell, false, untaught, 0};
  return Listing{section.cell, true, untaught, static_cast<int>(section.students.size())};
}

// The course is stamped even when the listing is unchanged, so course_changed_at moves on every
// seat or cell change. Free entries order by (untaught, seated, section): {false,3,7} before
// {false,5,2} before {true,0,1}.
void WorkingSchedule::relist(int section, Listing was) {
  const int course = sections[static_cast<std::size_t>(section)].course;
  course_stamps_[static_cast<std::size_t>(course)] = ++stamp_;
  const Listing now = listing_of(sections[static_cast<std::size_t>(section)]);
  if (now == was) return;
  auto& free_lists = free_by_course_[static_cast<std::size_t>(course)];
  auto& full_list = full_by_course_[static_cast<std::size_t>(course)];
  if (was.cell != kNoCell && was.free)
    erase_sorted(free_lists[static_cast<std::size_t>(was.cell)],
                 FreeSection{was.untaught, was.seated, section});
  else if (was.cell != kNoCell)
    erase_sorted(full_list, FullSection{section, was.cell});
  if (now.cell != kNoCell && now.free)
    insert_sorted(free_lists[static_cast<std::size_t>(now.cell)],
                  FreeSection{now.untaught, now.seated, section});
  else if (now.cell != kNoCell)
    insert_sorted(full_list, FullSection{section, now.cell});
}

// `courses` must hold kCells ints; only the first `count` are written.
int WorkingSchedule::seated_courses(const std::array<int, ScheduleGrid::kCells>& seats,
                                    bool taught_only,
                                    std::array<int, ScheduleGrid::kCells>& courses) const {
  int count = 0;
  for (int cell = 0; cell < ScheduleGrid::kCells; ++cell) {
    const int section = seats[static_cast<std::size_t>(cell)];
    if (section == kNoSection) continue;
    const SectionBrief& seat = brief(section);
    if (seat.cell != cell) continue;  // a section in two cells counts once
    if (taught_only && seat.untaught) continue;
    courses[static_cast<std::size_t>(count++)] = seat.course;
  }
  return count;
}

// The courses the student asked for that they sit in, sorted, repeats kept.
std::vector<int> WorkingSchedule::courses_held(
    const WorkingStudent& student, const std::array<int, ScheduleGrid::kCells>& seats) const {
  std::array<int, ScheduleGrid::kCells> held{};
  const int held_count = seated_courses(seats, false, held);
  std::vector<int> kept;
  // Each held course matches one request at most, since a match is overwritten with -1. With
  // requests A, A and A held once, only one A is kept.
  for (int r = 0; r < student.real_count; ++r) {
    const int course = student.requests[static_cast<std::size_t>(r)];
    const auto end = held.begin() + held_count;
    const auto found = std::find(held.begin(), end, course);
    if (found == end) continue;
    *found = -1;
    kept.push_back(course);
  }
  // Sorted so keeps_what_they_had can test containment with std::includes.
  std::sort(kept.begin(), kept.end());
  return kept;
}

int WorkingSchedule::free_seats_beside(int section, bool taught_only) const {
  const WorkingSection& own = sections[static_cast<std::size_t>(section)];
  int free = 0;
  for (int other : sections_of_course[static_cast<std::size_t>(own.course)]) {
    const WorkingSection& sibling = sections[static_cast<std::size_t>(other)];
    if (other == section || sibling.cell == kNoCell || (taught_only && !taught(other))) continue;
    // An over-full sibling adds zero rather than cancelling other siblings' free seats.
    free += std::max(0, sibling.seat_limit - static_cast<int>(sibling.students.size()));
  }
  return free;
}

void WorkingSchedule::sort_by_students(std::vector<int>& numbers) const {
  std::stable_sort(numbers.begin(), numbers.end(), [&](int a, int b) {
    return sections[static_cast<std::size_t>(a)].students.size() <
           sections[static_cast<std::size_t>(b)].students.size();
  });
}

bool WorkingSchedule::has_room(int teacher) const {
  return has_room_for_entry(entry_count_[static_cast<std::size_t>(teacher)]);
}

// The same one-to-one matching as courses_held, over taught seats only, returning a count.
int WorkingSchedule::taught_requests(int student,
                                     const std::array<int, ScheduleGrid::kCells>& seats) const {
  std::array<int, ScheduleGrid::kCells> held{};
  const int held_count = seated_courses(seats, true, held);
  const WorkingStudent& who = students[static_cast<std::size_t>(student)];
  const auto end = held.begin() + held_count;
  int taught = 0;
  for (int r = 0; r < who.real_count; ++r) {
    const auto found = std::find(held.begin(), end, who.requests[static_cast<std::size_t>(r)]);
    if (found == end) continue;
    *found = -1;
    ++taught;
  }
  return taught;
}

bool WorkingSchedule::keeps_what_they_had(
    int student, const std::array<int, ScheduleGrid::kCells>& seats) const {
  const WorkingStudent& who = students[static_cast<std::size_t>(student)];
  // The cheap count test runs first; an empty baseline then needs no course list built.
  if (taught_requests(student, seats) < who.kept_taught) return false;
  if (who.kept_courses.empty()) return true;
  const std::vector<int> now = courses_held(who, seats);
  // Both lists are sorted with repeats, so a baseline of A, A needs two A seats now.
  return std::includes(now.begin(), now.end(), who.kept_courses.begin(), who.kept_courses.end());
}

void WorkingSchedule::count_load(int teacher, int change) {
  if (teacher != kNoTeacherId) load[static_cast<std::size_t>(teacher)] += change;
}

// The listing is read before the student is added because the seated count decides it. Only the
// section's first cell is written to the student's seats, and the journal entry lets undo_trial
// call unseat.
void WorkingSchedule::seat(int student, int section) {
  WorkingSection& working = sections[static_cast<std::size_t>(section)];
  const Listing was = listing_of(working);
  working.students.push_back(student);
  relist(section, was);
  students[static_cast<std::size_t>(student)].seat[static_cast<std::size_t>(working.cell)] =
      section;
  if (journaling()) journal_.push_back({Change::Kind::kSeat, section, student});
}

void WorkingSchedule::unseat(int student, int section) {
  WorkingSection& working = sections[static_cast<std::size_t>(section)];
  const Listing was = listing_of(working);
  std::erase(working.students, student);
  relist(section, was);
  auto& seat =
      students[static_cast<std::size_t>(student)].seat[static_cast<std::size_t>(working.cell)];
  // The student's cell is cleared only if it still points at this section, so another section
  // recorded there is left alone.
  if (seat == section) seat = kNoSection;
  if (journaling()) journal_.push_back({Change::Kind::kUnseat, section, student});
}

void WorkingSchedule::relocate(int section, int cell, int teacher) {
  WorkingSection& working = sections[static_cast<std::size_t>(section)];
  // The old cell and teacher are journaled so undo relocates back to them.
  if (journaling())
    journal_.push_back({Change::Kind::kRelocate, section, 0, working.cell, working.teacher});
  // Preps never count toward load; moving an open section from teacher 1 to teacher 2 gives
  // load[1] - 1 and load[2] + 1, while closing only subtracts.
  if (!working.prep) {
    if (working.cell != kNoCell) count_load(working.teacher, -1);
    if (cell != kNoCell) count_load(teacher, +1);
  }
  // Only the first cell's seat moves; extra cells of a spanning section are not rewritten.
  if (working.cell != cell) {
    for (int student : working.students) {
      auto& seat = students[static_cast<std::size_t>(student)].seat;
      if (working.cell != kNoCell) seat[static_cast<std::size_t>(working.cell)] = kNoSection;
      if (cell != kNoCell) seat[static_cast<std::size_t>(cell)] = section;
    }
  }
  const Listing was = listing_of(working);
  // Entries are removed under the old cell and teacher before they change, then added under the
  // new ones; enter skips either side when there is no cell or no teacher.
  enter(section, -1);
  working.cell = cell;
  working.teacher = teacher;
  briefs_[static_cast<std::size_t>(section)].cell = cell;
  enter(section, +1);
  // Set directly because enter re-marks only the other sections sharing the place.
  briefs_[static_cast<std::size_t>(section)].untaught = untaught_now(section);
  relist(section, was);
}

void WorkingSchedule::set_teacher(int section, int teacher) {
  relocate(section, sections[static_cast<std::size_t>(section)].cell, teacher);
}

std::vector<int> WorkingSchedule::move_section(int section, int cell, int teacher) {
  std::vector<int> dropped;
  if (sections[static_cast<std::size_t>(section)].cell != cell) {
    // Iterates a copy because unseat erases from the students list. Any student with a seat in the
    // target cell, from whatever section, is dropped and returned.
    for (int student : std::vector<int>(sections[static_cast<std::size_t>(section)].students)) {
      if (students[static_cast<std::size_t>(student)].seat[static_cast<std::size_t>(cell)] ==
          kNoSection)
        continue;
      unseat(student, section);
      dropped.push_back(student);
    }
  }
  relocate(section, cell, teacher);
  return dropped;
}

void WorkingSchedule::close_section(int section) {
  WorkingSection& working = sections[static_cast<std::size_t>(section)];
  // Students are unseated first so each removal is journaled; the teacher is kept so undoing the
  // close restores it.
  for (int student : std::vector<int>(working.students)) unseat(student, section);
  relocate(section, kNoCell, working.teacher);
}

int WorkingSchedule::open_section(int course, int cell, int teacher) {
  WorkingSection working;
  working.course = course;
  working.seat_limit = course_seat_limit[static_cast<std::size_t>(course)];
  working.allowed_cells = course_allowed_cells[static_cast<std::size_t>(course)];
  // A new section takes the largest seat limit and the union of allowed cells among the course's
  // existing sections and its class.
  for (int other : sections_of_course[static_cast<std::size_t>(course)]) {
    const WorkingSection& sibling = sections[static_cast<std::size_t>(other)];
    working.seat_limit = std::max(working.seat_limit, sibling.seat_limit);
    working.allowed_cells =
        static_cast<std::uint16_t>(working.allowed_cells | sibling.allowed_cells);
  }
  const int number = static_cast<int>(sections.size());
  // The brief is added before relocate, which reads and updates it. The section starts closed and
  // without a teacher, so relocate's removal step does nothing.
  briefs_.push_back(brief_of(working));
  sections.push_back(std::move(working));
  sections_of_course[static_cast<std::size_t>(course)].push_back(number);
  // kOpen is journaled before relocate's entry, so undo moves the section back to no cell before
  // removing it.
  if (journaling()) journal_.push_back({Change::Kind::kOpen, number});
  relocate(number, cell, teacher);
  return number;
}

void WorkingSchedule::undo_trial() {
  const std::size_t start = trial_starts_.back();
  while (journal_.size() > start) {
    const Change change = journal_.back();
    journal_.pop_back();
    // Only the kOpen case uses this reference.
    WorkingSection& working = sections[static_cast<std::size_t>(change.section)];
    switch (change.kind) {
      case Change::Kind::kSeat:
        unseat(change.student, change.section);
        break;
      case Change::Kind::kUnseat:
        seat(change.student, change.section);
        break;
      case Change::Kind::kRelocate:
        relocate(change.section, change.cell, change.teacher);
        break;
      case Change::Kind::kOpen:
        // The opened section is last here, because every later change has already been taken back
        // and unlisted it.
        sections_of_course[static_cast<std::size_t>(working.course)].pop_back();
        sections.pop_back();
        briefs_.pop_back();
        break;
    }
    // Taking back a change journals its inverse, which is dropped too.
    if (change.kind != Change::Kind::kOpen) journal_.pop_back();
  }
  trial_starts_.pop_back();
}

ScheduleGrid WorkingSchedule::to_grid(const ScheduleGrid& original) const {
  ScheduleGrid grid = original;
  // Grid sections with no working section stay null and are kept wherever they stand.
  std::vector<const WorkingSection*> by_grid_index(original.sections.size(), nullptr);
  for (const auto& section : sections) {
    if (section.grid_index != kNewSection) by_grid_index[section.grid_index] = &section;
  }
  // Where each section already stands in the original grid.
  std::vector<int> standing_cell(original.sections.size(), kNoCell);
  for (int trimester = 0; trimester < ScheduleGrid::kTrimesters; ++trimester) {
    for (int period = 0; period < ScheduleGrid::kPeriods; ++period) {
      const int cell = ScheduleGrid::cell_number(trimester, period);
      // A working section that moved or closed leaves its old cell, unless it spans; every kept
      // index records the cell it stands in.
      std::erase_if(grid.cells[trimester][period], [&](std::size_t index) {
        const WorkingSection* section = by_grid_index[index];
        if (section && !section->spans_cells() && section->cell != cell) return true;
        standing_cell[index] = cell;
        return false;
      });
    }
  }
  for (const auto& section : sections) {
    // A section opened by the stage and closed again never reaches the grid.
    if (section.grid_index == kNewSection && section.cell == kNoCell) continue;
    std::size_t index = section.grid_index;
    if (index == kNewSection) {
      index = grid.sections.size();
      grid.sections.push_back(Section{course_code_values[static_cast<std::size_t>(section.course)],
                                      course_names[static_cast<std::size_t>(section.course)],
                                      CellValue(),
                                      {}});
      standing_cell.push_back(kNoCell);
    }
    Section& target = grid.sections[index];
    // Without a teacher, the section shows kNoTeacher, unless its current text never clashes,
    // which keeps tutor names.
    if (section.teacher != kNoTeacherId)
      target.teacher = teacher_names[static_cast<std::size_t>(section.teacher)];
    else if (!never_clashes(plain_form(target.teacher)))
      target.teacher = CellValue(std::string(kNoTeacher));
    target.students = section.students;
    std::sort(target.students.begin(), target.students.end());
    // A closed original section keeps its updated row but is in no cell; a moved or new one is
    // appended to the end of its cell.
    if (section.spans_cells() || section.cell == kNoCell || standing_cell[index] == section.cell)
      continue;
    grid.cells[section.cell / ScheduleGrid::kPeriods][section.cell % ScheduleGrid::kPeriods]
        .push_back(index);
  }
  return grid;
}

}  // namespace tessivane
