/*
 * Writes a version's schedule files into a folder, and joins a version to the last run's records
 * for the viewer. The texts come from schedule_file_texts fed with records rebuilt from the
 * version, so they come out as a run's would. Replacing the folder's pair keeps a _plain pair
 * beside the version's.
 */
#include "versions/version_files.h"

#include <algorithm>

#include "model/atomic_file.h"
#include "model/file_bytes.h"
#include "model/input_error.h"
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
  // If a _plain pair already exists it stays as it is, and if there is no run pair there is
  // nothing to keep. In either case only the two main files are written, together.
  if (plain_kept || !run_pair_there) {
    write_files_together(folder, {{folder / kStudentScheduleFile, texts.students},
                                  {folder / kMasterScheduleFile, texts.masters}});
    return;
  }
  auto read = [&](const std::string& name) {
    return read_file_bytes(folder / name, name, "cannot be read to keep it as the run's");
  };
  // The current pair is read before anything is written, so it can be kept as the _plain pair; a
  // failed read throws with the folder unchanged.
  const ScheduleFileTexts run_pair{read(kStudentScheduleFile), read(kMasterScheduleFile)};
  write_schedules_beside_plain(folder, run_pair, texts);
}

RunState run_state_with_version(const RunState& run, const Version& version) {
  auto same = [](const std::vector<CellValue>& a, const std::vector<CellValue>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), same_slot);
  };
  std::vector<CellValue> teachers;
  for (const auto& teacher : run.teacher_list) teachers.push_back(teacher.name);
  // The version's enrollments refer to students by position, so the names must match slot for
  // slot, not just as sets.
  if (!same(run.student_names, version.student_names) || !same(teachers, version.teacher_names)) {
    throw InputError("The version \"" + version.name +
                     "\" schedules other students or teachers than the last run, so it cannot "
                     "be shown with it; open it with tessivane-run --open-version");
  }
  return run_state_with_schedule(run, version.grid);
}

void write_version_beside_run(const Version& version, const RunState& run,
                              const std::filesystem::path& folder) {
  RunState records = run;
  // The _plain pair is rebuilt from the run's records rather than read from disk, so it holds the
  // run's schedule whatever the files currently contain.
  const ScheduleFileTexts plain = schedule_file_texts(records, run.chosen_grid_with_preps);
  write_schedules_beside_plain(folder, plain, version_file_texts(version));
}

}  // namespace tessivane
