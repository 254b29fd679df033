#include "improvement/student_seating.h"

#include <algorithm>

namespace tessivane {

namespace {

constexpr int kCells = ScheduleGrid::kCells;
// Blockers tried per full section.
constexpr std::size_t kBlockersTried = 6;

// One entry per cell, or per request: request lists hold at most as many
// entries as there are cells. Indexed by the int numbers the schedule uses
// for both.
template <class T>
struct Slots {
  std::array<T, kCells> items;

  T& operator[](int index) { return items[static_cast<std::size_t>(index)]; }
  const T& operator[](int index) const { return items[static_cast<std::size_t>(index)]; }
  void fill(const T& value) { items.fill(value); }
};

struct Edge {
  int cell;
  int section;
  bool taught;
};

// A request's options, at most one per cell, so one student's matching
// allocates nothing.
struct Options {
  std::array<Edge, kCells> edges;
  int count = 0;

  void add(Edge edge) { edges[static_cast<std::size_t>(count++)] = edge; }
  const Edge* begin() const { return edges.data(); }
  const Edge* end() const { return edges.data() + count; }
};

constexpr Edge kNoEdge{kNoCell, kNoSection, false};

// A seat in a section that spans two cells stays where it is.
bool movable_seat(const WorkingSchedule& schedule, int section) {
  return section != kNoSection && !schedule.brief(section).spans_cells;
}

// Augmenting paths over one student's requests and the fifteen cells. A
// request's options are built, by `source.build_options(request)`, only when
// a path reaches it: most requests are served where they sit and are never
// reached. A request served in a taught seat is re-routed only through taught
// seats, so no path lowers the count of taught seats.
template <class OptionSource>
class TimetableMatcher {
 public:
  TimetableMatcher(OptionSource& source, Slots<Options>& options, Slots<Edge>& chosen,
                   Slots<int>& request_in_cell)
      : source_(source), options_(options), chosen_(chosen), request_in_cell_(request_in_cell) {}

  // Serves the request, in a taught seat only when `taught_only`.
  bool augment(int request, bool taught_only) {
    visited_.fill(false);
    return reach(request, taught_only);
  }

 private:
  bool reach(int request, bool taught_only) {
    if (!built_[request]) {
      built_[request] = true;
      source_.build_options(request);
    }
    for (const Edge& edge : options_[request]) {
      if (taught_only && !edge.taught) continue;
      if (visited_[edge.cell]) continue;
      visited_[edge.cell] = true;
      const int holder = request_in_cell_[edge.cell];
      if (holder != -1 && !reach(holder, chosen_[holder].taught)) continue;
      request_in_cell_[edge.cell] = request;
      chosen_[request] = edge;
      return true;
    }
    return false;
  }

  OptionSource& source_;
  Slots<Options>& options_;
  Slots<Edge>& chosen_;
  Slots<int>& request_in_cell_;
  Slots<bool> visited_{};
  Slots<bool> built_{};
};

}  // namespace

// One plan's working state. Its phases run in the order `plan` calls them,
// each building on what the earlier ones left. It lives on the stack for one
// plan and holds fixed-size arrays only: the one allocation is the copy of
// the courses the student must keep.
class StudentSeating::Planner {
 public:
  Planner(const WorkingSchedule& schedule, const PlanQuery& query)
      : schedule_(schedule),
        query_(query),
        who_(schedule.students[static_cast<std::size_t>(query.student)]),
        request_count_(static_cast<int>(std::min(who_.requests.size(), std::size_t{kCells}))),
        real_count_(std::max(who_.real_count, 0)),
        kept_left_(who_.kept_courses) {
    present_seat_.fill(kNoEdge);
    chosen_.fill(kNoEdge);
    request_in_cell_.fill(-1);
  }

  // A section in two cells cannot move: both its cells stay, and it serves
  // the first request of its course where it stands.
  void serve_from_seats_in_two_cells() {
    for (int cell = 0; cell < kCells; ++cell) {
      const int section = seat_in(cell);
      if (section == kNoSection || movable_seat(schedule_, section)) continue;
      seat_stays_[cell] = true;
      if (schedule_.brief(section).cell != cell) continue;  // in two cells: once
      const int request = claim_request(section);
      if (request == -1) continue;
      served_in_place_[request] = true;
      in_place_taught_[request] = schedule_.taught(section);
    }
  }

