#include "improvement/student_seating.h"

#include <algorithm>

namespace tessivane {

namespace {

constexpr int kCells = ScheduleGrid::kCells;
// Blockers tried per full section.
constexpr std::size_t kBlockersTried = 6;

struct Edge {
  int cell;
  int section;
  bool taught;
};

// A request's options, at most one per cell. Request lists hold at most as
// many entries as there are cells, so one student's matching allocates
// nothing.
struct Options {
  std::array<Edge, kCells> edges;
  int count = 0;

  void add(Edge edge) { edges[static_cast<std::size_t>(count++)] = edge; }
  const Edge* begin() const { return edges.data(); }
  const Edge* end() const { return edges.data() + count; }
};
using PerRequest = std::array<Options, kCells>;

constexpr Edge kNoEdge{kNoCell, kNoSection, false};

// Augmenting paths over one student's requests and the fifteen cells. A
// request's options are built only when a path reaches it: most requests are
// served where they sit and are never reached. A request served in a taught
// seat is re-routed only through taught seats, so no path lowers the count
// of taught seats.
template <class BuildOptions>
class TimetableMatcher {
 public:
  TimetableMatcher(PerRequest& edges, BuildOptions& build, std::array<Edge, kCells>& chosen,
                   std::array<int, kCells>& request_in_cell)
      : edges_(edges), build_(build), chosen_(chosen), request_in_cell_(request_in_cell) {}

  // Serves the request, in a taught seat only when `taught_only`.
  bool augment(int request, bool taught_only) {
    visited_.fill(false);
    return reach(request, taught_only);
  }

 private:
  bool reach(int request, bool taught_only) {
    if (!built_[static_cast<std::size_t>(request)]) {
      built_[static_cast<std::size_t>(request)] = true;
      build_(static_cast<std::size_t>(request));
    }
    for (const Edge& edge : edges_[static_cast<std::size_t>(request)]) {
      if (taught_only && !edge.taught) continue;
      auto cell = static_cast<std::size_t>(edge.cell);
      if (visited_[cell]) continue;
      visited_[cell] = true;
      const int holder = request_in_cell_[cell];
      if (holder != -1 && !reach(holder, chosen_[static_cast<std::size_t>(holder)].taught))
        continue;
      request_in_cell_[cell] = request;
      chosen_[static_cast<std::size_t>(request)] = edge;
      return true;
    }
    return false;
  }

