/*
 * Checks the size, then builds a sample school in a fixed order: the catalog and rare electives,
 * the students, the request counts, the elective trimesters, the teachers, and finally the three
 * CSV texts. Each stage draws from its own seeded stream, and write_school only stores the texts.
 */
#include "tools/school_maker.h"

#include <array>
#include <cstddef>
#include <fstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "tools/class_file.h"
#include "tools/course_demand.h"
#include "tools/school_courses.h"
#include "tools/school_random.h"
#include "tools/staff_plan.h"
#include "tools/student_file.h"
#include "tools/student_requests.h"
#include "tools/teacher_file.h"

namespace tessivane {

// The maker's parts keep to a namespace of their own, so that their Course,
// Student and Teacher never meet the program's records of those names.
using namespace school_maker;

SchoolFiles make_school(int students, std::uint64_t seed) {
  if (students < kFewestSampleStudents || students > kMostSampleStudents) {
    throw std::invalid_argument("the number of students must lie between " +
                                std::to_string(kFewestSampleStudents) + " and " +
                                std::to_string(kMostSampleStudents));
  }
  // Each stream is the seed mixed with a distinct salt, so the four sequences do not share draws.
  Random catalog_random = stream(seed, 0x636174616C6F67ULL);
  Random student_random = stream(seed, 0x73747564656E74ULL);
  Random teacher_random = stream(seed, 0x74656163686572ULL);
  Random answer_random = stream(seed, 0x616E7377657273ULL);

  School school = make_catalog(students, catalog_random);
  const std::vector<std::size_t> rare = choose_rare_electives(school, catalog_random);

  const std::vector<Student> roster = make_roster(school, students, rare, student_random);

  const Demand demand = count_requests(school, roster);
  // Electives' trimesters depend on counted demand, so this must follow count_requests. It reuses
  // the catalog stream after the rare-elective draws.
  set_elective_terms(school, demand, catalog_random);
  const std::vector<Teacher> teachers = make_teachers(school, demand, teacher_random);

  SchoolFiles files;
  files.student_count = students;
  files.teacher_count = static_cast<int>(teachers.size());
  // Both answer files draw from answer_random, so writing the teacher file before the student file
  // is part of what keeps a seed's output fixed.
  files.teacher_data = teacher_file(school, teachers, answer_random);
  // class_file fills class_count through its last argument.
  files.class_data = class_file(school, teachers, files.class_count);
  files.student_data = student_file(school, roster, answer_random);
  return files;
}

void write_school(const SchoolFiles& files, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  const std::array<std::pair<const char*, const std::string*>, 3> outputs = {{
      {"Teacher_Data.csv", &files.teacher_data},
      {"Class_Data.csv", &files.class_data},
      {"Student_Data.csv", &files.student_data},
  }};
  for (const auto& [name, content] : outputs) {
    const std::filesystem::path file = folder / name;
    // Binary mode keeps line endings unchanged, and trunc replaces any older file.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << *content;
    out.close();
    // Checking after close also catches a failure while flushing.
    if (!out) throw std::runtime_error("could not write " + file.string());
  }
}

}  // namespace tessivane
