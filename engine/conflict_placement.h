// Conflict-pair placement: the sections of the most conflicting class pairs
// are placed before any other pool section, each section of one class
// coupled with a section of the other in a different period, each where its
// teacher is free. A couple that 151 tries cannot place is given up.
#pragma once

#include <vector>

#include "engine/run_state.h"

namespace tessivane {

// Orders the pairs from the highest rate to the lowest; pairs of equal rate
// end up in the reverse of their previous order.
void sort_conflicts(std::vector<ConflictPair>& pairs);

void master_class_conflict_sorter(RunState& state, StageContext& context);

}  // namespace tessivane