  // Gives each request the student's present seat of its course, taught
  // seats first, so a course held in a taught and an untaught seat keeps the
  // taught one as its own. A seat no request explains stays. The seat the
  // student is leaving serves nothing and is given up.
  void match_present_seats() {
    for (bool taught_pass : {true, false}) {
      for (int cell = 0; cell < kCells; ++cell) {
        const int section = seat_in(cell);
        if (!movable_seat(schedule_, section) || section == query_.leaving) continue;
        if (schedule_.taught(section) != taught_pass) continue;
        const int request = claim_request(section);
        if (request == -1) {
          seat_stays_[cell] = true;
          continue;
        }
        present_seat_[request] = Edge{cell, section, taught_pass};
      }
    }
  }

  // The matching starts from the present taught seats of requests the
  // student asked for, and from the untaught seats of courses the student
  // must keep; other present seats are only the first option of their
  // request, so a taught seat of another request may take their period.
  void start_from_seats_to_keep() {
    for (int request = 0; request < real_count_; ++request) {
      if (served_in_place_[request]) cross_off_kept(course_of(request));
    }
    for (bool taught_pass : {true, false}) {
      for (int request = 0; request < real_count_; ++request) {
        const Edge& seat = present_seat_[request];
        if (seat.section == kNoSection || seat.taught != taught_pass) continue;
        if (!cross_off_kept(course_of(request)) && !taught_pass) continue;
        chosen_[request] = seat;
        request_in_cell_[seat.cell] = request;
      }
    }
    for (int request = 0; request < request_count_; ++request)
      served_[request] = served_in_place_[request] || chosen_[request].section != kNoSection;
  }

  void seat_asked_for_in_taught_seats() { seat_unserved(real_count_, true); }

  // Each request the student asked for that holds an untaught seat looks for
  // a path to a taught one.
  void trade_untaught_for_taught() {
    for (int request = 0; request < real_count_; ++request) {
      const Edge held = chosen_[request];
      if (held.section == kNoSection || held.taught) continue;
      request_in_cell_[held.cell] = -1;
      if (matcher_.augment(request, true)) continue;
      // A search that fails changes nothing: the request takes its seat back.
      request_in_cell_[held.cell] = request;
      chosen_[request] = held;
    }
  }

  // Every request still unserved, fillers included, in any seat.
  void seat_the_rest() { seat_unserved(request_count_, false); }

  // The seats of the timetable found: the seats that stay and the matched
  // ones; every other cell free.
  Seats seats() const {
    Seats result = who_.seat;
    for (int cell = 0; cell < kCells; ++cell) {
      if (!seat_stays_[cell]) result[static_cast<std::size_t>(cell)] = kNoSection;
    }
    for (int request = 0; request < request_count_; ++request) {
      const Edge& seat = chosen_[request];
      if (seat.section != kNoSection) result[static_cast<std::size_t>(seat.cell)] = seat.section;
    }
    return result;
  }

  // A request served by a section in two cells counts as taught as that
  // section is.
  Met met() const {
    Met result;
    for (int request = 0; request < request_count_; ++request) {
      if (!served_[request]) continue;
      ++result.all;
      if (request >= real_count_) continue;
      ++result.real;
      result.taught +=
          served_in_place_[request] ? in_place_taught_[request] : chosen_[request].taught;
    }
    return result;
  }

  // The request's options: its present seat first, then per cell the
  // student's own seat of the course or the best section with a free seat.
  // The matcher asks for them when a path first reaches the request.
  void build_options(int request) {
    if (served_in_place_[request]) return;
    const Edge& present = present_seat_[request];
    if (present.section != kNoSection) options_[request].add(present);
    const int course = course_of(request);
    for (int cell = 0; cell < kCells; ++cell) {
      if (seat_stays_[cell] || cell == present.cell) continue;
      const int section = seat_for(course, cell);
      if (section != kNoSection)
        options_[request].add(Edge{cell, section, schedule_.taught(section)});
    }
  }

