// The scheduling half of a run: from the three working files to the chosen
// schedule. It imports and cleans the data, measures conflicts and demand,
// then makes five schedule attempts of five enrollment passes each and keeps
// the best-scoring candidate.
#pragma once

#include "engine/run_environment.h"

namespace tessivane {

// Reseeds the generator with a uniform integer in [1, 10009] drawn from it.
void create_seed(RandomSource& random);

// Returns the run's records with the chosen candidate's grid in
// `master_schedule_list`, its failures in `list_of_failures` and its scores.
// Raises an InputError when the working files cannot be scheduled.
RunState schedule_school(RunEnvironment& environment);

}  // namespace tessivane
