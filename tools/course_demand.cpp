#include "tools/course_demand.h"

#include <algorithm>
#include <string_view>

#include "tools/catalog_codes.h"

namespace tessivane::school_maker {

namespace {

bool never_small(const std::string& code) {
  const std::string_view prefix = std::string_view(code).substr(0, 4);
  return prefix == "6091" || prefix == "6092" || prefix == "6094" || prefix == "6102";
}

// Requested too rarely for its capacity: the run drops the class.
bool is_small(const Course& course, const std::string& code, int requests) {
  return !never_small(code) && requests * 10 < course.capacity;
}

// Electives run in as many trimesters as their sections need: eight
// sections of one course cannot share the five periods of one trimester.
std::string terms_for(int sections, Random& random) {
  const int count = sections >= 6 ? 3 : sections >= 3 ? random.between(2, 3) : random.between(1, 2);
  if (count == 3) return "yyy";
  std::string terms = count == 2 ? "yyy" : "---";
  terms[random.below(3)] = count == 2 ? '-' : 'y';
  return terms;
}

}  // namespace

Demand count_requests(const School& school, const std::vector<Student>& students) {
  Demand demand;
  for (const Student& student : students) {
    for (const Choice& choice : student.choices) {
      for (const std::string& code : school.courses[choice.course].codes) ++demand.requests[code];
    }
    if (!student.repeated_code.empty()) ++demand.requests[student.repeated_code];
    demand.missing += std::max(0, kFullList - entry_count(school, student));
  }
  // The repair draws from six off-roll codes once each and Study Hall four
  // times, so Study Hall gets about four tenths of the added entries.
  for (int code : kFillerOffRoll)
    demand.requests[std::to_string(code)] += (demand.missing + 9) / 10;
  demand.requests[std::to_string(kStudyHall)] += (demand.missing * 4 + 9) / 10;
  return demand;
}

int sections_needed(const Course& course, const std::string& code, int requests) {
  if (requests == 0 || is_small(course, code, requests)) return 0;
  const int divisor =
      code.substr(0, 4) == "6094" || course.capacity <= 8 ? course.capacity : course.capacity - 8;
  return (requests + divisor - 1) / divisor;
}

int requests_of(const Demand& demand, const std::string& code) {
  const auto found = demand.requests.find(code);
  return found == demand.requests.end() ? 0 : found->second;
}

int course_sections(const Course& course, const Demand& demand) {
  int sections = 0;
  for (const std::string& code : course.codes)
    sections += sections_needed(course, code, requests_of(demand, code));
  return sections;
}

bool requested_but_small(const Course& course, const Demand& demand) {
  return std::any_of(course.codes.begin(), course.codes.end(), [&](const std::string& code) {
    const int requests = requests_of(demand, code);
    return requests > 0 && is_small(course, code, requests);
  });
}

void set_elective_terms(School& school, const Demand& demand, Random& random) {
  for (Course& course : school.courses) {
    if (course.terms.empty()) course.terms = terms_for(course_sections(course, demand), random);
  }
}

}  // namespace tessivane::school_maker
