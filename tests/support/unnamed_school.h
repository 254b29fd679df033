// A tiny school whose surveys leave names empty, run from its three files so
// that its records are what a real run leaves: the student on row 3 and the
// teacher on row 3 have no name, course 61914 has none and neither has 61915,
// which too few students ask for and so is dropped; the students on rows 2
// and 4 share one name.
#pragma once

#include "reports/the_code.h"
#include "tests/support/quiet_run.h"
#include "tests/support/school_files.h"

namespace tessivane::testing {

inline void write_unnamed_school(const TempFolder& folder) {
  folder.write("Teacher_Data.csv",
               numbered_header(32) +
                   teacher_line("Ms Avery",
                                {"50001 Prep", "60144 English 9", "60145 Poetry", "60221 Algebra",
                                 "60222 Geometry"},
                                "20") +
                   teacher_line("", {"50002 Prep", "61914 Robotics", "61915 Astronomy"}, "20"));
  folder.write("Class_Data.csv",
               "Code,Course,T1,T2,T3,Capacity\n601 English,,,,,\n60144,English 9,y,y,y,10\n"
               "60145,Poetry,y,y,y,10\n602 Mathematics,,,,,\n60221,Algebra,y,y,y,10\n"
               "60222,Geometry,y,y,y,10\n619 Science,,,,,\n61914,,y,y,y,10\n"
               "61915,,y,y,y,100\n50001,Prep,y,y,y,0\n50002,Prep,y,y,y,0\n");
  // Six requests each, so that once 61915 is dropped the fillers make up
  // the fifteen a student needs to be enrolled.
  const std::vector<std::string> requests = {"60144 English 9", "60145 Poetry",
                                             "60221 Algebra",   "60222 Geometry",
                                             "61914 Robotics",  "61915 Astronomy"};
  folder.write("Student_Data.csv", numbered_header(44) + student_line("Ann Lee", requests) +
                                       student_line("", requests) +
                                       student_line("Ann Lee", requests));
}

// The school's run with a fixed seed; the console is thrown away.
inline RunState run_unnamed_school(const TempFolder& folder) {
  write_unnamed_school(folder);
  return quiet_run(folder.path(), 1);
}

}  // namespace tessivane::testing
