// The progress counter `n`: it lives as long as the program, starts at 0 and
// is never reset, so a second run carries on from where the first stopped.
// At each progress point a run adds to it, prints it and lets the window
// redraw; the window is shown the counter and may ask the run to stop.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/run_window.h"
#include "model/settings.h"

namespace tessivane {

class ProgressCounter {
 public:
  // Adds `step`, prints "n = {n}" and, unless told not to, lets the window
  // carry out its pending drawing. The console is flushed here, so a trace
  // written to a buffered stream still shows progress. Raises RunStopped
  // when the window asks the run to stop.
  void point(std::int64_t step, std::ostream& console, RunWindow& window,
             bool process_idle_tasks = true);
  // Prints first, then adds 20, then lets the window draw. The points of the
  // output stage: the run never stops here.
  void late_point(std::ostream& console, RunWindow& window);

  std::int64_t value() const { return n_; }

 private:
  std::int64_t n_ = 0;
};

// How far one run moves the counter: 20 for the import, 20 per trimester's
// conflicts, 20 for the conflict list, per schedule attempt 20 for its
// sections, 20 for their placement and 4 per enrollment pass, 20 for the
// double-booking checks and 20 per schedule file.
inline constexpr std::int64_t kRunProgressTotal =
    20 + 3 * 20 + 20 + settings::schedule_reshuffle * (20 + 20 + 4 * settings::student_reshuffle) +
    20 + 2 * 20;

// What a run is doing once it has moved the counter by `progress` since it
// began ("Schedule attempt 2 of 5: placing sections"); "Done" at the end.
std::string run_stage(std::int64_t progress);

}  // namespace tessivane
