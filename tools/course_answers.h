// How the survey answers name a course: its code and title in the few
// forms people type them, so that the import meets each of those forms.
#pragma once

#include <cstddef>
#include <string>

#include "tools/school_courses.h"
#include "tools/school_random.h"

namespace tessivane::school_maker {

// One part as a survey answer names it.
std::string code_answer(const Course& course, std::size_t part, Random& random);

// Both parts of a course in one answer, the way teachers write them.
std::string course_answer(const Course& course, Random& random);

}  // namespace tessivane::school_maker