 private:
  int seat_in(int cell) const { return who_.seat[static_cast<std::size_t>(cell)]; }
  int course_of(int request) const { return who_.requests[static_cast<std::size_t>(request)]; }

  // The first request of the section's course no seat claimed yet, now
  // claimed; -1 when none.
  int claim_request(int section) {
    const int course = schedule_.brief(section).course;
    for (int request = 0; request < request_count_; ++request) {
      if (claimed_[request] || course_of(request) != course) continue;
      claimed_[request] = true;
      return request;
    }
    return -1;
  }

  // Crosses one entry of the course off the courses the student must keep;
  // false when none is left.
  bool cross_off_kept(int course) {
    const auto found = std::find(kept_left_.begin(), kept_left_.end(), course);
    if (found == kept_left_.end()) return false;
    kept_left_.erase(found);
    return true;
  }

  void seat_unserved(int count, bool taught_only) {
    for (int request = 0; request < count; ++request) {
      if (!served_[request]) served_[request] = matcher_.augment(request, taught_only);
    }
  }

  // The student's own seat of the course in the cell comes first; else the
  // best section with a free seat.
  int seat_for(int course, int cell) const {
    const int own = seat_in(cell);
    if (own != kNoSection && own != query_.leaving) {
      const auto& seat = schedule_.brief(own);
      if (seat.course == course && seat.cell == cell && !seat.spans_cells) return own;
    }
    int best = kNoSection;
    for (const auto& option : schedule_.free_sections(course, cell)) {
      if (option.section == query_.leaving) continue;
      best = option.section;
      break;
    }
    const int freed = query_.seat_freed_in;
    if (frees_a_seat_of(course, cell) && (best == kNoSection || better_option(freed, best)))
      return freed;
    return best;
  }

  // Whether the full section the query counts as having a free seat is one
  // of the course in the cell, and not the one the student is leaving.
  bool frees_a_seat_of(int course, int cell) const {
    const int freed = query_.seat_freed_in;
    if (freed == kNoSection || freed == query_.leaving) return false;
    const WorkingSection& section = schedule_.sections[static_cast<std::size_t>(freed)];
    return section.course == course && section.cell == cell && !section.spans_cells() &&
           !section.has_free_seat();
  }

  // Of two options in one cell: a taught one, then the emptier, then the
  // earlier.
  bool better_option(int a, int b) const {
    if (schedule_.taught(a) != schedule_.taught(b)) return schedule_.taught(a);
    if (size_of(a) != size_of(b)) return size_of(a) < size_of(b);
    return a < b;
  }

  std::size_t size_of(int section) const {
    return schedule_.sections[static_cast<std::size_t>(section)].students.size();
  }

  const WorkingSchedule& schedule_;
  const PlanQuery query_;
  const WorkingStudent& who_;
  const int request_count_;
  const int real_count_;
  // The courses the student must keep that no seat is kept for yet.
  std::vector<int> kept_left_;

