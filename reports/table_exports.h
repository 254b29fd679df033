// The export files made from tables: the three CSV files and the workbook.
// The timetable PDFs need Qt and are added by the printing library.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/export_folder.h"
#include "reports/export_tables.h"

namespace tessivane {

inline const std::string kUnmetRequestsFile = "Unmet_Requests.csv";
inline const std::string kDroppedRequestsFile = "Dropped_Requests.csv";
inline const std::string kEnrollmentsFile = "Enrollments.csv";
inline const std::string kWorkbookFile = "Schedule.xlsx";
inline const std::string kStaffingFile = "Staffing.csv";

// The workbook's sheets in order: Master, Enrollments, Unmet requests,
// Dropped requests, Courses, Staffing, Staffing by department.
std::vector<TextTable> workbook_sheets(const ScheduleReport& report);

// The files share the tables, which they keep alive; the report itself
// need not outlive the list. What the workbook had to change to hold the
// tables is added to `warnings` when given.
std::vector<ExportFile> table_export_files(
    const ScheduleReport& report,
    const std::shared_ptr<std::vector<std::string>>& warnings = nullptr);

}  // namespace tessivane
