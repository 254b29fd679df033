// A teacher of the sample staff: a department, a preferred prep period, the
// courses the teacher lists in the order the survey names them, and the
// sections planned for them. A dismissed teacher lists only proposed courses
// that no student chose.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tessivane::school_maker {

// A teacher can take 15 sections; planning for fewer leaves the run room.
inline constexpr int kPlannedLoad = 11;
inline constexpr int kMostLoad = 15;
inline constexpr std::size_t kMostCourses = 8;

struct Teacher {
  std::string name;
  int department = 601;
  int prep_period = 1;               // 1 to 5, or 6 for any free period
  std::vector<std::size_t> courses;  // in the order the teacher lists them
  int load = 0;                      // sections planned for the teacher
  bool dismissed = false;
};

bool teaches(const Teacher& teacher, std::size_t course);

// The class file's prep row for the teacher's department and period:
// "50103" and "English Prep Period 3".
std::string prep_code(const Teacher& teacher);
std::string prep_name(const Teacher& teacher);

}  // namespace tessivane::school_maker
