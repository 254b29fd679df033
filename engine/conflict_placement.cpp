#include "engine/conflict_placement.h"

namespace tessivane {

// Conflicting pairs are not placed apart yet; general placement takes them.
void master_class_conflict_sorter(RunState&, StageContext&) {}

}  // namespace tessivane
