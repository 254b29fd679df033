// Cleaning the imported lists before anything is scheduled: classes too few
// students asked for are dropped, every request list is made exactly 15 long,
// and teachers whom no student needs are dismissed.
#pragma once

#include <vector>

#include "engine/run_state.h"

namespace tessivane {

// A class is small when its requests are fewer than a tenth of its capacity;
// classes with capacity 0 and the filler and off-roll prefixes never are.
// Appends the small classes' codes to `small_classes`.
void remove_classes(RunState& state);
// Deletes every small class code from every teacher's codes and every
// student's requests.
void purge_classes(RunState& state);
// Fills short request lists from the filler pool, drawn at random, and cuts
// long ones to their first 15 entries.
void student_error_fixer(RunState& state, StageContext& context);
// Appends the index of every student without exactly 15 requests to
// `flagged` and prints how many there are.
void student_error_checker(const RunState& state, std::vector<int>& flagged, StageContext& context);
// Dismisses the teachers none of whose course codes any student requested.
void teacher_firer(RunState& state, StageContext& context);

}  // namespace tessivane
