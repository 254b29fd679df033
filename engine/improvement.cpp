#include "engine/improvement.h"

#include <algorithm>
#include <chrono>
#include <sstream>
#include <unordered_map>

#include "engine/clash_matching.h"
#include "engine/scoring.h"
#include "engine/section_locks.h"
#include "engine/section_opening.h"
#include "engine/student_seating.h"
#include "engine/working_schedule.h"

namespace tessivane {

namespace {

// Keeps the stage's draws apart from the run's, which reseeded with the
// same number.
constexpr std::uint64_t kStageSeedSalt = 0x696D70726F766521ULL;
// How often the sections' places are matched again after a move was refused.
constexpr int kMatchingRounds = 4;
// Passes of opening sections, each followed by seat rounds that move
// students into the new seats.
constexpr int kOpeningPasses = 6;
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
  void move_sections();
  bool try_move(const ClashEntry& entry, int target);
  bool keeps_rules(const ScheduleMeasures& after) const;
  bool seat_round();
  bool has_twin(int section) const;
  void hand_sections_to_teachers_who_asked();
  void close_clashing_sections(ClashMatching& matching);
  void open_sections();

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
  ScheduleMeasures before_;
  std::int64_t sections_closed_ = 0;
  int steps_ = 0;
};

// Moves one section to its place (teacher * cells + cell) and re-seats the
// students who sat elsewhere in that cell. Taken back when a student would
// lose a course they held, or the new teacher would pass their limit.
bool Search::try_move(const ClashEntry& entry, int target) {
  const int cell = target % ScheduleGrid::kCells;
  const int teacher = target / ScheduleGrid::kCells;
  const WorkingSection& section = schedule_.sections[static_cast<std::size_t>(entry.section)];
  if (teacher != section.teacher && !schedule_.has_room(teacher)) return false;
  schedule_.begin_trial();
  const std::vector<int> dropped = schedule_.move_section(entry.section, cell, teacher);
  bool keeps = true;
  for (int student : dropped) {
    seating_.reseat(student, entry.section);
    keeps = keeps && schedule_.keeps_what_they_had(student);
  }
  if (!keeps) {
    schedule_.undo_trial();
    return false;
  }
  schedule_.keep_trial();
  return true;
}

// Moves the sections to the places a maximum matching gives them, one at a
// time; a move that would break a rule is refused and the matching is
// sought again without it, a few times.
void Search::move_sections() {
  for (int round = 0; round < kMatchingRounds && !out_of_work(); ++round) {
    const ClashMatching matching = match_sections_to_places(schedule_, refused_);
    bool refused_any = false;
    for (std::size_t e = 0; e < matching.entries.size() && !out_of_work(); ++e) {
      const ClashEntry& entry = matching.entries[e];
      const int target = matching.place_of_entry[e];
      if (entry.fixed || target == kNoCell) continue;
      const WorkingSection& section = schedule_.sections[static_cast<std::size_t>(entry.section)];
      if (target == section.teacher * ScheduleGrid::kCells + section.cell) continue;
      if (try_move(entry, target)) continue;
      refused_.insert({entry.section, target});
      refused_any = true;
    }
    if (!refused_any) return;
  }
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

// A fixed section may only close into another section of its course in
// the same cell: two identical late-start sections become one, while an
// off-roll section that runs in every period keeps all its copies.
bool Search::has_twin(int section) const {
  const WorkingSection& own = schedule_.sections[static_cast<std::size_t>(section)];
  const auto& siblings = schedule_.sections_of_course[static_cast<std::size_t>(own.course)];
  return std::any_of(siblings.begin(), siblings.end(), [&](int other) {
    return other != section && schedule_.sections[static_cast<std::size_t>(other)].cell == own.cell;
  });
}

// A clash that no move can remove goes when one of the sections competing
// for the teacher's periods closes, if its students all fit elsewhere.
void Search::close_clashing_sections(ClashMatching& matching) {
  for (std::size_t e = 0; e < matching.entries.size(); ++e) {
    if (out_of_work()) return;
    if (matching.place_of_entry[e] != kNoCell) continue;
    // The entry competes for its places with the entries holding them,
    // found through the places rather than a read of every entry.
    std::vector<std::size_t> competing = {e};
    for (int target : matching.places[e]) {
      const int holder = matching.entry_of_place[static_cast<std::size_t>(target)];
      if (holder != kNoSection) competing.push_back(static_cast<std::size_t>(holder));
    }
    std::sort(competing.begin(), competing.end());
    competing.erase(std::unique(competing.begin(), competing.end()), competing.end());
    std::vector<int> candidates;
    for (std::size_t other : competing) {
      const ClashEntry& entry = matching.entries[other];
      const WorkingSection& section = schedule_.sections[static_cast<std::size_t>(entry.section)];
      if (section.prep || section.locked || section.spans_cells() || section.cell == kNoCell)
        continue;
      if (entry.fixed && !has_twin(entry.section)) continue;
      candidates.push_back(entry.section);
    }
    std::stable_sort(candidates.begin(), candidates.end(), [&](int a, int b) {
      return schedule_.sections[static_cast<std::size_t>(a)].students.size() <
             schedule_.sections[static_cast<std::size_t>(b)].students.size();
    });
    for (int section : candidates) {
      if (!seating_.empty_section(section)) continue;
      schedule_.close_section(section);
      ++sections_closed_;
      break;
    }
  }
}

// Where students still miss a course a free teacher could teach, new
// sections open; the students they seat free seats elsewhere, which the
// seat rounds hand on.
void Search::open_sections() {
  SectionOpening opening(schedule_, seating_);
  for (int pass = 0; pass < kOpeningPasses && !out_of_work(); ++pass) {
    if (opening.open_sections([this] { return out_of_work(); }) == 0) return;
    while (!out_of_work() && seat_round()) {
    }
  }
}

// The tie-breaker: a section goes to another teacher who listed its course,
// is free in its cell and has fewer sections, when that raises the mean
// share of their courses that teachers teach (the new teacher gains the
// course, or the old one keeps another section of it). No clash, seat or
// student changes, and no teacher's load grows past another's.
void Search::hand_sections_to_teachers_who_asked() {
  const std::size_t teachers = schedule_.teacher_names.size();
  std::vector<int> busy(teachers * ScheduleGrid::kCells, 0);
  // (teacher, course) -> sections, hashed: a large school asks for it once
  // per section and teacher of its course.
  std::unordered_map<std::int64_t, int> taught_sections;
  const auto courses = static_cast<std::int64_t>(schedule_.course_codes.size());
  auto taught = [&](int teacher, int course) -> int& {
    return taught_sections[teacher * courses + course];
  };
  auto entries_of = [&](int teacher, int cell) -> int& {
    return busy[static_cast<std::size_t>(teacher * ScheduleGrid::kCells + cell)];
  };
  for (const auto& section : schedule_.sections) {
    if (section.teacher == kNoTeacherId || section.cell == kNoCell) continue;
    ++entries_of(section.teacher, section.cell);
    for (int cell : section.extra_cells) ++entries_of(section.teacher, cell);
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
  for (auto& section : schedule_.sections) {
    if (section.teacher == kNoTeacherId || section.cell == kNoCell || section.fixed || section.prep)
      continue;
    const int from = section.teacher;
    const double loss = taught(from, section.course) == 1 ? share(from, section.course) : 0.0;
    int best = from;
    double best_gain = 1e-12;
    for (int to : schedule_.teachers_of_course[static_cast<std::size_t>(section.course)]) {
      if (to == from || entries_of(to, section.cell) > 0 || !schedule_.has_room(to)) continue;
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
    --entries_of(from, section.cell);
    ++entries_of(best, section.cell);
    --taught(from, section.course);
    ++taught(best, section.course);
    schedule_.move_section(static_cast<int>(&section - schedule_.sections.data()), section.cell,
                           best);
  }
}

// Every rule the stage keeps, on the measures of the result: no figure
// worse than the run's, no student without a course they held, no seat
// taken from a taught section, no teacher past their limit.
bool Search::keeps_rules(const ScheduleMeasures& after) const {
  const ScheduleMeasures& before = before_;
  if (after.real_requests_met < before.real_requests_met) return false;
  if (after.students_fully_met < before.students_fully_met) return false;
  if (after.teacher_clashes > before.teacher_clashes) return false;
  if (after.taught_seats < before.taught_seats) return false;
  for (std::size_t t = 0; t < schedule_.load.size(); ++t) {
    if (schedule_.load[t] > schedule_.load_limit[t]) return false;
  }
  for (std::size_t s = 0; s < schedule_.students.size(); ++s) {
    if (!schedule_.keeps_what_they_had(static_cast<int>(s))) return false;
  }
  return true;
}

ImprovementResult Search::run() {
  ImprovementResult result;
  const ScheduleGrid& plain = state_.chosen_grid_with_preps;
  result.before = before_ = measure_schedule(state_, plain);
  const std::vector<WorkingSection> plain_sections = schedule_.sections;

  move_sections();
  while (!out_of_work() && seat_round()) {
  }
  for (int closing = 0; closing < 3 && !out_of_work(); ++closing) {
    ClashMatching now = match_sections_to_places(schedule_, refused_);
    if (now.deficit() == 0) break;
    const auto closed_before = sections_closed_;
    close_clashing_sections(now);
    if (sections_closed_ == closed_before) break;
    move_sections();
    while (!out_of_work() && seat_round()) {
    }
  }
  open_sections();
  hand_sections_to_teachers_who_asked();

  result.grid = schedule_.to_grid(plain);
  result.after = measure_schedule(state_, result.grid);
  result.cut_short = cut_short_;
  if (cut_short_ || !keeps_rules(result.after)) {
    result.kept_run_schedule = true;
    result.grid = plain;
    result.after = result.before;
    schedule_ = WorkingSchedule(state_, plain);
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
  }
  const ClashMatching left = match_sections_to_places(schedule_);
  result.clash_reasons = clash_reasons(schedule_, left);
  result.unavoidable_clashes = left.deficit();
  result.removable_clashes_left = result.after.teacher_clashes - left.deficit();

  std::ostringstream quiet;
  Xoshiro256Random unused(0);
  StageContext context{quiet, unused};
  result.student_satisfaction_before = schedule_checker_students(plain, state_, context);
  result.teacher_satisfaction_before = schedule_checker_teachers(plain, state_, context);
  result.student_satisfaction_after = schedule_checker_students(result.grid, state_, context);
  result.teacher_satisfaction_after = schedule_checker_teachers(result.grid, state_, context);
  result.work_done = seating_.work();
  return result;
}

}  // namespace

ImprovementResult improve_schedule(const RunState& state, const ImprovementOptions& options) {
  return Search(state, options).run();
}

}  // namespace tessivane
