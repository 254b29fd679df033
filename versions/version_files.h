// Opening a version: its pair of schedule files replaces the folder's pair,
// through the same writing as a run's (complete on disk before either
// replaces its old copy), and the run's pair is kept as the _plain pair.
#pragma once

#include <filesystem>

#include "reports/schedules_beside_plain.h"
#include "versions/version.h"

namespace tessivane {

// The texts of the version's two schedule files, as a run writes them.
ScheduleFileTexts version_file_texts(const Version& version);

// Writes the version's pair. When the folder holds no _plain pair yet, the
// pair being replaced is the run's, and it is kept as the _plain pair;
// otherwise the _plain pair (the run's, kept by an improvement or an earlier
// opening) stays as it is. The caller holds the folder's lock. Raises an
// InputError naming a file that cannot be read or written.
void write_version_schedules(const Version& version, const std::filesystem::path& folder);

// The run's records showing the version's schedule, for the window's
// viewer. Raises an InputError when the version seats other students or
// names other teachers than the run, so it is not a schedule of this school.
RunState run_state_with_version(const RunState& run, const Version& version);

// Writes the version's pair and, as the improvement does, the run's own pair
// (built from the run's records) as the _plain pair. The caller holds the
// folder's lock.
void write_version_beside_run(const Version& version, const RunState& run,
                              const std::filesystem::path& folder);

}  // namespace tessivane
