// Two versions side by side: their figures, the sections that moved, opened,
// closed, changed teacher or were locked or unlocked, and the students whose
// timetables changed with the courses they gained or lost.
//
// Versions need not come from one run, so sections are matched by what they
// are, not by their place in a table: first a section of the same course and
// teacher in the same cells, then of the same course and teacher elsewhere
// (moved), then of the same course in the same cells (given another teacher);
// the rest were closed or opened. Prep entries are left out.
#pragma once

#include <string>
#include <vector>

#include "versions/version.h"

namespace tessivane {

struct SectionChange {
  // "60144 English 9, Ms Avery", and what changed: "T1 P3 -> T2 P1".
  std::string section;
  std::string change;
};

struct StudentChange {
  std::string student;
  std::vector<std::string> gained;
  std::vector<std::string> lost;
};

struct VersionComparison {
  ScheduleFigures figures_before;
  ScheduleFigures figures_after;
  std::vector<SectionChange> moved;
  std::vector<SectionChange> opened;
  std::vector<SectionChange> closed;
  std::vector<SectionChange> teacher_changed;
  std::vector<SectionChange> relocked;
  // Empty when the versions seat different lists of students.
  std::vector<StudentChange> students;
  bool same_students = true;
};

VersionComparison compare_versions(const Version& before, const Version& after);

// The comparison as the runner prints it, one line each.
std::vector<std::string> comparison_lines(const Version& before, const Version& after,
                                          const VersionComparison& comparison);

}  // namespace tessivane
