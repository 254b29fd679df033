/*
 * Builds one sample School from the catalog. Each offering the school's size reaches becomes a
 * Course with one code and name per part, a class size and a popularity weight, and by_code maps
 * its first-part code to its index in courses. choose_rare_electives then zeroes the weight of a
 * few unpopular one-part electives and returns their indices.
 */
#include "tools/school_courses.h"

#include <algorithm>
#include <string_view>

namespace tessivane::school_maker {

namespace {

bool is_upper_word(std::string_view word) {
  return !word.empty() &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// "English 9A", "Biology B", and "AP Calculus AB Part A" where a bare letter
// would run into the course's own letters.
std::string part_name(std::string_view name, int part, int parts) {
  std::string result(name);
  if (parts == 1) return result;
  // With no space, rfind gives npos, and npos + 1 wraps to 0, so a one-word name is tested whole.
  const std::string_view last_word = name.substr(name.rfind(' ') + 1);
  if (is_upper_word(last_word)) {
    result += " Part";
  }
  // A trailing digit takes the letter directly, so "English 9" gives "English 9A", while "Biology"
  // gives "Biology B".
  if (!result.empty() && (result.back() < '0' || result.back() > '9')) result += ' ';
  return result + (part == 0 ? "A" : "B");
}

int chosen_capacity(const Offering& offering, int department_capacity, Random& random) {
  if (offering.capacity != 0) return offering.capacity;
  if (offering.kind != Kind::kElective) return department_capacity;
  // Only electives without a fixed capacity draw here, so whether a course draws shifts every
  // later catalog draw. A department capacity of 34 that draws +1 gives 35, which clamps to 32.
  return std::clamp(department_capacity + random.between(-2, 2), 24, 32);
}

Course make_course(const Offering& offering, Random& random) {
  Course course;
  course.offering = &offering;
  // Codes carry the department above their last two digits: offering 60110 with two parts gives
  // codes "60110" and "60111" and department 601.
  course.department = offering.code / 100;
  for (int part = 0; part < offering.parts; ++part) {
    course.codes.push_back(std::to_string(offering.code + part));
    course.names.push_back(part_name(offering.name, part, offering.parts));
  }
  course.terms = std::string(offering.terms);  // electives' are set once demand is known
  course.capacity = chosen_capacity(offering, department_of(course.department).capacity, random);
  course.weight = offering.weight;
  return course;
}

}  // namespace

std::optional<std::size_t> course_index(const School& school, int code) {
  const auto found = school.by_code.find(code);
  if (found == school.by_code.end()) return std::nullopt;
  return found->second;
}

bool offers(const School& school, int code) {
  return code != 0 && course_index(school, code).has_value();
}

School make_catalog(int size, Random& random) {
  School school{size, {}, {}};
  for (const Offering& offering : catalog_offerings()) {
    if (offering.min_students > size) continue;
    // The index is taken before push_back, so it equals the course's position. A repeated code
    // would point by_code at the later course, while both stay in courses.
    school.by_code[offering.code] = school.courses.size();
    school.courses.push_back(make_course(offering, random));
  }
  return school;
}

std::vector<std::size_t> choose_rare_electives(School& school, Random& random) {
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < school.courses.size(); ++i) {
    const Course& course = school.courses[i];
    if (course.offering->kind == Kind::kElective && course.codes.size() == 1 &&
        course.weight <= 5) {
      candidates.push_back(i);
    }
  }
  // The least popular go first; the shuffle picks among equals.
  random.shuffle(candidates);
  std::stable_sort(candidates.begin(), candidates.end(), [&](std::size_t a, std::size_t b) {
    return school.courses[a].weight < school.courses[b].weight;
  });
  // Two, plus one per full thousand students, capped at the number of candidates: 2500 students
  // keep 4.
  const std::size_t count =
      std::min<std::size_t>(candidates.size(), 2 + static_cast<std::size_t>(school.size / 1000));
  candidates.resize(count);
  std::sort(candidates.begin(), candidates.end());
  for (std::size_t i : candidates) school.courses[i].weight = 0;
  return candidates;
}

}  // namespace tessivane::school_maker
