// The conflict matrix: for each trimester, the share of students who
// requested each pair of classes offered in it (each exactly once), and the
// most conflicting pairs, which placement then keeps apart.
#pragma once

#include <vector>

#include "engine/run_environment.h"

namespace tessivane {

// The pairs of trimester k (1 to 3) with a rate above 0, each unordered pair
// once, the class earlier in the class list first.
void conflict_matrix(int trimester, std::vector<ConflictPair>& trimester_list,
                     const RunState& state, StageContext& context);
// Removes, in place, every entry whose codes mirror those of an earlier
// entry that is still present.
std::vector<ConflictPair>& remove_duplicate_conflicts(std::vector<ConflictPair>& list);
// The top rate of a trimester: the first highest rate of at least the
// minimum conflict, or the integer 0 when there is none.
CellValue find_highest_conflict(const std::vector<ConflictPair>& trimester_list,
                                StageContext& context);
// Collects the pairs within a band below the top rate, widening it until at
// least 7 entries are collected; every collected position of the trimester
// list is overwritten with a placeholder pair.
std::vector<ConflictPair> conflict_matrix_find_high_conflict_list(
    double top_rate, std::vector<ConflictPair>& trimester_list, StageContext& context);

// Returns the high-conflict pairs of trimesters 1, 2 and 3, in that order.
std::vector<ConflictPair> run_conflict_matrix_functions(RunState& state,
                                                        RunEnvironment& environment);

}  // namespace tessivane
