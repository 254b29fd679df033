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

// Checks the folder and the names the set will take (see
// check_export_folder), for a caller that wants to refuse before it starts.
void check_export_all(const std::filesystem::path& folder);

// Writes the set into `folder`, recorded in the working folder that
// `working_folder` holds locked. Returns warnings for the user, one line
// each (what the files could not show as it is, names the OneRoster bundle
// could not split into given and family name). Raises an InputError naming
// the file that could not be written; the folder's earlier set then stays
// whole.
std::vector<std::string> export_all(const std::filesystem::path& folder,
                                    const ScheduleReport& report,
                                    const RosterSettings& roster_settings,
                                    const FolderLock& working_folder,
                                    const ExportProgress& progress = {});

// The set written and synced but not yet in place, with its warnings: a
// run commits it together with the schedules, so that a failure of either
// changes neither.
struct PreparedExport {
  PreparedFileSet files;
  std::vector<std::string> warnings;
};
PreparedExport prepare_export_all(const std::filesystem::path& folder, const ScheduleReport& report,
                                  const RosterSettings& roster_settings,
                                  const FolderLock& working_folder,
                                  const ExportProgress& progress = {});

}  // namespace tessivane
