// The improvement with the scheduler's locks: the locks are matched to the
// run's sections, the locked sections are placed in their cells first, the
// improvement keeps them there, and every lock is checked to stand after it.
#pragma once

#include <string>
#include <vector>

#include "improvement/improvement.h"
#include "improvement/section_locks.h"

namespace tessivane {

struct ImprovementWithLocks {
  ImprovementResult result;
  // Where each lock stands in the improved grid, in the order of the file.
  std::vector<LockedPlacement> placements;
};

// Without locks this is improve_schedule itself. Raises an InputError naming
// `file_name` and the line of a lock that names no section or cannot be kept
// (see match_locks), or that does not stand after the improvement.
ImprovementWithLocks improve_with_locks(const RunState& state, const std::vector<LockLine>& locks,
                                        const std::string& file_name,
                                        ImprovementOptions options = {});

// The same for locks already matched to their sections, each standing in
// its cell (the board's locks): no section is moved before the improvement.
ImprovementWithLocks improve_with_matched_locks(const RunState& state,
                                                const std::vector<MatchedLock>& locks,
                                                const std::string& file_name,
                                                ImprovementOptions options = {});

}  // namespace tessivane
