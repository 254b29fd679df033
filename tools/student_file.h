// Student_Data.csv: one row per student in the layout of the student survey
// export, with a time stamp, an e-mail address, the requests as the student
// typed them, the grade, the counselor and the comment.
#pragma once

#include <string>
#include <vector>

#include "tools/school_courses.h"
#include "tools/school_random.h"
#include "tools/student_requests.h"

namespace tessivane::school_maker {

// The whole file, header row first, students in roster order.
std::string student_file(const School& school, const std::vector<Student>& roster, Random& random);

}  // namespace tessivane::school_maker
