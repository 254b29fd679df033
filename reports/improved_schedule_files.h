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

// A share with one decimal, rounded down: "100.0%" only when nothing is
// missing, and never more.
std::string share_of(std::int64_t part, std::int64_t whole);

// The summary, one line per figure, before and after.
std::vector<std::string> improvement_summary(const ImprovementResult& result);
void print_improvement_summary(std::ostream& console, const ImprovementResult& result);

// Writes the run's two files again under their plain names, built from the
// run's chosen grid exactly as the run built them, then both files from the
// improved grid; pressing for an improvement twice keeps the run's pair.
// All four are complete on disk before any replaces its old copy, and the
// folder is locked against a run meanwhile; raises an InputError naming a
// file that cannot be written, or when the folder is busy. The run's records
// are lent, not copied: they are as they were when it returns.
void write_improved_schedules(RunState& state, const ImprovementResult& result,
                              const std::filesystem::path& folder);

// The run's records with the improved schedule in place of the chosen one,
// for the readable results.
RunState improved_run_state(const RunState& state, const ImprovementResult& result);

}  // namespace tessivane
