// The whole export set of a finished run, written into one folder as a
// whole: Unmet_Requests.csv, Dropped_Requests.csv, Enrollments.csv,
// Schedule.xlsx, Student_Timetables.pdf, Teacher_Timetables.pdf and
// OneRoster.zip. The
// window's "Export all" and the runner's --export both come here. Needs a
// QGuiApplication for the PDF files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "reports/export_folder.h"
#include "reports/roster_settings.h"
#include "reports/schedule_report.h"

namespace tessivane {

// The names of the files of the set, in the order they are written.
std::vector<std::string> export_file_names();

// Raises an InputError naming the file that could not be written; the
// folder's earlier set then stays whole. Returns the OneRoster bundle's
// warnings (names that could not be split into given and family name).
std::vector<std::string> export_all(const std::filesystem::path& folder,
                                    const ScheduleReport& report,
                                    const RosterSettings& roster_settings,
                                    const ExportProgress& progress = {});

}  // namespace tessivane
