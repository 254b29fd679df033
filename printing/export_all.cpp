/*
 * Gathers every export of a schedule report into one set: the table files, the two timetable PDFs
 * and the OneRoster file. prepare_export_set prepares this set, and a later commit writes it.
 * prepare_export_all adds warnings for timetable owners whose names no installed font can draw,
 * and for shared teacher names. The warnings list is shared, so writers that run later can add to
 * it. export_all prepares, commits and returns the warnings.
 */
#include "printing/export_all.h"

#include <memory>

#include "model/render.h"
#include "model/repeated_names.h"
#include "printing/drawable_names.h"
#include "printing/page_size.h"
#include "printing/timetable_pdf.h"
#include "reports/oneroster_export.h"
#include "reports/table_exports.h"

namespace tessivane {

namespace {

std::vector<ExportFile> all_files(const ScheduleReport& report,
                                  const RosterSettings& roster_settings,
                                  const std::shared_ptr<std::vector<std::string>>& warnings) {
  // The table writers keep the shared list, so anything they add lands in the same vector as the
  // font and name warnings.
  std::vector<ExportFile> files = table_export_files(report, warnings);
  const auto paper = system_page_size();
  // The writers capture report by reference, so the report must outlive them. The page size is
  // read once and copied into both.
  files.push_back({kStudentTimetablesFile, [&report, paper](const std::filesystem::path& path) {
                     write_timetables_pdf(path, report.student_timetables, "Student timetable",
                                          paper);
                   }});
  files.push_back({kTeacherTimetablesFile, [&report, paper](const std::filesystem::path& path) {
                     write_timetables_pdf(path, report.teacher_timetables, "Teacher timetable",
                                          paper);
                   }});
  files.push_back(oneroster_export_file(report, roster_settings, *warnings));
  return files;
}

}  // namespace

std::vector<std::string> export_file_names() {
  return {kUnmetRequestsFile, kDroppedRequestsFile,   kEnrollmentsFile,       kStaffingFile,
          kWorkbookFile,      kStudentTimetablesFile, kTeacherTimetablesFile, kOneRosterFile};
}

void check_export_all(const std::filesystem::path& folder) {
  check_export_folder(folder, export_file_names());
}

PreparedExport prepare_export_all(const std::filesystem::path& folder, const ScheduleReport& report,
                                  const RosterSettings& roster_settings,
                                  const FolderLock& working_folder,
                                  const ExportProgress& progress) {
  auto warnings = std::make_shared<std::vector<std::string>>();
  PreparedFileSet files = prepare_export_set(folder, all_files(report, roster_settings, warnings),
                                             working_folder, progress);
  // The same font check runs for both PDFs; each pair ties a file name to the timetables drawn
  // into it.
  for (const auto& [file, timetables] :
       {std::pair{kStudentTimetablesFile, &report.student_timetables},
        std::pair{kTeacherTimetablesFile, &report.teacher_timetables}}) {
    // Uses the application's font, so a QGuiApplication must exist here.
    const auto undrawable = names_without_font(*timetables);
    if (undrawable.empty()) continue;
    warnings->push_back(file + ": no font on this computer has the letters of " +
                        word_list(undrawable, " and ") +
                        ", so their names show as boxes; install a font for their script and "
                        "export again");
  }
  for (const auto& repeated : report.shared_teacher_names) {
    warnings->push_back(shared_timetable_warning(repeated));
  }
  // The list is copied after prepare_export_set, so it includes any warning a writer added while
  // preparing.
  return {std::move(files), *warnings};
}

std::vector<std::string> export_all(const std::filesystem::path& folder,
                                    const ScheduleReport& report,
                                    const RosterSettings& roster_settings,
                                    const FolderLock& working_folder,
                                    const ExportProgress& progress) {
  PreparedExport prepared =
      prepare_export_all(folder, report, roster_settings, working_folder, progress);
  // Nothing is committed until every file in the set has been prepared.
  prepared.files.commit();
  return prepared.warnings;
}

}  // namespace tessivane
