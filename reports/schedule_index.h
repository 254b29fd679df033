// Lookups over a finished run that the schedule reports share: each code's
// class rows and sections, and each student's sections. Built once from the
// run's records; it holds references to them, so it must not outlive them.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/course_catalog.h"
#include "engine/run_state.h"

namespace tessivane {

// The chosen grid as the students and teachers meet it: with its prep
// entries when the output stage kept them, else the grid as it stands.
const ScheduleGrid& final_grid(const RunState& state);

// Where a section stands: a cell number, 0 to 14, trimester by trimester.
struct SectionPlace {
  int cell = 0;
  std::size_t section = 0;
};

class ScheduleIndex {
 public:
  ScheduleIndex(const RunState& state, const ScheduleGrid& grid);

  const ScheduleGrid& grid() const { return grid_; }
  // The course name of the code's first class row, as the exports show it
  // (display_names.h); "" when the code has no class row.
  std::string course_name(const std::string& code) const;
  bool has_class_row(const std::string& code) const;
  // The most seats any class row of the code gives a section, as written:
  // a capacity of 30.5 shows as 30.5 and the course summary counts 30
  // seats; 0 without one.
  double seat_limit(const std::string& code) const;
  bool runs_in_some_trimester(const std::string& code) const;
  // Every place a section of the code stands, in grid order.
  const std::vector<SectionPlace>& places_of(const std::string& code) const;
  // The distinct sections of the code, in the order they first stand.
  std::vector<std::size_t> sections_of(const std::string& code) const;
  // The sections the student is enrolled in, each once, in grid order.
  const std::vector<std::size_t>& sections_of_student(int student) const;
  // The student's sections standing in a cell.
  std::vector<std::size_t> student_sections_in(int student, int cell) const;
  std::size_t enrolled(std::size_t section) const {
    return grid_.sections[section].students.size();
  }
  const std::vector<int>& cells_of(std::size_t section) const { return cells_of_section_[section]; }

 private:
  const ScheduleGrid& grid_;
  CourseCatalog courses_;
  std::unordered_map<std::string, std::vector<SectionPlace>> places_;
  std::vector<std::vector<int>> cells_of_section_;
  std::vector<std::vector<std::size_t>> sections_of_student_;
};

// A whole number without a decimal point ("30"), any other as rendered.
std::string number_text(double value);
// "60144 English 9" for a code and the course's name as the exports show it
// (display_names.h): "Course 61914" alone for a course without a name, the
// code alone when there is no name to show.
std::string course_label(const std::string& code, const std::string& course);

}  // namespace tessivane
