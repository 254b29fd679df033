// Teacher_Data.csv: one row per teacher in the layout of the teacher survey
// export, with a time stamp, an e-mail address, the preferred prep, the
// courses the teacher can teach as they typed them, a classroom and the
// scheduling requests.
#pragma once

#include <string>
#include <vector>

#include "tools/sample_teacher.h"
#include "tools/school_courses.h"
#include "tools/school_random.h"

namespace tessivane::school_maker {

// The whole file, header row first, teachers in the order given.
std::string teacher_file(const School& school, const std::vector<Teacher>& teachers,
                         Random& random);

}  // namespace tessivane::school_maker
