/*
 * Writes a school's three CSV files into a scratch folder under the temp directory and runs the
 * whole program on it once, with seed 1 and a headless window. The resulting RunState is kept on
 * the object, and the destructor deletes the folder.
 */
#include "bench/scheduled_school.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>

#include "engine/run_environment.h"
#include "reports/the_code.h"

namespace tessivane {

ScheduledSchool::ScheduledSchool(int students, const std::string& name)
    : ScheduledSchool(make_school(students, 2026), name) {}

ScheduledSchool::ScheduledSchool(const SchoolFiles& files, const std::string& name)
    : folder(std::filesystem::temp_directory_path() /
             ("tessivane-" + name + "-bench-" + std::to_string(std::random_device{}()))) {
  write_school(files, folder);
  // The run's trace goes here; the stream closes when the constructor returns.
  std::ofstream trace(folder / "trace.txt");
  Xoshiro256Random random(1);
  HeadlessWindow window;
  ProgressCounter progress;
  RunEnvironment environment{folder, trace, random, window, progress};
  state = std::make_unique<RunState>(the_code(environment));
}

SchoolFiles ScheduledSchool::files_of(const std::filesystem::path& school) {
  const auto read = [&](const char* name) {
    // Binary mode keeps the files' bytes, including any \r line endings, exactly as they are.
    std::ifstream in(school / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  SchoolFiles files;
  files.teacher_data = read("Teacher_Data.csv");
  files.class_data = read("Class_Data.csv");
  files.student_data = read("Student_Data.csv");
  return files;
}

ScheduledSchool::~ScheduledSchool() {
  std::error_code ignored;
  // The error_code form keeps the destructor from throwing when removal fails.
  std::filesystem::remove_all(folder, ignored);
}

std::vector<std::filesystem::path> sample_school_folders() {
  std::vector<std::filesystem::path> folders;
  const char* schools = std::getenv("TESSIVANE_SCHOOLS");
  if (schools == nullptr) return folders;
  std::error_code ignored;
  // A missing or unreadable folder sets the ignored error, so the loop yields nothing and no
  // folder is listed.
  for (const auto& entry : std::filesystem::directory_iterator(schools, ignored)) {
    if (std::filesystem::exists(entry.path() / "Student_Data.csv")) folders.push_back(entry.path());
  }
  // Sorting by path gives a stable benchmark order.
  std::sort(folders.begin(), folders.end());
  return folders;
}

}  // namespace tessivane
