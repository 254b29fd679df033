// The names under which the exports show students, teachers and courses.
//
// The run keeps an empty name cell as the missing value, which its console
// and its two schedule files print as "nan" (model/render.h), and those stay
// as they are. The exports are read by people, so they name what has no name
// by where it stands in the surveys instead: "Student on row 78", "Teacher on
// row 5", "Course 61914", rows numbered as a spreadsheet numbers them (the
// header is row 1). Every export takes its names from here, so the CSV
// files, the workbook, the timetables, the viewer and the OneRoster bundle
// agree.
//
// A name of blanks is a name to the run (a teacher named " " is another
// teacher than one named "  "), so it is shown as it is; only the OneRoster
// bundle, which must split a name into given and family name, counts it as
// none (split_name).
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/run_state.h"

namespace tessivane {

// "Student on row 78": one who has no name, as `role` ("Student",
// "Teacher") on the row of the survey file that holds its `data_row`th
// answer, 0 for the first.
std::string unnamed_person_name(const std::string& role, std::size_t data_row);

// The class file's name of the course, or "Course 61914" when it has none.
std::string course_display_name(const std::string& code, const CellValue& name);

// The students' names, in student order. A student without a name is
// "Student on row 78"; a name that more than one student holds is followed
// by each one's row, "Harper Tran (row 12)", so that the results tell them
// apart.
std::vector<std::string> student_display_names(const RunState& state);

// The teachers' names. The run tells teachers apart by the plain form of
// the name alone, so every teacher without a name is one teacher to it;
// that teacher is named by the rows of the teacher file that leave the name
// empty, "Teacher on row 5" or "Teacher on rows 5 and 9".
class TeacherDisplayNames {
 public:
  explicit TeacherDisplayNames(const RunState& state);

  // The name shown for the teacher the run knows by `teacher`, the plain
  // form of the name.
  std::string of(const std::string& teacher) const;

 private:
  std::unordered_map<std::string, std::string> unnamed_;
};

}  // namespace tessivane
