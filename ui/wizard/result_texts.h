// The texts the run and results screens show about a finished run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "reports/course_summary.h"

namespace tessivane {

// The statistics label: both percentages rounded to two places, "90.0%"
// keeping its ".0", each on its own line.
std::string statistics_text(double student_percentage, double teacher_percentage);

// The progress bar during the pause before a run: "The run starts in 7 s".
std::string countdown_text(int seconds_left);

// Where the run writes the master schedule: the absolute path of
// Master_Schedule.csv in `folder`, whether or not the file exists yet.
std::filesystem::path master_schedule_location(const std::filesystem::path& folder);

// The location box's text naming that file and saying that its folder is
// the one Tessivane works in (the program itself may be installed elsewhere).
std::string location_text(const std::filesystem::path& master_schedule_file);

// The unmet box after an improvement, in the order the box takes its lines
// (each goes in at the top): one line per course with real requests the
// improved schedule does not meet, then the line saying which schedule the
// box describes and where the run's pair is kept, which so reads first.
std::vector<std::string> improved_failure_lines(const std::vector<CourseSummaryRow>& courses);

}  // namespace tessivane
