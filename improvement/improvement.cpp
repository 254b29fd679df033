#include "improvement/improvement.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <unordered_map>

#include "engine/scoring.h"
#include "figures/teacher_entries.h"
#include "improvement/clash_matching.h"
#include "improvement/section_consolidation.h"
#include "improvement/section_locks.h"
#include "improvement/section_opening.h"
#include "improvement/student_seating.h"
#include "improvement/working_schedule.h"
#include "model/render.h"

namespace tessivane {

namespace {

// Keeps the stage's draws apart from the run's, which reseeded with the
// same number.
constexpr std::uint64_t kStageSeedSalt = 0x696D70726F766521ULL;
// How often the sections' places are matched again after a move was refused.
constexpr int kMatchingRounds = 2;
// Passes of opening sections, each followed by seat rounds that move
// students into the new seats.
constexpr int kOpeningPasses = 6;
// Passes over the staff's free periods: staffing, seating and opening.
constexpr int kStaffingPasses = 4;
constexpr std::int64_t kTimetablesPerStudent = 500;
constexpr std::int64_t kLeastBudget = 3'000'000;
constexpr double kLeastSecondsCap = 30.0;
constexpr double kCapSecondsPerStudent = 0.001;

// Seconds since the call, on the machine's steady clock.
std::function<double()> steady_seconds() {
  const auto started = std::chrono::steady_clock::now();
  return [started] {
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
    return spent.count();
  };
}

class Search {
 public:
  Search(const RunState& state, const ImprovementOptions& options)
      : state_(state),
        options_(options),
        schedule_(state, state.chosen_grid_with_preps),
        seating_(schedule_),
        random_(state.run_seed ^ kStageSeedSalt),
        clock_(options.clock ? options.clock : steady_seconds()),
        budget_(options.work_budget > 0
                    ? options.work_budget
                    : std::max<std::int64_t>(
                          kLeastBudget, kTimetablesPerStudent *
                                            static_cast<std::int64_t>(state.student_list.size()))),
        seconds_cap_(options.seconds_cap >= 0
                         ? options.seconds_cap
                         : kLeastSecondsCap + kCapSecondsPerStudent *
                                                  static_cast<double>(state.student_list.size())) {
    pin_locked_sections(schedule_, options.locked_sections);
  }

  ImprovementResult run();

 private:
  // The budget is the only stop that shapes the result; the clock only
  // ends a search whose result is then thrown away.
  bool out_of_work() {
    if (seating_.work() >= budget_) return true;
    if (cut_short_) return true;
    cut_short_ = clock_() > seconds_cap_;
    return cut_short_;
  }
  // Each half-round of seating moves the bar on, by less each time: how many
  // rounds will still gain is not known in advance.
  void report_progress() {
    ++steps_;
    if (options_.progress) options_.progress(1.0 - 1.0 / static_cast<double>(steps_ + 1));
  }
  bool place_sections(bool with_needy);
  bool try_move(const ClashEntry& entry, int target);
  bool keeps_rules(const ScheduleFigures& after) const;
  bool seat_round();
  void seat_rounds();
  void hand_sections_to_teachers_who_asked();
  void leave_clash_losers_needing_teacher();
  void merge_twins(int teacher, int cell);
  bool open_sections();
  bool consolidate();
  void pack_sections_needing_teacher();
  std::vector<std::string> fixed_clashes() const;

