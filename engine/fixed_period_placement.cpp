#include "engine/fixed_period_placement.h"

namespace tessivane {

// Preps and off-roll sections are not placed yet.
void schedule_preps(RunState&, StageContext&) {}
void schedule_off_roll(RunState&, StageContext&) {}

}  // namespace tessivane
