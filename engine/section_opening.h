// Opening sections where students miss a course: when students still miss
// a course they asked for after every seat is used, and a teacher who listed
// the course has room for one more section and a free period (no section or
// prep there) in a trimester the course's class runs in, a new section of
// the course opens there and the students who miss it are seated in it.
// A section opens only when at least a tenth of its seats fill, the share
// below which a class is too small to run; otherwise it is taken back.
#pragma once

#include <functional>
#include <vector>

#include "engine/student_seating.h"
#include "engine/working_schedule.h"

namespace tessivane {

class SectionOpening {
 public:
  SectionOpening(WorkingSchedule& schedule, StudentSeating& seating)
      : schedule_(schedule), seating_(seating) {}

  // One pass over the courses students miss, the most missed first, in a
  // fixed order; stops when `out_of_work` says so. Returns the sections
  // opened.
  int open_sections(const std::function<bool()>& out_of_work);

 private:
  // Opens one section of the course for the students who miss it (each
  // listed once) and drops from the list those it seated. True when a
  // section opened.
  bool open_one(int course, std::vector<int>& waiting);
  // Whether the student's period in the cell is empty or holds a filler, so
  // a section of a course they miss could be taken there.
  bool has_period_for(int student, int cell) const;
  // The teacher who listed the course, has room and is free in the cell,
  // with the fewest sections; kNoTeacherId when none is.
  int free_teacher(int course, int cell) const;
  void count_busy();
  int& busy(int teacher, int cell) {
    return busy_[static_cast<std::size_t>(teacher * ScheduleGrid::kCells + cell)];
  }

  WorkingSchedule& schedule_;
  StudentSeating& seating_;
  // Per teacher and cell: the entries (sections and preps) the teacher has.
  std::vector<int> busy_;
};

}  // namespace tessivane
