// The three working files of a tiny school, in the layouts of the survey
// exports, for tests that need a whole school on disk.
#pragma once

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace tessivane::testing {

// One CSV line; cells holding a comma or a quote are quoted.
inline std::string csv_line(const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (c) line += ',';
    if (cells[c].find_first_of(",\"\n") == std::string::npos) {
      line += cells[c];
      continue;
    }
    line += '"';
    for (char ch : cells[c]) line += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    line += '"';
  }
  return line + "\n";
}

inline std::string numbered_header(int columns) {
  std::vector<std::string> names;
  for (int c = 0; c < columns; ++c) names.push_back("Question " + std::to_string(c));
  return csv_line(names);
}

// A teacher row of the 32-column export: name in column 2, the codes named
// in columns 3 onward, requests in column 31.
inline std::string teacher_line(const std::string& name, const std::vector<std::string>& answers,
                                const std::string& requests) {
  std::vector<std::string> cells(32);
  cells[0] = "2026/08/20 9:00";
  cells[2] = name;
  for (std::size_t i = 0; i < answers.size(); ++i) cells[3 + i] = answers[i];
  cells[31] = requests;
  return csv_line(cells);
}

// A student row of the 44-column export: name in column 2, choices from 3.
inline std::string student_line(const std::string& name, const std::vector<std::string>& choices) {
  std::vector<std::string> cells(44);
  cells[0] = "2026/08/21 10:00";
  cells[2] = name;
  for (std::size_t i = 0; i < choices.size(); ++i) cells[3 + i] = choices[i];
  return csv_line(cells);
}

inline void write_small_school(const TempFolder& folder) {
  folder.write("Teacher_Data.csv",
               numbered_header(32) +
                   teacher_line("Ms Avery", {"50001 Prep", "60144 English 9", "60221"}, "20") +
                   teacher_line("Mr Brook", {"50002 Prep", "60221 Algebra", "60144"}, "23, 21"));
  folder.write("Class_Data.csv",
               "Code,Course,T1,T2,T3,Capacity\n601 English,,,,,\n60144,English 9,y,y,y,30\n"
               "602 Mathematics,,,,,\n60221,Algebra,y,y,y,30\n50001,Prep,y,y,y,0\n"
               "50002,Prep,y,y,y,0\n");
  folder.write("Student_Data.csv",
               numbered_header(44) +
                   student_line("Student A", {"60144 English 9", "60221 Algebra"}) +
                   student_line("Student B", {"60221 Algebra"}));
}

}  // namespace tessivane::testing
