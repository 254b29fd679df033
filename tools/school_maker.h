// Sample schools for trying the scheduler out: the three survey exports
// (Teacher_Data.csv, Class_Data.csv, Student_Data.csv) of a made-up secondary
// school, in the layouts the import reads. A course catalog that grows with
// the school, students of grades 9 to 12 who ask for their grade's core
// courses and a skewed mix of electives, and a staff sized to the sections
// those requests need. The same size and seed always give byte-identical
// files, on any compiler and standard library.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tessivane {

inline constexpr int kFewestSampleStudents = 50;
inline constexpr int kMostSampleStudents = 100000;

struct SchoolFiles {
  std::string teacher_data;
  std::string class_data;
  std::string student_data;
  int teacher_count = 0;
  // Course rows of the class file: neither department headings nor preps.
  int class_count = 0;
  int student_count = 0;
};

// `students` must lie in [kFewestSampleStudents, kMostSampleStudents];
// throws std::invalid_argument otherwise.
SchoolFiles make_school(int students, std::uint64_t seed);

// Writes the three files into `folder`, creating it when needed. Throws
// std::runtime_error naming the file that could not be written.
void write_school(const SchoolFiles& files, const std::filesystem::path& folder);

}  // namespace tessivane
