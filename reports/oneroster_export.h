// OneRoster.zip as one file of the export set. The bundle is made when the
// file is listed, so its warnings are known before anything is written.
#pragma once

#include <string>
#include <vector>

#include "reports/export_folder.h"
#include "reports/oneroster.h"
#include "reports/schedule_report.h"

namespace tessivane {

// Adds the bundle's warnings to `warnings`. The file keeps the bundle
// alive; the report need not outlive it.
ExportFile oneroster_export_file(const ScheduleReport& report, const RosterSettings& settings,
                                 std::vector<std::string>& warnings);

}  // namespace tessivane
