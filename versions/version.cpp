/*
 * Builds a Version from a run's records and a grid that includes its prep entries, and rebuilds
 * from a Version just enough run records to write its schedule files. make_version copies the
 * student names, teacher names and class codes out of the run and stamps the time of saving.
 * schedule_records_of restores only those lists and leaves every other record at its default.
 */
#include "versions/version.h"

#include <ctime>

namespace tessivane {

Version make_version(const RunState& state, const ScheduleGrid& grid_with_preps,
                     std::vector<LockedPlacement> locks, std::string name) {
  Version version;
  version.name = std::move(name);
  version.saved_at = local_time_now();
  version.figures = schedule_figures(state, grid_with_preps);
  version.student_names = state.student_names;
  for (const auto& teacher : state.teacher_list) version.teacher_names.push_back(teacher.name);
  for (const auto& row : state.super_class_list) version.class_codes.push_back(row.code);
  version.grid = grid_with_preps;
  version.locks = std::move(locks);
  return version;
}

RunState schedule_records_of(const Version& version) {
  RunState records;
  records.student_names = version.student_names;
  // Only the teacher's name comes back from a version; the other two fields are left at 0 and
  // empty.
  for (const auto& name : version.teacher_names) records.teacher_list.push_back({name, 0, {}});
  for (const auto& code : version.class_codes) {
    ClassRow row;
    row.code = code;
    records.super_class_list.push_back(std::move(row));
  }
  return records;
}

std::string local_time_now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r is the POSIX thread-safe form, and the 32-byte buffer holds the 19-character stamp
  // with room to spare.
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

}  // namespace tessivane
