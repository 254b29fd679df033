/*
 * Turns a report into export files. The seven sheet tables are built once and shared: each CSV
 * file writes one sheet, and the workbook writes all of them.
 */
#include "reports/table_exports.h"

#include "model/file_set.h"
#include "reports/table_csv.h"
#include "reports/workbook.h"

namespace tessivane {

namespace {

ExportFile csv_file(const std::string& name, std::shared_ptr<const std::vector<TextTable>> sheets,
                    std::size_t sheet) {
  // The writer captures the shared pointer, so the tables live as long as any file in the list.
  return {name, [name, sheets, sheet](const std::filesystem::path& path) {
            write_file_synced(path, table_csv_text((*sheets)[sheet]), name);
          }};
}

}  // namespace

std::vector<TextTable> workbook_sheets(const ScheduleReport& report) {
  return {master_table(report.board),
          enrollments_table(report.student_timetables),
          unmet_table(report.unmet),
          dropped_table(report.dropped),
          courses_table(report.courses),
          staffing_table(report.staffing),
          departments_short_table(report.staffing)};
}

std::vector<ExportFile> table_export_files(
    const ScheduleReport& report, const std::shared_ptr<std::vector<std::string>>& warnings) {
  auto sheets = std::make_shared<const std::vector<TextTable>>(workbook_sheets(report));
  // The indices follow workbook_sheets: 2 unmet, 3 dropped, 1 enrollments, 5 staffing.
  return {
      csv_file(kUnmetRequestsFile, sheets, 2),
      csv_file(kDroppedRequestsFile, sheets, 3),
      csv_file(kEnrollmentsFile, sheets, 1),
      csv_file(kStaffingFile, sheets, 5),
      {kWorkbookFile,
       [sheets, warnings](const std::filesystem::path& path) {
         const auto changes = write_workbook(path, *sheets);
         // Changes the workbook made to fit the tables are appended to warnings, which may be
         // null.
         if (warnings) warnings->insert(warnings->end(), changes.begin(), changes.end());
       }},
  };
}

}  // namespace tessivane
