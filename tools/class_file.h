// Class_Data.csv: each department under its heading with its classes in
// code order, each with its trimesters and capacity, then the teachers' prep
// classes.
#pragma once

#include <string>
#include <vector>

#include "tools/sample_teacher.h"
#include "tools/school_courses.h"

namespace tessivane::school_maker {

// The whole file; `class_count` is set to its course rows, headings and
// preps left out.
std::string class_file(const School& school, const std::vector<Teacher>& teachers,
                       int& class_count);

}  // namespace tessivane::school_maker
