/*
 * Writes the teacher survey file as CSV: a header row, then one row per teacher. Each row gets the
 * clock advanced for it, an e-mail address built from the name, a prep answer and the teacher's
 * courses typed out by course_answer. It also gets a room and a scheduling request that may name
 * another teacher. Every call draws from the shared Random in row order.
 */
#include "tools/teacher_file.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tools/course_answers.h"
#include "tools/csv_rows.h"
#include "tools/person_names.h"
#include "tools/survey_clock.h"

namespace tessivane::school_maker {

namespace {

constexpr std::int64_t kTeacherSurveyDay = 20150;  // 2025-03-03

// Teacher file columns: 3 the prep, 4 to 12 and 14 to 30 courses, 13 not
// read, 31 the scheduling requests.
constexpr int kTeacherColumns = 32;
constexpr int kPrepColumn = 3;
constexpr int kRoomColumn = 13;
constexpr int kRequestColumn = 31;

std::vector<int> teacher_course_columns() {
  std::vector<int> columns;
  // This yields 26 course columns; teacher_row leaves out any courses beyond that.
  for (int column = 4; column <= 30; ++column) {
    if (column != kRoomColumn) columns.push_back(column);
  }
  return columns;
}

std::vector<std::string> teacher_header() {
  std::vector<std::string> header(kTeacherColumns);
  header[0] = "Timestamp";
  header[1] = "Email Address";
  header[2] = "Full Name";
  header[kPrepColumn] = "Preferred prep period";
  const std::array<std::string_view, 9> kQuestions = {"First choice course",
                                                      "Second choice course",
                                                      "Third choice course",
                                                      "Fourth choice course",
                                                      "Fifth choice course",
                                                      "Sixth choice course",
                                                      "Other courses you can teach",
                                                      "Electives you would like to offer",
                                                      "Support classes (tutoring or study hall)"};
  for (std::size_t i = 0; i < kQuestions.size(); ++i) header[4 + i] = std::string(kQuestions[i]);
  header[kRoomColumn] = "Classroom";
  for (int column = 14; column <= 30; ++column) {
    header[static_cast<std::size_t>(column)] = "Additional course " + std::to_string(column - 13);
  }
  header[kRequestColumn] =
      "Scheduling requests (20 none, 21 a class during another teacher's prep, 22 another "
      "teacher's class in a given period, 23 the same period all year, 24 back-to-back classes)";
  return header;
}

std::string prep_answer(const Teacher& teacher, Random& random) {
  const std::string code = prep_code(teacher);
  // 15% of the answers put a dash between the code and the name.
  if (random.percent(15)) return code + " - " + prep_name(teacher);
  return code + " " + prep_name(teacher);
}

// Request code 20 means no request; the others name a wish the placement
// tries to honour. Only the two-digit codes may carry digits here.
std::string request_answer(const std::vector<Teacher>& teachers, std::size_t self, Random& random) {
  // With fewer than two teachers there is no colleague to name, so "no request" is forced.
  // Otherwise it comes up 60% of the time, in one of two spellings.
  if (teachers.size() < 2 || random.percent(60))
    return random.percent(80) ? "20 - no request" : "20 (none)";
  const std::string& colleague =
      teachers[(self + 1 + random.below(teachers.size() - 1)) % teachers.size()].name;
  const std::array<std::string, 4> kWishes = {
      "21 - a class during " + colleague + "'s prep",
      "22 - " + colleague + "'s class in the last period",
      "23 (same period all year)",
      "24 - back-to-back classes please",
  };
  // The wishes are weighted 2, 1, 3 and 3. A second wish is added 30% of the time, shifted by 1 to
  // 3 places, so it always differs from the first.
  const std::size_t first = random.weighted({2, 1, 3, 3}).value_or(0);
  std::string answer = kWishes[first];
  if (random.percent(30)) {
    const std::size_t second = (first + 1 + random.below(3)) % 4;
    answer += ", " + kWishes[second];
  }
  return answer;
}

std::string teacher_email(const std::string& name) {
  const std::string first = ascii_letters(first_word(name));
  // If the first word gives no letters, 'x' stands in for the initial.
  return std::string(1, first.empty() ? 'x' : first.front()) + ascii_letters(last_word(name)) +
         "@riverbend.example.org";
}

std::vector<std::string> teacher_row(const School& school, const std::vector<Teacher>& teachers,
                                     std::size_t self, const Clock& clock, Random& random) {
  const Teacher& teacher = teachers[self];
  std::vector<std::string> cells(kTeacherColumns);
  cells[0] = timestamp(kTeacherSurveyDay, clock);
  cells[1] = teacher_email(teacher.name);
  cells[2] = teacher.name;
  cells[kPrepColumn] = prep_answer(teacher, random);
  const std::vector<int> columns = teacher_course_columns();
  for (std::size_t i = 0; i < teacher.courses.size() && i < columns.size(); ++i) {
    cells[static_cast<std::size_t>(columns[i])] =
        course_answer(school.courses[teacher.courses[i]], random);
  }
  // The room is a random number from 100 to 299 in every row.
  cells[kRoomColumn] = "Room " + std::to_string(random.between(100, 299));
  cells[kRequestColumn] = request_answer(teachers, self, random);
  return cells;
}

}  // namespace

std::string teacher_file(const School& school, const std::vector<Teacher>& teachers,
                         Random& random) {
  std::string out;
  append_row(out, teacher_header());
  Clock clock = kSurveyOpens;
  for (std::size_t i = 0; i < teachers.size(); ++i) {
    // The clock is advanced before each row, so even the first answer comes after the survey
    // opens.
    advance(clock, static_cast<int>(teachers.size()), random);
    append_row(out, teacher_row(school, teachers, i, clock, random));
  }
  return out;
}

}  // namespace tessivane::school_maker
