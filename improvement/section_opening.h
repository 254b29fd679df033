// Opening sections where students wait for a taught seat: when students
// still miss a course they asked for, or hold it only in a section that needs
// a teacher, after every seat is used, and a teacher who listed the course
// has room for one more entry and a free period (no section or prep there)
// in a trimester the course's class runs in, a new section of the course
// opens there and the students who wait for it are seated in it.
// A section opens only when at least a tenth of its seats fill, the share
// below which a class is too small to run; otherwise it is taken back.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "improvement/student_seating.h"
#include "improvement/working_schedule.h"

namespace tessivane {

class SectionOpening {
 public:
  SectionOpening(WorkingSchedule& schedule, StudentSeating& seating)
      : schedule_(schedule), seating_(seating) {}

  // One pass over the courses students miss, the most missed first, in a
  // fixed order; stops when `out_of_work` says so. Returns the sections
  // opened.
  int open_sections(const std::function<bool()>& out_of_work);

  // Per course a teacher listed: the students who miss it or hold it only
  // untaught, each once, in ascending order.
  std::map<int, std::vector<int>> waiting_students() const;
  // Opens a section of the course for the teacher in the cell and seats
  // students who wait for it (dropping from the list those it served); kept
  // only when it fills a tenth of its seats. True when it opened.
  bool open_at(int course, int cell, int teacher, std::vector<int>& waiting);

 private:
  // Opens one section of the course for the students who miss it (each
  // listed once) and drops from the list those it seated. True when a
  // section opened.
  bool open_one(int course, std::vector<int>& waiting);
  // Whether the student's period in the cell is empty, holds a filler or an
  // untaught seat of the course, so a section of the course could be taken
  // there.
  bool has_period_for(int student, int course, int cell) const;
  // The teacher who listed the course, has room and is free in the cell,
  // with the fewest entries; kNoTeacherId when none is.
  int free_teacher(int course, int cell) const;

  WorkingSchedule& schedule_;
  StudentSeating& seating_;
};

}  // namespace tessivane
