// The courses one sample school offers: the catalog entries its size reaches,
// each with its own codes, part names, trimesters, class size and popularity.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/course_catalog.h"
#include "tools/school_random.h"

namespace tessivane::school_maker {

struct Course {
  const Offering* offering;
  int department;
  std::vector<std::string> codes;  // one per part
  std::vector<std::string> names;
  std::string terms;
  int capacity;
  int weight;  // popularity in this school; 0 for electives kept for a few
};

struct School {
  int size;
  std::vector<Course> courses;         // catalog order
  std::map<int, std::size_t> by_code;  // first-part code to course
};

// The course whose first part has `code`; none when the school lacks it.
std::optional<std::size_t> course_index(const School& school, int code);

// Whether the school has the course; code 0, a level with no such course, never.
bool offers(const School& school, int code);

// The catalog entries a school of `size` students reaches, in catalog order.
// A one-part elective's trimesters stay empty until its demand is known.
School make_catalog(int size, Random& random);

// A few of the least popular one-part electives go to only one or two
// students each, so that a school of any size has small classes to drop.
// Sets their popularity to 0 so that no student draws them, and returns them.
std::vector<std::size_t> choose_rare_electives(School& school, Random& random);

}  // namespace tessivane::school_maker
