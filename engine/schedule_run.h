// The scheduling half of a run: from the three working files to the chosen
// schedule. It imports and cleans the data, measures conflicts and demand,
// then makes five schedule attempts of five enrollment passes each and keeps
// the best-scoring candidate.
#pragma once

#include <vector>

#include "engine/run_environment.h"

namespace tessivane {

// The position of the best candidate: the last of those with the highest
// average, compared greater-or-equal against a start of 0, so a candidate
// averaging 0 is still taken. An empty list gives 0.
std::size_t best_candidate(const std::vector<ScheduleCandidate>& candidates);

// Reseeds the generator with a uniform integer in [1, 10009] drawn from it;
// returns that integer.
std::uint64_t create_seed(RandomSource& random);

// Returns the run's records with the chosen candidate's grid in
// `master_schedule_list`, its failures in `list_of_failures` and its scores.
// Raises an InputError when the working files cannot be scheduled.
RunState schedule_school(RunEnvironment& environment);

}  // namespace tessivane
