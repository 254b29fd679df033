/*
 * Picks a teacher for a course by scoring each candidate's current load. A teacher who already
 * teaches a course of the same subject gets kSubjectPull taken off. The subject is the first word
 * of the offering's name, or the whole name when it has no space.
 */
#include "tools/teacher_search.h"

#include <algorithm>
#include <string_view>

namespace tessivane::school_maker {

namespace {

// Teachers keep to their subjects: whoever teaches French 1 is the first
// choice for French 2, even with a few more sections.
constexpr int kSubjectPull = 3;

std::string_view subject_of(const Course& course) {
  const std::string_view name = course.offering->name;
  return name.substr(0, name.find(' '));
}

bool shares_subject(const School& school, const Teacher& teacher, std::size_t course) {
  const std::string_view subject = subject_of(school.courses[course]);
  return std::any_of(teacher.courses.begin(), teacher.courses.end(), [&](std::size_t taught) {
    return subject_of(school.courses[taught]) == subject;
  });
}

}  // namespace

std::optional<std::size_t> best_teacher(const School& school, const std::vector<Teacher>& teachers,
                                        const std::vector<std::size_t>& order, std::size_t course,
                                        const Search& search, const std::vector<int>& loads) {
  std::optional<std::size_t> best;
  int best_score = 0;
  for (std::size_t i : order) {
    const Teacher& teacher = teachers[i];
    if (teacher.dismissed || teaches(teacher, course)) continue;
    if (search.department != 0 && teacher.department != search.department) continue;
    if (loads[i] >= search.load_limit || teacher.courses.size() >= search.course_limit) continue;
    // A subject match counts 3 lighter, so a same-subject teacher with 5 sections scores 2 and
    // beats an unrelated one with 4.
    const int score = loads[i] - (shares_subject(school, teacher, course) ? kSubjectPull : 0);
    // Strict less-than keeps the earliest teacher in `order` on a tie; best_score is read only
    // once `best` is set.
    if (!best || score < best_score) {
      best = i;
      best_score = score;
    }
  }
  return best;
}

std::vector<int> planned_loads(const std::vector<Teacher>& teachers) {
  std::vector<int> loads;
  for (const Teacher& teacher : teachers) loads.push_back(teacher.load);
  return loads;
}

}  // namespace tessivane::school_maker