  // Per cell: the seat there stays whatever the plan (a section in two
  // cells, or a seat no request explains), so no request is offered the
  // cell.
  Slots<bool> seat_stays_{};
  // Per request: claimed by a present seat of its course.
  Slots<bool> claimed_{};
  // Per request: served by a section in two cells, and whether it is taught.
  Slots<bool> served_in_place_{};
  Slots<bool> in_place_taught_{};
  // Per request: the student's present movable seat of its course.
  Slots<Edge> present_seat_;
  // Per request: the seat the matching gives it, and whether it is served.
  Slots<Edge> chosen_;
  Slots<bool> served_{};
  // Per cell: the request whose chosen seat is there; -1 when none.
  Slots<int> request_in_cell_;
  Slots<Options> options_;
  TimetableMatcher<Planner> matcher_{*this, options_, chosen_, request_in_cell_};
};

StudentSeating::Plan StudentSeating::plan(const PlanQuery& query) {
  ++work_;
  Planner planner(schedule_, query);
  planner.serve_from_seats_in_two_cells();
  planner.match_present_seats();
  planner.start_from_seats_to_keep();
  // Augmenting paths keep every request they find served, so the order of
  // the passes is the order of what counts: requests the student asked for
  // in new taught seats, then untaught seats traded for taught ones, then
  // any seat; fillers last.
  planner.seat_asked_for_in_taught_seats();
  planner.trade_untaught_for_taught();
  planner.seat_the_rest();
  return Plan{.seats = planner.seats(), .before = met(query.student), .after = planner.met()};
}

StudentSeating::Met StudentSeating::met(int student) const {
  const WorkingStudent& who = schedule_.students[static_cast<std::size_t>(student)];
  // Courses held, taught ones first.
  std::array<int, kCells> held;
  int held_count = 0;
  int taught_count = 0;
  for (bool taught_pass : {true, false}) {
    for (int cell = 0; cell < kCells; ++cell) {
      const int section = who.seat[static_cast<std::size_t>(cell)];
      if (section == kNoSection) continue;
      const auto& seat = schedule_.brief(section);
      if (seat.cell != cell || seat.untaught == taught_pass) continue;  // in two cells: once
      held[static_cast<std::size_t>(held_count++)] = seat.course;
    }
    if (taught_pass) taught_count = held_count;
  }
  Met result;
  const auto held_end = held.begin() + held_count;
  for (std::size_t r = 0; r < who.requests.size(); ++r) {
    const auto found = std::find(held.begin(), held_end, who.requests[r]);
    if (found == held_end) continue;
    const bool taught = found - held.begin() < taught_count;
    *found = -1;  // used up
    ++result.all;
    if (static_cast<int>(r) >= who.real_count) continue;
    ++result.real;
    result.taught += taught;
  }
  return result;
}

std::vector<int> StudentSeating::missing_courses(int student) const {
  return courses_without(student, false);
}

std::vector<int> StudentSeating::untaught_courses(int student) const {
  return courses_without(student, true);
}

std::vector<int> StudentSeating::courses_without(int student, bool taught_only) const {
  const WorkingStudent& who = schedule_.students[static_cast<std::size_t>(student)];
  std::vector<int> missing(who.requests.begin(), who.requests.begin() + who.real_count);
  for (int cell = 0; cell < kCells; ++cell) {
    const int section = who.seat[static_cast<std::size_t>(cell)];
    if (section == kNoSection) continue;
    const auto& seat = schedule_.brief(section);
    if (seat.cell != cell) continue;  // a section in two cells counts once
    if (taught_only && seat.untaught) continue;
    const auto found = std::find(missing.begin(), missing.end(), seat.course);
    if (found != missing.end()) missing.erase(found);
  }
  return missing;
}

void StudentSeating::take(int student, const Seats& seats) {
  const Seats present = schedule_.students[static_cast<std::size_t>(student)].seat;
  for (int cell = 0; cell < kCells; ++cell) {
    const int section = present[static_cast<std::size_t>(cell)];
    if (section != seats[static_cast<std::size_t>(cell)] && movable_seat(schedule_, section))
      schedule_.unseat(student, section);
  }
  for (int cell = 0; cell < kCells; ++cell) {
    const int section = seats[static_cast<std::size_t>(cell)];
    if (section != present[static_cast<std::size_t>(cell)] && movable_seat(schedule_, section))
      schedule_.seat(student, section);
  }
}

bool StudentSeating::improve_student(int student) {
  const WorkingStudent& who = schedule_.students[static_cast<std::size_t>(student)];
  if (who.requests.empty()) return false;
  if (settled(student, settled_at_)) return false;
  // Nothing to gain for a student who has every request, those they asked
  // for in taught seats.
  const Met now = met(student);
  if (now.taught >= who.real_count &&
      now.all >= static_cast<int>(std::min(who.requests.size(), std::size_t{kCells})))
    return false;
  const Plan better = plan({.student = student});
  if (!(better.before < better.after) || !schedule_.keeps_what_they_had(student, better.seats)) {
    settled_at_[static_cast<std::size_t>(student)] = schedule_.changes();
    return false;
  }
  take(student, better.seats);
  settled_at_[static_cast<std::size_t>(student)] = 0;
  return true;
}

bool StudentSeating::settled(int student, const std::vector<std::int64_t>& settled_at) const {
  const std::int64_t since = settled_at[static_cast<std::size_t>(student)];
  if (since == 0) return false;
  const auto& requests = schedule_.students[static_cast<std::size_t>(student)].requests;
  return std::all_of(requests.begin(), requests.end(),
                     [&](int course) { return schedule_.course_changed_at(course) <= since; });
}

// Whether another section of the course has a free seat a student of a
// full one could take without giving up a taught seat: a taught one, or any
// for a student leaving an untaught section.
bool StudentSeating::room_elsewhere(int course, bool taught) const {
  for (int cell = 0; cell < kCells; ++cell) {
    const auto& free = schedule_.free_sections(course, cell);
    // Taught sections are listed first.
    if (!free.empty() && (!taught || !free.front().untaught)) return true;
  }
  return false;
}

// Whether the student could move from the full section to a free seat of
// its course, as well taught, in a period they have free.
bool StudentSeating::steps_aside(int student, int full) const {
  const WorkingStudent& who = schedule_.students[static_cast<std::size_t>(student)];
  const WorkingSection& own = schedule_.sections[static_cast<std::size_t>(full)];
  const bool taught = schedule_.taught(full);
  for (int cell = 0; cell < kCells; ++cell) {
    if (who.seat[static_cast<std::size_t>(cell)] != kNoSection) continue;
    for (const auto& other : schedule_.free_sections(own.course, cell)) {
      if (other.section == full) continue;
      if (!other.untaught || !taught) return true;
    }
  }
  return false;
}

bool StudentSeating::move_a_blocker(int student, RandomSource& random) {
  const WorkingStudent& who = schedule_.students[static_cast<std::size_t>(student)];
  if (who.requests.empty()) return false;
  // A search that found no blocker to move is not made again until one of
  // the student's courses changed; a change elsewhere that would free a
  // blocker is left to the next change of theirs.
  if (settled(student, blockers_settled_at_)) return false;
  const Met now = met(student);
  if (now.taught >= who.real_count) return false;
  blockers_settled_at_[static_cast<std::size_t>(student)] = schedule_.changes();

  // Full sections of courses the student misses, and full taught ones of
  // courses the student holds untaught, where a student of the section could
  // step aside into a free seat as well taught.
  const std::vector<int> untaught = untaught_courses(student);
  if (untaught.empty()) return false;
  const std::vector<int> missing = missing_courses(student);
  std::vector<int> full_sections;
  const auto asked = who.requests.begin();
  for (int r = 0; r < who.real_count; ++r) {
    const int course = who.requests[static_cast<std::size_t>(r)];
    if (std::find(asked, asked + r, course) != asked + r) continue;  // listed already
    if (std::find(untaught.begin(), untaught.end(), course) == untaught.end()) continue;
    const bool held = std::find(missing.begin(), missing.end(), course) == missing.end();
    const bool room_from_taught = room_elsewhere(course, true);
    const bool room_from_untaught = !held && room_elsewhere(course, false);
    if (!room_from_taught && !room_from_untaught) continue;
    for (const auto& full : schedule_.full_sections(course)) {
      if (who.seat[static_cast<std::size_t>(full.cell)] == full.section) continue;
      const bool taught = schedule_.taught(full.section);
      if (held && !taught) continue;
      if (!(taught ? room_from_taught : room_from_untaught)) continue;
      full_sections.push_back(full.section);
    }
  }
  // How many requests a plan meets depends on which cells offer each request
  // a seat, not on which section it is: counting one full section of a
  // course as free meets as many as counting another in the same cell that
  // is as well taught. Every blocker tried is put back, so the count found
  // for the first holds for the rest; each still counts as a timetable
  // evaluated, so the work done stays the same.
  struct Counted {
    int course;
    int cell;
    bool untaught;
    Met after;
  };
  std::vector<Counted> counted;
  auto met_with = [&](int section) {
    const auto& brief = schedule_.brief(section);
    for (const Counted& seen : counted) {
      if (seen.course != brief.course || seen.cell != brief.cell || seen.untaught != brief.untaught)
        continue;
      ++work_;
      return seen.after;
    }
    const Met after = plan({.student = student, .seat_freed_in = section}).after;
    counted.push_back({brief.course, brief.cell, brief.untaught, after});
    return after;
  };
  for (int section : full_sections) {
    if (!(now < met_with(section))) continue;
    std::vector<int> blockers = schedule_.sections[static_cast<std::size_t>(section)].students;
    uniform_shuffle(blockers, random);
    // Blockers who can step straight into a free seat of the course are
    // tried first, and only a few: each try is two timetables.
    std::stable_partition(blockers.begin(), blockers.end(),
                          [&](int blocker) { return steps_aside(blocker, section); });
    if (blockers.size() > kBlockersTried) blockers.resize(kBlockersTried);
    for (int blocker : blockers) {
      const Plan elsewhere = plan({.student = blocker, .leaving = section});
      if (elsewhere.after < elsewhere.before) continue;
      const Seats kept = schedule_.students[static_cast<std::size_t>(blocker)].seat;
      take(blocker, elsewhere.seats);
      if (!schedule_.keeps_what_they_had(blocker)) {
        take(blocker, kept);
        continue;
      }
      const Plan gained = plan({.student = student});
      if ((now.taught < gained.after.taught || now.real < gained.after.real) &&
          schedule_.keeps_what_they_had(student, gained.seats)) {
        take(student, gained.seats);
        return true;
      }
      take(blocker, kept);
    }
  }
  return false;
}

int StudentSeating::sections_held(int student, int course) const {
  const WorkingStudent& who = schedule_.students[static_cast<std::size_t>(student)];
  int held = 0;
  for (int cell = 0; cell < kCells; ++cell) {
    const int section = who.seat[static_cast<std::size_t>(cell)];
    if (section == kNoSection) continue;
    const auto& seat = schedule_.brief(section);
    held += seat.cell == cell && seat.course == course;
  }
  return held;
}

bool StudentSeating::empty_section(int section) {
  const std::vector<int> seated = schedule_.sections[static_cast<std::size_t>(section)].students;
  const int course = schedule_.sections[static_cast<std::size_t>(section)].course;
  std::vector<std::pair<int, Seats>> undo;
  for (int student : seated) {
    const Plan elsewhere = plan({.student = student, .leaving = section});
    const int held = sections_held(student, course);
    const Seats kept = schedule_.students[static_cast<std::size_t>(student)].seat;
    take(student, elsewhere.seats);
    undo.emplace_back(student, kept);
    if (elsewhere.after < elsewhere.before || !schedule_.keeps_what_they_had(student) ||
        sections_held(student, course) < held) {
      for (auto it = undo.rbegin(); it != undo.rend(); ++it) take(it->first, it->second);
      return false;
    }
  }
  return true;
}

void StudentSeating::reseat(int student) {
  if (schedule_.students[static_cast<std::size_t>(student)].requests.empty()) return;
  take(student, plan({.student = student}).seats);
}

bool StudentSeating::step_back_into(int student, int section) {
  const WorkingSection& wanted = schedule_.sections[static_cast<std::size_t>(section)];
  if (!wanted.has_free_seat() || wanted.spans_cells()) return false;
  const WorkingStudent& who = schedule_.students[static_cast<std::size_t>(student)];
  const int in_the_way = who.seat[static_cast<std::size_t>(wanted.cell)];
  if (!movable_seat(schedule_, in_the_way)) return false;
  const int course = schedule_.brief(in_the_way).course;
  const bool taught = schedule_.taught(in_the_way);
  for (int cell = 0; cell < kCells; ++cell) {
    if (who.seat[static_cast<std::size_t>(cell)] != kNoSection) continue;
    const auto& free = schedule_.free_sections(course, cell);
    // Taught sections are listed first.
    if (free.empty() || (taught && free.front().untaught)) continue;
    const int other = free.front().section;
    schedule_.unseat(student, in_the_way);
    schedule_.seat(student, other);
    schedule_.seat(student, section);
    return true;
  }
  return false;
}

}  // namespace tessivane
