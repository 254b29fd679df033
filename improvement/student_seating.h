// Re-seating students over the open seats of a schedule whose sections stand
// where they stand. One student's whole timetable is a small bipartite
// matching of the student's requests to the fifteen cells (an edge where a
// section of the course with a free seat stands in the cell): augmenting
// paths from the student's present seats never leave the student worse off.
// A student's timetable is judged by the requests they asked for met in
// taught seats, then by those met at all, then with the fillers: a request
// served in a taught seat is re-routed only through taught seats, so no
// step gives a taught seat up.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/random_source.h"
#include "improvement/working_schedule.h"

namespace tessivane {

class StudentSeating {
 public:
  explicit StudentSeating(WorkingSchedule& schedule)
      : schedule_(schedule),
        settled_at_(schedule.students.size(), 0),
        blockers_settled_at_(schedule.students.size(), 0) {}

  // Requests of the student that are met: those the student asked for in
  // taught seats, those the student asked for, and all of them, fillers
  // included.
  struct Met {
    int taught = 0;
    int real = 0;
    int all = 0;
    friend auto operator<=>(const Met&, const Met&) = default;
  };
  Met met(int student) const;
  // The courses of the student's requests they asked for that are not met,
  // repeats kept; and those not met in a taught seat.
  std::vector<int> missing_courses(int student) const;
  std::vector<int> untaught_courses(int student) const;

  // Re-seats the student when a better timetable exists; true when it did.
  bool improve_student(int student);
  // For a student with a request unmet, or met in an untaught seat, whose
  // course has a full section the student could use: moves a student out of
  // that section who can be seated as well elsewhere, then seats the first
  // student. True when the first student gained.
  bool move_a_blocker(int student, RandomSource& random);
  // Empties a section by re-seating each of its students elsewhere without
  // loss: each keeps the section's course and every course they held when
  // the stage began. On failure everything is left as it was. True when it
  // emptied.
  bool empty_section(int section);
  // Seats the student by the best timetable over the open seats from where
  // they sit (which never gives up a request they are served).
  void reseat(int student);
  // The quick way back into a section the student just lost its cell for:
  // the course they hold in that cell moves to a free seat of it, as well
  // taught, in a cell the student has free. True when it did.
  bool step_back_into(int student, int section);

  // Timetables evaluated so far: the stage's unit of work.
  std::int64_t work() const { return work_; }

 private:
  using Seats = std::array<int, ScheduleGrid::kCells>;
  struct Plan {
    Seats seats{};
    Met before;
    Met after;
  };
  // What a plan is for: the student; a section they must leave, to empty it
  // or to make room in it; and a full section counted as having a free seat,
  // to see what moving one of its students out would gain.
  struct PlanQuery {
    int student = 0;
    int leaving = kNoSection;
    int seat_freed_in = kNoSection;
  };
  // The best timetable for the student over the open seats, as the query
  // asks, with how many requests it meets before and after.
  Plan plan(const PlanQuery& query);
  // One plan's working state, phase by phase.
  class Planner;
  bool room_elsewhere(int course, bool taught) const;
  // The courses the student asked for that no seat of theirs meets (no
  // taught seat when `taught_only`), repeats kept.
  std::vector<int> courses_without(int student, bool taught_only) const;
  bool steps_aside(int student, int full) const;
  void take(int student, const Seats& seats);
  // Sections of the course the student sits in.
  int sections_held(int student, int course) const;

  // Whether nothing the student's timetable is made of changed since the
  // count in `settled_at` (0: never settled).
  bool settled(int student, const std::vector<std::int64_t>& settled_at) const;

  WorkingSchedule& schedule_;
  // Per student: the schedule's change count when a plan last found nothing
  // better, and when a search for a blocker to move last began; 0 when none
  // did.
  std::vector<std::int64_t> settled_at_;
  std::vector<std::int64_t> blockers_settled_at_;
  std::int64_t work_ = 0;
};

}  // namespace tessivane
