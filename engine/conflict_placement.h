// Conflict-pair placement: the sections of the most conflicting class pairs
// are placed first, each coupled with a section of the other class in a
// different period.
#pragma once

#include "engine/run_state.h"

namespace tessivane {

void master_class_conflict_sorter(RunState& state, StageContext& context);

}  // namespace tessivane
