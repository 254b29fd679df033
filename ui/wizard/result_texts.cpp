/*
 * Builds the texts the results and run screens show: the satisfaction averages, the run countdown,
 * where the master schedule lies, and the lines of the failure box after an improvement.
 */
#include "ui/wizard/result_texts.h"

#include <algorithm>

#include "model/render.h"
#include "reports/improved_schedule_files.h"
#include "reports/schedule_files.h"

namespace tessivane {

// Both percentages are rounded to two places before they are rendered.
std::string statistics_text(double student_percentage, double teacher_percentage) {
  return "On average student satisfaction is " + render_real(round_two_places(student_percentage)) +
         "%\nOn average teacher satisfaction is " +
         render_real(round_two_places(teacher_percentage)) + "%";
}

// E.g. 5 gives "The run starts in 5 s".
std::string countdown_text(int seconds_left) {
  return "The run starts in " + std::to_string(seconds_left) + " s";
}

std::filesystem::path master_schedule_location(const std::filesystem::path& folder) {
  // lexically_normal removes the "." steps, so a folder of "." in /work gives /work followed by
  // the file name.
  return (std::filesystem::absolute(folder) / kMasterScheduleFile).lexically_normal();
}

std::string location_text(const std::filesystem::path& master_schedule_file) {
  return "The master schedule can be found at " + master_schedule_file.string() +
         " in your file system\n This is the folder Tessivane works in, beside the three "
         "working files.";
}

std::vector<std::string> improved_failure_lines(const std::vector<CourseSummaryRow>& courses) {
  // Only courses with at least one unmet request are listed.
  std::vector<const CourseSummaryRow*> unmet;
  for (const CourseSummaryRow& course : courses) {
    if (course.unmet > 0) unmet.push_back(&course);
  }
  // Read top down the box lists the fewest first, as after a run.
  std::stable_sort(unmet.begin(), unmet.end(),
                   [](const auto* a, const auto* b) { return a->unmet > b->unmet; });
  std::vector<std::string> lines;
  for (const CourseSummaryRow* course : unmet) {
    lines.push_back(course->code + " " + course->course + " has " + std::to_string(course->unmet) +
                    " " + basic_plural_grammar("student", course->unmet) +
                    " who did not get this class.\n");
  }
  const std::string what =
      unmet.empty() ? "Every class the students asked for is met.\n"
                    : "These classes still have students who did not get them (requests the "
                      "students made).\n";
  // This closing line is always added, so the result has at least one line even when no course is
  // listed.
  lines.push_back("The improved schedule, now in " + kStudentScheduleFile + " and " +
                  kMasterScheduleFile + ". The run's pair is kept as " + kPlainStudentScheduleFile +
                  " and " + kPlainMasterScheduleFile + ".\n" + what);
  return lines;
}

}  // namespace tessivane
