/*
 * Turns a course, or one of its parts, into survey answer text, picking the form by a random draw
 * so that the rarer forms still turn up.
 */
#include "tools/course_answers.h"

namespace tessivane::school_maker {

std::string code_answer(const Course& course, std::size_t part, Random& random) {
  const std::string& code = course.codes[part];
  const std::string& name = course.names[part];
  // Draws 0 and 1 pick the two rarer forms; every other draw gives the code then the name.
  const std::size_t style = random.below(20);
  if (style == 0) return name + " (" + code + ")";
  if (style == 1) return code + " - " + name;
  return code + " " + name;
}

std::string course_answer(const Course& course, Random& random) {
  // A one-part course goes through code_answer; otherwise only the first two parts are named.
  if (course.codes.size() == 1) return code_answer(course, 0, random);
  const std::size_t style = random.below(5);
  const std::string a = course.codes[0] + " " + course.names[0];
  const std::string b = course.codes[1] + " " + course.names[1];
  if (style == 0) return "I'd like " + a + " and " + b;
  if (style == 1)
    return course.names[0] + " (" + course.codes[0] + ") and " + course.names[1] + " (" +
           course.codes[1] + ")";
  return a + ", " + b;
}

}  // namespace tessivane::school_maker
