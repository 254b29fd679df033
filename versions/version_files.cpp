#include "versions/version_files.h"

#include "model/atomic_file.h"
#include "model/file_bytes.h"
#include "reports/schedule_files.h"

namespace tessivane {

ScheduleFileTexts version_file_texts(const Version& version) {
  RunState records = schedule_records_of(version);
  return schedule_file_texts(records, version.grid);
}

void write_version_schedules(const Version& version, const std::filesystem::path& folder) {
  const ScheduleFileTexts texts = version_file_texts(version);
  const bool plain_kept = std::filesystem::exists(folder / kPlainStudentScheduleFile) &&
                          std::filesystem::exists(folder / kPlainMasterScheduleFile);
  const bool run_pair_there = std::filesystem::exists(folder / kStudentScheduleFile) &&
                              std::filesystem::exists(folder / kMasterScheduleFile);
  if (plain_kept || !run_pair_there) {
    write_files_together({{folder / kStudentScheduleFile, texts.students},
                          {folder / kMasterScheduleFile, texts.masters}});
    return;
  }
  auto read = [&](const std::string& name) {
    return read_file_bytes(folder / name, name, "cannot be read to keep it as the run's");
  };
  const ScheduleFileTexts run_pair{read(kStudentScheduleFile), read(kMasterScheduleFile)};
  write_schedules_beside_plain(folder, run_pair, texts);
}

}  // namespace tessivane
