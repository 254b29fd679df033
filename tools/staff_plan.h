// The sample school's staff: enough teachers for the sections the requests
// need and for the school's size, seated in departments by their share of the
// sections, each listing the courses planned for them and a few more, as
// teachers do on the survey. A few dismissed teachers offer only courses no
// student chose.
#pragma once

#include <vector>

#include "tools/course_demand.h"
#include "tools/sample_teacher.h"
#include "tools/school_courses.h"
#include "tools/school_random.h"

namespace tessivane::school_maker {

// The teachers in the order their survey answers arrive.
std::vector<Teacher> make_teachers(const School& school, const Demand& demand, Random& random);

}  // namespace tessivane::school_maker
