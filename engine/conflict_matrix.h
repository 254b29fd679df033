// The conflict matrix: for each trimester, the share of students who
// requested each pair of classes offered in it, and the most conflicting
// pairs, which placement then keeps apart.
#pragma once

#include <vector>

#include "engine/run_environment.h"

namespace tessivane {

// Returns the high-conflict pairs of trimesters 1, 2 and 3, in that order.
std::vector<ConflictPair> run_conflict_matrix_functions(RunState& state, RunEnvironment& environment);

}  // namespace tessivane
