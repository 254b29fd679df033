#include "engine/progress.h"

#include "model/render.h"
#include "model/settings.h"

namespace tessivane {

void ProgressCounter::point(std::int64_t step, std::ostream& console, RunWindow& window,
                            bool process_idle_tasks) {
  n_ += step;
  if (settings::print_mode) console_line(console, "n =", n_);
  console.flush();
  if (process_idle_tasks) window.process_idle_tasks();
}

void ProgressCounter::late_point(std::ostream& console, RunWindow& window) {
  if (settings::print_mode) console_line(console, "n =", n_);
  n_ += 20;
  console.flush();
  window.process_idle_tasks();
}

}  // namespace tessivane
