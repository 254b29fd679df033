/*
 * Renders the student survey export as CSV text: a header naming every column, then one row per
 * student in roster order. Each row gets a survey timestamp from a clock carried across rows, an
 * email built from the name, each choice's course codes in its column, the grade, a counselor
 * picked by surname and the student's comment. All randomness comes from the one Random passed in,
 * consumed row by row.
 */
#include "tools/student_file.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>

#include "tools/course_answers.h"
#include "tools/csv_rows.h"
#include "tools/person_names.h"
#include "tools/student_columns.h"
#include "tools/survey_clock.h"

namespace tessivane::school_maker {

namespace {

constexpr std::int64_t kStudentSurveyDay = 20178;  // 2025-03-31

std::string student_cell(const School& school, const std::vector<std::size_t>& courses,
                         Random& random) {
  // All courses chosen for one column share a cell. A multi-part course adds one answer per part,
  // joined by ", ", so two one-part courses and one two-part course give four entries.
  std::string cell;
  for (std::size_t course : courses) {
    for (std::size_t part = 0; part < school.courses[course].codes.size(); ++part) {
      if (!cell.empty()) cell += ", ";
      cell += code_answer(school.courses[course], part, random);
    }
  }
  return cell;
}

std::string student_email(const std::string& name, Random& random) {
  return ascii_letters(first_word(name)) + "." + ascii_letters(last_word(name)) +
         two_digits(random.between(0, 99)) + "@students.riverbend.example.org";
}

constexpr std::array<std::string_view, 4> kCounselors = {"Ms. Alvarez", "Mr. Okafor", "Ms. Nguyen",
                                                         "Mr. Fitzgerald"};

std::vector<std::string> student_header() {
  std::vector<std::string> header(kStudentColumns);
  header[0] = "Timestamp";
  header[1] = "Email Address";
  header[2] = "Student Name";
  header[kEnglishColumn] = "English";
  header[kMathColumn] = "Mathematics";
  header[kScienceColumn] = "Science";
  header[kHistoryColumn] = "History and Social Science";
  header[kLanguageColumn] = "World Language";
  header[kPeColumn] = "Physical Education and Health";
  for (int i = 0; i < kElectiveColumns; ++i) {
    header[static_cast<std::size_t>(kFirstElectiveColumn + i)] =
        "Elective choice " + std::to_string(i + 1);
  }
  header[kOffRollColumn] = "Late start, early release or PALs";
  header[kSupportColumn] = "Support classes";
  // Extra request columns are numbered from 1: column 26 is "Additional request 1" and column 43
  // is "Additional request 18".
  for (int column = kFirstExtraColumn; column <= kLastChoiceColumn; ++column) {
    header[static_cast<std::size_t>(column)] =
        "Additional request " + std::to_string(column - kFirstExtraColumn + 1);
  }
  header[kGradeColumn] = "Grade next year";
  header[kCounselorColumn] = "Counselor";
  header[kCommentColumn] = "Is there anything else we should know?";
  return header;
}

std::vector<std::string> student_row(const School& school, const Student& student,
                                     const Clock& clock, Random& random) {
  std::vector<std::string> cells(kStudentColumns);
  cells[0] = timestamp(kStudentSurveyDay, clock);
  cells[1] = student_email(student.name, random);
  cells[2] = student.name;
  // std::map visits columns in ascending order, so the random draws inside student_cell happen in
  // a fixed order. Columns with no choice stay empty.
  std::map<int, std::vector<std::size_t>> by_column;
  for (const Choice& choice : student.choices) by_column[choice.column].push_back(choice.course);
  for (const auto& [column, courses] : by_column) {
    cells[static_cast<std::size_t>(column)] = student_cell(school, courses, random);
  }
  cells[kGradeColumn] = std::to_string(student.grade);
  const std::string surname = ascii_letters(last_word(student.name));
  // The first letter's offset from 'a', times 4 and divided by 26, splits the alphabet into four
  // ranges: offset 12 gives 48 / 26 = 1, and offset 25 gives 3. An empty surname takes the first
  // counselor.
  const std::size_t counselor =
      surname.empty() ? 0 : static_cast<std::size_t>(surname.front() - 'a') * 4 / 26;
  cells[kCounselorColumn] = std::string(kCounselors[counselor]);
  cells[kCommentColumn] = student.comment;
  return cells;
}

}  // namespace

std::string student_file(const School& school, const std::vector<Student>& roster, Random& random) {
  std::string out;
  append_row(out, student_header());
  Clock clock = kSurveyOpens;
  for (const Student& student : roster) {
    advance(clock, static_cast<int>(roster.size()), random);
    append_row(out, student_row(school, student, clock, random));
  }
  return out;
}

}  // namespace tessivane::school_maker
