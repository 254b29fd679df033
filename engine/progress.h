// The progress counter `n`: it lives as long as the program, starts at 0 and
// is never reset, so a second run carries on from where the first stopped.
// At each progress point a run adds to it, prints it and lets the window
// redraw.
#pragma once

#include <cstdint>
#include <ostream>

#include "engine/run_window.h"

namespace tessivane {

class ProgressCounter {
 public:
  // Adds `step`, prints "n = {n}" and, unless told not to, lets the window
  // carry out its pending drawing. The console is flushed here, so a trace
  // written to a buffered stream still shows progress.
  void point(std::int64_t step, std::ostream& console, RunWindow& window,
             bool process_idle_tasks = true);
  // Prints first, then adds 20, then lets the window draw.
  void late_point(std::ostream& console, RunWindow& window);

  std::int64_t value() const { return n_; }

 private:
  std::int64_t n_ = 0;
};

}  // namespace tessivane
