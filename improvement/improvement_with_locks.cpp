/*
 * Runs the improvement with locks. The lock lines are matched to sections of the run's chosen
 * grid, and the locked sections are moved into their cells on a copy of the run state. The copy
 * then goes down the matched-lock path, which adds those sections to the options' locks, improves,
 * and checks that each lock still stands. An empty lock list goes straight to improve_schedule
 * with no placements.
 */
#include "improvement/improvement_with_locks.h"

#include "model/input_error.h"

namespace tessivane {

ImprovementWithLocks improve_with_locks(const RunState& state, const std::vector<LockLine>& locks,
                                        const std::string& file_name, ImprovementOptions options) {
  if (locks.empty()) return {improve_schedule(state, options), {}};
  const auto matched = match_locks(state, state.chosen_grid_with_preps, locks, file_name);
  // The state is copied so that placing the locked sections never changes the caller's grid.
  RunState pinned = state;
  place_locked_sections(pinned.chosen_grid_with_preps, matched);
  return improve_with_matched_locks(pinned, matched, file_name, std::move(options));
}

ImprovementWithLocks improve_with_matched_locks(const RunState& state,
                                                const std::vector<MatchedLock>& locks,
                                                const std::string& file_name,
                                                ImprovementOptions options) {
  for (const auto& lock : locks) options.locked_sections.push_back(lock.section);
  ImprovementWithLocks improved{improve_schedule(state, options), {}};
  const LockCheck check = check_locks(improved.result.grid, locks);
  // Only the first broken lock is named in the error, even when several fail.
  if (!check.broken.empty()) {
    const LockLine& lock = check.broken.front();
    throw InputError(lock_text(file_name, lock) +
                     " did not stand after the improvement, so the schedule files were left "
                     "as the run wrote them");
  }
  improved.placements = check.placements;
  return improved;
}

}  // namespace tessivane
