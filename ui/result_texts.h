// The texts the run and results screens show about a finished run.
#pragma once

#include <filesystem>
#include <string>

namespace tessivane {

// The statistics label: both percentages rounded to two places, "90.0%"
// keeping its ".0", each on its own line.
std::string statistics_text(double student_percentage, double teacher_percentage);

// Where the run writes the master schedule: the absolute path of
// Master_Schedule.csv in `folder`, whether or not the file exists yet.
std::filesystem::path master_schedule_location(const std::filesystem::path& folder);

// The location box's text naming that file.
std::string location_text(const std::filesystem::path& master_schedule_file);

}  // namespace tessivane
