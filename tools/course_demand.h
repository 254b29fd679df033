// How many students ask for each class and how many sections that makes,
// counted as the run will count them, so that the staff and the electives'
// trimesters can be sized to it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/school_courses.h"
#include "tools/school_random.h"
#include "tools/student_requests.h"

namespace tessivane::school_maker {

struct Demand {
  std::map<std::string, int> requests;  // entries per code
  int missing = 0;                      // entries the repair will add
};

// The students' entries per code, the repeated requests among them, and an
// estimate of the entries the run's repair adds to short lists.
Demand count_requests(const School& school, const std::vector<Student>& students);

// 0 for a code nobody asks for.
int requests_of(const Demand& demand, const std::string& code);

// Sections the run opens for one code's requests: none when it drops the class.
int sections_needed(const Course& course, const std::string& code, int requests);

// The sections of all of the course's parts.
int course_sections(const Course& course, const Demand& demand);

// Requested by someone, yet too rarely to run.
bool requested_but_small(const Course& course, const Demand& demand);

// Gives every elective still without trimesters as many as its sections need.
void set_elective_terms(School& school, const Demand& demand, Random& random);

}  // namespace tessivane::school_maker