  const RunState& state_;
  const ImprovementOptions& options_;
  WorkingSchedule schedule_;
  StudentSeating seating_;
  Xoshiro256Random random_;
  std::function<double()> clock_;
  std::int64_t budget_;
  double seconds_cap_;
  RefusedPlaces refused_;
  bool cut_short_ = false;
  ScheduleFigures before_;
  std::int64_t sections_closed_ = 0;
  std::int64_t sections_left_needing_teacher_ = 0;
  int steps_ = 0;
};

// Moves one section to its place (teacher * cells + cell) and re-seats the
// students who sat elsewhere in that cell. Taken back when a student would
// lose a course they held or a taught seat, or when a section that needs a
// teacher would keep too few of its students to be worth the teacher's
// period.
bool Search::try_move(const ClashEntry& entry, int target) {
  const int cell = target % ScheduleGrid::kCells;
  const int teacher = target / ScheduleGrid::kCells;
  const WorkingSection& section = schedule_.sections[static_cast<std::size_t>(entry.section)];
  if (teacher != section.teacher && !schedule_.has_room(teacher)) return false;
  schedule_.begin_trial();
  const std::vector<int> dropped = schedule_.move_section(entry.section, cell, teacher);
  bool keeps = !entry.needy ||
               static_cast<int>(section.students.size()) >= fewest_to_run(section.seat_limit);
  for (int student : dropped) {
    if (!keeps) break;
    if (!seating_.step_back_into(student, entry.section)) seating_.reseat(student);
    keeps = schedule_.keeps_what_they_had(student);
  }
  if (!keeps) {
    schedule_.undo_trial();
    return false;
  }
  schedule_.keep_trial();
  return true;
}

// Moves the sections to the places a maximum matching gives them, each only
// once its place is free, so no move puts a teacher in two places; a move
// that would break a rule is refused and the matching is sought again
// without it, a few times. True when a section moved or found a teacher.
bool Search::place_sections(bool with_needy) {
  bool placed_any = false;
  for (int round = 0; round < kMatchingRounds && !out_of_work(); ++round) {
    const ClashMatching matching = match_sections_to_places(schedule_, refused_, with_needy);
    std::vector<std::size_t> pending;
    for (std::size_t e = 0; e < matching.entries.size(); ++e) {
      const ClashEntry& entry = matching.entries[e];
      const int target = matching.place_of_entry[e];
      if (entry.fixed || target == kNoCell) continue;
      const WorkingSection& section = schedule_.sections[static_cast<std::size_t>(entry.section)];
      if (target == section.teacher * ScheduleGrid::kCells + section.cell) continue;
      pending.push_back(e);
    }
    bool refused_any = false;
    for (bool moved = true; moved && !pending.empty() && !out_of_work();) {
      moved = false;
      std::vector<std::size_t> waiting;
      for (std::size_t e : pending) {
        const int target = matching.place_of_entry[e];
        if (schedule_.entries_at(target / ScheduleGrid::kCells, target % ScheduleGrid::kCells) >
            0) {
          waiting.push_back(e);
          continue;
        }
        moved = true;
        if (try_move(matching.entries[e], target)) {
          placed_any = true;
          continue;
        }
        refused_.insert({matching.entries[e].section, target});
        refused_any = true;
      }
      pending = std::move(waiting);
    }
    if (!refused_any && pending.empty()) break;
  }
  return placed_any;
}

// One pass over every student in a drawn order: re-seat each, then move a
// blocker for each who still misses a request. True when anyone gained.
bool Search::seat_round() {
  const auto order = random_.permutation(schedule_.students.size());
  bool gained = false;
  for (std::size_t s : order) {
    if (out_of_work()) return false;
    gained = seating_.improve_student(static_cast<int>(s)) || gained;
  }
  report_progress();
  for (std::size_t s : order) {
    if (out_of_work()) return false;
    gained = seating_.move_a_blocker(static_cast<int>(s), random_) || gained;
  }
  report_progress();
  return gained;
}

void Search::seat_rounds() {
  while (!out_of_work() && seat_round()) {
  }
}

// Two sections of one course with one teacher in one period (two copies of
// an off-roll class the run placed together) become one where the
// students of the smaller fit elsewhere, the other copy among the places.
void Search::merge_twins(int teacher, int cell) {
  std::vector<int> here = schedule_.sections_at(teacher, cell);
  schedule_.sort_by_students(here);
  for (std::size_t k = 0; k < here.size(); ++k) {
    const WorkingSection& section = schedule_.sections[static_cast<std::size_t>(here[k])];
    if (section.prep || section.locked || section.spans_cells() || section.cell == kNoCell)
      continue;
    const bool twin =
        std::any_of(here.begin() + static_cast<std::ptrdiff_t>(k) + 1, here.end(), [&](int other) {
          return schedule_.sections[static_cast<std::size_t>(other)].course == section.course;
        });
    if (!twin || !seating_.empty_section(here[k])) continue;
    schedule_.close_section(here[k]);
    ++sections_closed_;
  }
}

// Where a teacher still has two entries in one period, only one can be
// taught: preps, entries their codes fix and locked sections keep the
// teacher, else the section with the most students (the earlier of equals
// in the run's table). The others stay where they are with their students
// and need a teacher. Their seats were not taught while the teacher was
// due elsewhere, so no student loses a taught seat.
void Search::leave_clash_losers_needing_teacher() {
  for (std::size_t teacher = 0; teacher < schedule_.teacher_names.size(); ++teacher) {
    for (int cell = 0; cell < ScheduleGrid::kCells; ++cell) {
      const int t = static_cast<int>(teacher);
      if (schedule_.entries_at(t, cell) < 2) continue;
      merge_twins(t, cell);
      if (schedule_.entries_at(t, cell) < 2) continue;
      const std::vector<int> here = schedule_.sections_at(t, cell);
      auto keeps_teacher = [&](int section) {
        const WorkingSection& entry = schedule_.sections[static_cast<std::size_t>(section)];
        return entry.prep || entry.locked ||
               schedule_.course_fixed[static_cast<std::size_t>(entry.course)];
      };
      const bool held = std::any_of(here.begin(), here.end(), keeps_teacher);
      const int kept = held ? kNoSection : entry_keeping_teacher(here, [&](int section) {
        return schedule_.sections[static_cast<std::size_t>(section)].students.size();
      });
      for (int section : here) {
        if (section == kept || keeps_teacher(section)) continue;
        schedule_.set_teacher(section, kNoTeacherId);
        ++sections_left_needing_teacher_;
      }
    }
  }
}

// Where students still miss a course, or hold it only untaught, and a free
// teacher could teach it, new sections open; the students they seat free
// seats elsewhere, which the seat rounds hand on. True when one opened.
bool Search::open_sections() {
  SectionOpening opening(schedule_, seating_);
  bool opened_any = false;
  for (int pass = 0; pass < kOpeningPasses && !out_of_work(); ++pass) {
    if (opening.open_sections([this] { return out_of_work(); }) == 0) break;
    opened_any = true;
    seat_rounds();
  }
  return opened_any;
}

// Courses with taught seats to spare hand teachers' periods on to courses
// that wait for a teacher; the students moved free seats the rounds hand on.
// True when a period was handed on.
bool Search::consolidate() {
  SectionOpening opening(schedule_, seating_);
  SectionConsolidation consolidation(schedule_, seating_, opening);
  const int handed_on = consolidation.consolidate([this] { return out_of_work(); });
  sections_closed_ += handed_on;
  if (handed_on > 0) seat_rounds();
  return handed_on > 0;
}

// A section that needs a teacher closes when its students all fit into the
// other sections of its course, so the staff are asked for no more sections
// than the students fill; the emptiest go first.
void Search::pack_sections_needing_teacher() {
  std::vector<int> needy;
  for (std::size_t x = 0; x < schedule_.sections.size(); ++x) {
    const WorkingSection& section = schedule_.sections[x];
    if (section.cell == kNoCell || section.fixed || section.spans_cells() ||
        !schedule_.needs_teacher(static_cast<int>(x)))
      continue;
    needy.push_back(static_cast<int>(x));
  }
  schedule_.sort_by_students(needy);
  for (int section : needy) {
    if (out_of_work()) return;
    const auto seated = schedule_.sections[static_cast<std::size_t>(section)].students.size();
    if (static_cast<int>(seated) > schedule_.free_seats_beside(section, false)) continue;
    if (!seating_.empty_section(section)) continue;
    schedule_.close_section(section);
    ++sections_closed_;
  }
}

// The tie-breaker: a section goes to another teacher who listed its course,
// is free in its cell and has fewer sections, when that raises the mean
// share of their courses that teachers teach (the new teacher gains the
// course, or the old one keeps another section of it). No clash, seat or
// student changes, and no teacher's load grows past another's.
void Search::hand_sections_to_teachers_who_asked() {
  // (teacher, course) -> sections, hashed: a large school asks for it once
  // per section and teacher of its course.
  std::unordered_map<std::int64_t, int> taught_sections;
  const auto courses = static_cast<std::int64_t>(schedule_.course_codes.size());
  auto taught = [&](int teacher, int course) -> int& {
    return taught_sections[teacher * courses + course];
  };
  for (const auto& section : schedule_.sections) {
    if (section.teacher == kNoTeacherId || section.cell == kNoCell) continue;
    ++taught(section.teacher, section.course);
  }
  const std::vector<int>& load = schedule_.load;
  // The credits a teacher's row gives for a course, as a share of the row.
  auto share = [&](int teacher, int course) {
    const auto& listed = schedule_.courses_of_teacher[static_cast<std::size_t>(teacher)];
    const int codes = schedule_.codes_of_teacher[static_cast<std::size_t>(teacher)];
    if (codes == 0) return 0.0;
    return static_cast<double>(std::count(listed.begin(), listed.end(), course)) / codes;
  };
  for (std::size_t x = 0; x < schedule_.sections.size(); ++x) {
    const WorkingSection& section = schedule_.sections[x];
    if (section.teacher == kNoTeacherId || section.cell == kNoCell || section.fixed ||
        section.prep || section.spans_cells())
      continue;
    const int from = section.teacher;
    const double loss = taught(from, section.course) == 1 ? share(from, section.course) : 0.0;
    int best = from;
    double best_gain = 1e-12;
    for (int to : schedule_.teachers_of_course[static_cast<std::size_t>(section.course)]) {
      if (to == from || schedule_.entries_at(to, section.cell) > 0 || !schedule_.has_room(to))
        continue;
      // Sections only go to a teacher with fewer, so no one's load grows
      // beyond another's.
      if (load[static_cast<std::size_t>(to)] + 1 >= load[static_cast<std::size_t>(from)]) continue;
      const double gain =
          (taught(to, section.course) == 0 ? share(to, section.course) : 0.0) - loss;
      if (gain > best_gain) {
        best = to;
        best_gain = gain;
      }
    }
    if (best == from) continue;
    --taught(from, section.course);
    ++taught(best, section.course);
    schedule_.set_teacher(static_cast<int>(x), best);
  }
}

// The clashes left, each in words: only entries their codes fix into one
// period can be left so.
std::vector<std::string> Search::fixed_clashes() const {
  std::vector<std::string> words;
  for (std::size_t teacher = 0; teacher < schedule_.teacher_names.size(); ++teacher) {
    for (int cell = 0; cell < ScheduleGrid::kCells; ++cell) {
      const auto& here = schedule_.sections_at(static_cast<int>(teacher), cell);
      if (here.size() < 2) continue;
      std::vector<std::string> entries;
      for (int section : here) {
        const WorkingSection& entry = schedule_.sections[static_cast<std::size_t>(section)];
        entries.push_back(
            (entry.prep ? "prep " : "section ") +
            schedule_.course_codes[static_cast<std::size_t>(entry.course)] + " " +
            plain_form(schedule_.course_names[static_cast<std::size_t>(entry.course)]));
      }
      words.push_back(plain_form(schedule_.teacher_names[teacher]) + " has " +
                      word_list(entries, " and ") + " in " + cell_label(cell) +
                      " (their codes fix their periods)");
    }
  }
  return words;
}

// Every rule the stage keeps, on the measures of the result: no figure
// worse than the run's, no student without a course they held, no seat
// taken from a taught section, no teacher past their limit.
bool Search::keeps_rules(const ScheduleFigures& after) const {
  const ScheduleFigures& before = before_;
  if (after.met() < before.met()) return false;
  if (after.students_complete < before.students_complete) return false;
  if (after.teacher_clashes > before.teacher_clashes) return false;
  if (after.met_taught < before.met_taught) return false;
  for (std::size_t s = 0; s < schedule_.students.size(); ++s) {
    if (!schedule_.keeps_what_they_had(static_cast<int>(s))) return false;
  }
  return true;
}

ImprovementResult Search::run() {
  ImprovementResult result;
  const ScheduleGrid& plain = state_.chosen_grid_with_preps;
  result.before = before_ = schedule_figures(state_, plain);
  // The bound needs none of the search, so the second core works it out.
  auto bound =
      std::async(std::launch::async, [this, &plain] { return staff_bound(state_, plain); });
  const std::vector<WorkingSection> plain_sections = schedule_.sections;

  // Clashes first: moves and teacher changes; of what is left, twin
  // sections merge and the others stay needing a teacher.
  place_sections(false);
  seat_rounds();
  leave_clash_losers_needing_teacher();
  // Then the staff's free periods: sections that need a teacher go to
  // teachers who listed their course, new sections open where students
  // still wait for a taught seat, and students move into the seats.
  for (int pass = 0; pass < kStaffingPasses && !out_of_work(); ++pass) {
    const bool placed = place_sections(true);
    seat_rounds();
    const bool opened = open_sections();
    const bool handed_on = consolidate();
    if (!placed && !opened && !handed_on) break;
  }
  pack_sections_needing_teacher();
  hand_sections_to_teachers_who_asked();
  result.budget_spent = seating_.work() >= budget_;

  result.grid = schedule_.to_grid(plain);
  result.after = schedule_figures(state_, result.grid);
  result.cut_short = cut_short_;
  if (cut_short_ || !keeps_rules(result.after)) {
    // The run's schedule, with no teacher in two places all the same.
    result.kept_run_schedule = true;
    schedule_ = WorkingSchedule(state_, plain);
    pin_locked_sections(schedule_, options_.locked_sections);
    sections_left_needing_teacher_ = 0;
    leave_clash_losers_needing_teacher();
    result.grid = schedule_.to_grid(plain);
    result.after = schedule_figures(state_, result.grid);
    result.sections_left_needing_teacher = sections_left_needing_teacher_;
  } else {
    for (std::size_t x = 0; x < schedule_.sections.size(); ++x) {
      const WorkingSection& now = schedule_.sections[x];
      if (now.cell == kNoCell) continue;
      if (x >= plain_sections.size()) {
        ++result.sections_opened;
        continue;
      }
      result.sections_moved += now.cell != plain_sections[x].cell;
      result.teachers_changed += now.teacher != plain_sections[x].teacher;
    }
    result.sections_closed = sections_closed_;
    result.sections_left_needing_teacher = sections_left_needing_teacher_;
  }
  result.bound = bound.get();
  result.fixed_clash_words = fixed_clashes();
  result.fixed_clashes = result.after.teacher_clashes;

  result.teacher_satisfaction_before = average_list_values(teacher_happiness(plain, state_));
  result.teacher_satisfaction_after = average_list_values(teacher_happiness(result.grid, state_));
  result.work_done = seating_.work();
  result.work_budget = budget_;
  return result;
}

}  // namespace

ImprovementResult improve_schedule(const RunState& state, const ImprovementOptions& options) {
  return Search(state, options).run();
}

}  // namespace tessivane
