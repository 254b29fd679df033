// The search for a teacher with room for one more course, which the staff
// plan and the cover of unstaffed classes share.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "tools/sample_teacher.h"
#include "tools/school_courses.h"

namespace tessivane::school_maker {

// Where to look for a teacher for a course, and how much room one must have.
struct Search {
  int department;  // 0: any
  int load_limit;
  std::size_t course_limit;
};

// Among the teachers in `order`, the one with the lowest of `loads` who is
// in the search's department and under its limits; one who already teaches
// the course's subject counts as a few sections lighter, and the first found
// wins a tie. Dismissed teachers and those who list the course already are
// passed over; none when nobody is left.
std::optional<std::size_t> best_teacher(const School& school, const std::vector<Teacher>& teachers,
                                        const std::vector<std::size_t>& order, std::size_t course,
                                        const Search& search, const std::vector<int>& loads);

// Each teacher's planned sections, in the teachers' order.
std::vector<int> planned_loads(const std::vector<Teacher>& teachers);

}  // namespace tessivane::school_maker
