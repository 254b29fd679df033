/*
 * Survey-side helpers for one Teacher: whether it lists a course, and the code and name of its
 * department's prep row.
 */
#include "tools/sample_teacher.h"

#include <algorithm>

#include "tools/course_catalog.h"

namespace tessivane::school_maker {

bool teaches(const Teacher& teacher, std::size_t course) {
  return std::find(teacher.courses.begin(), teacher.courses.end(), course) != teacher.courses.end();
}

std::string prep_code(const Teacher& teacher) {
  // Department 601 and period 3 give "5" + "01" + "0" + "3" = "50103".
  return "5" + std::to_string(teacher.department).substr(1) + "0" +
         std::to_string(teacher.prep_period);
}

std::string prep_name(const Teacher& teacher) {
  const std::string department(department_of(teacher.department).name);
  if (teacher.prep_period == 6) return department + " Prep (any free period)";
  return department + " Prep Period " + std::to_string(teacher.prep_period);
}

}  // namespace tessivane::school_maker
