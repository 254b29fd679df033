// The run hands each section of a class to a random teacher among those who
// list it and are not yet full. The staff plan only estimates that draw; this
// unit plays it a few times and adds teachers to the classes it leaves
// without one.
#pragma once

#include <cstddef>
#include <vector>

#include "tools/course_demand.h"
#include "tools/sample_teacher.h"
#include "tools/school_courses.h"
#include "tools/school_random.h"

namespace tessivane::school_maker {

// One class of the class file that needs sections.
struct ClassDemand {
  std::size_t course;
  int requests;
  int sections;
};

// In the order in which the run hands out their sections: most requested first.
std::vector<ClassDemand> classes_by_demand(const School& school, const Demand& demand);

// Adds teachers to the classes the plays left without one, choosing those
// the plays left with the most room.
// `home` holds each course's own department, 0 where any teacher may take it.
void cover_unstaffed(const School& school, std::vector<Teacher>& teachers,
                     const std::vector<std::size_t>& order, const std::vector<ClassDemand>& classes,
                     const std::vector<int>& home, Random& random);

}  // namespace tessivane::school_maker
