/*
 * Offers the OneRoster bundle as one export file. Its writer zips the bundle and writes the zip
 * atomically when it is called.
 */
#include "reports/oneroster_export.h"

#include <memory>

#include "model/atomic_file.h"

namespace tessivane {

ExportFile oneroster_export_file(const ScheduleReport& report, const RosterSettings& settings,
                                 std::vector<std::string>& warnings) {
  // Shared by the writer lambda, so the bundle stays alive after the report is gone.
  auto bundle = std::make_shared<const OneRosterBundle>(oneroster_bundle(report.roster, settings));
  warnings.insert(warnings.end(), bundle->warnings.begin(), bundle->warnings.end());
  return {kOneRosterFile, [bundle](const std::filesystem::path& path) {
            write_file_atomically(path, zip_archive(bundle->files));
          }};
}

}  // namespace tessivane
