// The first placement stages of an attempt: teacher preps go to the period
// their code names, off-roll sections to the first, the last or every period
// of their trimester, before anything else is placed.
#pragma once

#include "engine/run_state.h"

namespace tessivane {

void schedule_preps(RunState& state, StageContext& context);
void schedule_off_roll(RunState& state, StageContext& context);

}  // namespace tessivane