  PerRequest& edges_;
  BuildOptions& build_;
  std::array<Edge, kCells>& chosen_;
  std::array<int, kCells>& request_in_cell_;
  std::array<bool, kCells> visited_{};
  std::array<bool, kCells> built_{};
};

}  // namespace

bool StudentSeating::movable_seat(int section) const {
  return section != kNoSection && !schedule_.brief(section).spans_cells;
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

StudentSeating::Plan StudentSeating::plan_with(int student, int forbidden, int extra) {
  ++work_;
  const WorkingStudent& who = schedule_.students[static_cast<std::size_t>(student)];
  const std::size_t request_count = std::min(who.requests.size(), std::size_t{kCells});
  const auto real_count = static_cast<std::size_t>(std::max(who.real_count, 0));
  Plan result;
  result.seats = who.seat;
  result.before = met(student);

  // Seats that stay whatever happens: sections in two cells, and seats no
  // request explains.
  std::array<bool, kCells> locked{};
  std::array<bool, kCells> served{};
  // Served by a seat that stays, and whether that seat is taught.
  std::array<bool, kCells> served_in_place{};
  std::array<bool, kCells> served_taught{};
  std::array<Edge, kCells> present;
  present.fill(kNoEdge);
  auto serve_from_seat = [&](int section) {
    const int course = schedule_.brief(section).course;
    for (std::size_t r = 0; r < request_count; ++r) {
      if (served[r] || who.requests[r] != course) continue;
      served[r] = true;
      return static_cast<int>(r);
    }
    return -1;
  };
  for (int cell = 0; cell < kCells; ++cell) {
    const int section = who.seat[static_cast<std::size_t>(cell)];
    if (section == kNoSection || movable_seat(section)) continue;
    locked[static_cast<std::size_t>(cell)] = true;
    if (schedule_.brief(section).cell != cell) continue;
    const int request = serve_from_seat(section);
    if (request == -1) continue;
    served_in_place[static_cast<std::size_t>(request)] = true;
    served_taught[static_cast<std::size_t>(request)] = schedule_.taught(section);
  }
  // Taught seats are matched to requests first, so a course held in a
  // taught and an untaught seat keeps the taught one as its own.
  for (bool taught_pass : {true, false}) {
    for (int cell = 0; cell < kCells; ++cell) {
      const int section = who.seat[static_cast<std::size_t>(cell)];
      if (!movable_seat(section) || section == forbidden) continue;
      if (schedule_.taught(section) != taught_pass) continue;
      const int request = serve_from_seat(section);
      if (request == -1) {
        locked[static_cast<std::size_t>(cell)] = true;  // a seat no request explains stays
        continue;
      }
      present[static_cast<std::size_t>(request)] = Edge{cell, section, taught_pass};
    }
  }

  // The matching starts from the present taught seats of requests the
  // student asked for, and from the untaught seats of courses the student
  // must keep; other present seats are only the first option of their
  // request, so a taught seat of another request may take their period.
  std::array<Edge, kCells> chosen;
  chosen.fill(kNoEdge);
  std::array<int, kCells> request_in_cell;
  request_in_cell.fill(-1);
  std::vector<int> keep_left = who.kept_courses;
  auto keep_one = [&](int course) {
    const auto found = std::find(keep_left.begin(), keep_left.end(), course);
    if (found == keep_left.end()) return false;
    keep_left.erase(found);
    return true;
  };
  for (std::size_t r = 0; r < real_count; ++r) {
    if (served_in_place[r]) keep_one(who.requests[r]);
  }
  for (bool taught_pass : {true, false}) {
    for (std::size_t r = 0; r < real_count; ++r) {
      const Edge& seat = present[r];
      if (seat.section == kNoSection || seat.taught != taught_pass) continue;
      if (!keep_one(who.requests[r]) && !taught_pass) continue;
      chosen[r] = seat;
      request_in_cell[static_cast<std::size_t>(seat.cell)] = static_cast<int>(r);
    }
  }
  for (std::size_t r = 0; r < request_count; ++r)
    served[r] = served_in_place[r] || chosen[r].section != kNoSection;

  // `extra` counts as having a free seat: a full section of the course in
  // the cell is an option too.
  auto counts_extra = [&](int course, int cell) {
    if (extra == kNoSection) return false;
    const WorkingSection& section = schedule_.sections[static_cast<std::size_t>(extra)];
    return section.course == course && section.cell == cell && !section.spans_cells() &&
           !section.has_free_seat();
  };
  auto size_of = [&](int section) {
    return schedule_.sections[static_cast<std::size_t>(section)].students.size();
  };
  // Of two options in one cell: a taught one, then the emptier, then the
  // earlier.
  auto better = [&](int a, int b) {
    if (schedule_.taught(a) != schedule_.taught(b)) return schedule_.taught(a);
    if (size_of(a) != size_of(b)) return size_of(a) < size_of(b);
    return a < b;
  };

  PerRequest edges;
  auto build = [&](std::size_t r) {
    if (served_in_place[r]) return;
    const int course = who.requests[r];
    if (present[r].section != kNoSection) edges[r].add(present[r]);  // its own seat first
    for (int cell = 0; cell < kCells; ++cell) {
      if (locked[static_cast<std::size_t>(cell)] || cell == present[r].cell) continue;
      // The student's own seat of the course in the cell comes first; else
      // the best section with a free seat.
      const int own = who.seat[static_cast<std::size_t>(cell)];
      if (own != kNoSection && own != forbidden) {
        const auto& seat = schedule_.brief(own);
        if (seat.course == course && seat.cell == cell && !seat.spans_cells) {
          edges[r].add(Edge{cell, own, !seat.untaught});
          continue;
        }
      }
      int best = kNoSection;
      for (const auto& option : schedule_.free_sections(course, cell)) {
        if (option.section == forbidden) continue;
        best = option.section;
        break;
      }
      if (counts_extra(course, cell) && extra != forbidden &&
          (best == kNoSection || better(extra, best)))
        best = extra;
      if (best != kNoSection) edges[r].add(Edge{cell, best, schedule_.taught(best)});
    }
  };

  TimetableMatcher matcher(edges, build, chosen, request_in_cell);
  // Requests the student asked for: new taught seats, then untaught seats
  // traded for taught ones, then any seat; fillers last.
  for (std::size_t r = 0; r < real_count; ++r) {
    if (!served[r]) served[r] = matcher.augment(static_cast<int>(r), true);
  }
  for (std::size_t r = 0; r < real_count; ++r) {
    const Edge held = chosen[r];
    if (held.section == kNoSection || held.taught) continue;
    request_in_cell[static_cast<std::size_t>(held.cell)] = -1;
    if (matcher.augment(static_cast<int>(r), true)) continue;
    // A search that fails changes nothing: the request takes its seat back.
    request_in_cell[static_cast<std::size_t>(held.cell)] = static_cast<int>(r);
    chosen[r] = held;
  }
  for (std::size_t r = 0; r < request_count; ++r) {
    if (!served[r]) served[r] = matcher.augment(static_cast<int>(r), false);
  }

  for (int cell = 0; cell < kCells; ++cell) {
    if (!locked[static_cast<std::size_t>(cell)])
      result.seats[static_cast<std::size_t>(cell)] = kNoSection;
  }
  for (std::size_t r = 0; r < request_count; ++r) {
    if (chosen[r].section == kNoSection) continue;
    result.seats[static_cast<std::size_t>(chosen[r].cell)] = chosen[r].section;
  }
  for (std::size_t r = 0; r < request_count; ++r) {
    if (!served[r]) continue;
    ++result.after.all;
    if (r >= real_count) continue;
    ++result.after.real;
    result.after.taught += served_in_place[r] ? served_taught[r] : chosen[r].taught;
  }
  return result;
}

void StudentSeating::take(int student, const Seats& seats) {
  const Seats present = schedule_.students[static_cast<std::size_t>(student)].seat;
  for (int cell = 0; cell < kCells; ++cell) {
    const int section = present[static_cast<std::size_t>(cell)];
    if (section != seats[static_cast<std::size_t>(cell)] && movable_seat(section))
      schedule_.unseat(student, section);
  }
  for (int cell = 0; cell < kCells; ++cell) {
    const int section = seats[static_cast<std::size_t>(cell)];
    if (section != present[static_cast<std::size_t>(cell)] && movable_seat(section))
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
  const Plan better = plan(student);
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
    const Met after = plan_with(student, kNoSection, section).after;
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
      const Plan elsewhere = plan_leaving(blocker, section);
      if (elsewhere.after < elsewhere.before) continue;
      const Seats kept = schedule_.students[static_cast<std::size_t>(blocker)].seat;
      take(blocker, elsewhere.seats);
      if (!schedule_.keeps_what_they_had(blocker)) {
        take(blocker, kept);
        continue;
      }
      const Plan gained = plan(student);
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
    const Plan elsewhere = plan_leaving(student, section);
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
  take(student, plan(student).seats);
}

bool StudentSeating::step_back_into(int student, int section) {
  const WorkingSection& wanted = schedule_.sections[static_cast<std::size_t>(section)];
  if (!wanted.has_free_seat() || wanted.spans_cells()) return false;
  const WorkingStudent& who = schedule_.students[static_cast<std::size_t>(student)];
  const int in_the_way = who.seat[static_cast<std::size_t>(wanted.cell)];
  if (!movable_seat(in_the_way)) return false;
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
