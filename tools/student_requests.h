// The students of a sample school and what each asks for: the core courses
// of the grade at the student's level, a world language, support and off-roll
// classes, and electives by popularity, in the survey's columns. Most lists
// are complete; a few are short or long, and a few name one request again in
// the comment.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/school_courses.h"
#include "tools/school_random.h"

namespace tessivane::school_maker {

// Entries of a complete request list.
inline constexpr int kFullList = 15;

enum class Ability { kSupport, kStandard, kAdvanced };

struct Choice {
  int column;
  std::size_t course;
};

struct Student {
  std::string name;
  int grade = 9;
  Ability ability = Ability::kStandard;
  std::vector<Choice> choices;
  int electives = 0;
  std::string repeated_code;  // named again in the comment
  std::string comment;
};

// Entries the student asks for: each part of a course is one.
int entry_count(const School& school, const Student& student);

// `students` students in survey order, each with a name of their own. The
// `rare` electives go to one or two of them each, in place of one of their
// single-trimester electives.
std::vector<Student> make_roster(const School& school, int students,
                                 const std::vector<std::size_t>& rare, Random& random);

}  // namespace tessivane::school_maker
