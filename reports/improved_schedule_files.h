// What the improvement stage hands back to the scheduler: a short summary on
// the console, and the improved pair of schedule files in the formats of the
// run's own, with the run's pair kept beside them as
// Student_Schedule_plain.csv and Master_Schedule_plain.csv so the scheduler
// can go back.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/improvement.h"

namespace tessivane {

inline const std::string kPlainStudentScheduleFile = "Student_Schedule_plain.csv";
inline const std::string kPlainMasterScheduleFile = "Master_Schedule_plain.csv";

// The summary, one line per figure, before and after.
std::vector<std::string> improvement_summary(const ImprovementResult& result);
void print_improvement_summary(std::ostream& console, const ImprovementResult& result);

// Keeps the run's two files under their plain names, then writes both
// files from the improved grid. `state` is the run's records as the run left
// them; its grid is replaced by the improved one (without prep entries).
// Raises an InputError naming a file that cannot be read or written.
void write_improved_schedules(RunState& state, const ImprovementResult& result,
                              const std::filesystem::path& folder);

}  // namespace tessivane
