// Freeing teachers' periods for the courses that wait for them. A course
// can have more taught seats than students who want them while another
// course a teacher listed waits for a teacher: then a taught section whose
// students all fit, as well taught, into the other sections of its course
// closes, and its teacher takes, in the same period, a section of another
// course they listed that needs a teacher, or opens one for the students
// who wait for it. Each such step is a trial, kept only when the period
// gains taught seats and nobody loses a course or a taught seat.
#pragma once

#include <functional>

#include "improvement/section_opening.h"
#include "improvement/student_seating.h"
#include "improvement/working_schedule.h"

namespace tessivane {

class SectionConsolidation {
 public:
  SectionConsolidation(WorkingSchedule& schedule, StudentSeating& seating, SectionOpening& opening)
      : schedule_(schedule), seating_(seating), opening_(opening) {}

  // One pass over the taught sections, the emptiest first; stops when
  // `out_of_work` says so. Returns the periods handed on.
  int consolidate(const std::function<bool()>& out_of_work);

 private:
  // The fullest section that needs a teacher, of a course the teacher
  // listed, standing in the cell; kNoSection when there is none.
  int needy_section_for(int teacher, int cell, int course_left) const;
  // The course the teacher listed that runs in the cell and has the most
  // students waiting for it, at least a tenth of its seats; -1 when none.
  int waiting_course_for(int teacher, int cell, int course_left,
                         const std::map<int, std::vector<int>>& waiting) const;
  bool hand_on(int section, std::map<int, std::vector<int>>& waiting);

  WorkingSchedule& schedule_;
  StudentSeating& seating_;
  SectionOpening& opening_;
};

}  // namespace tessivane
