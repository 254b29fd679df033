/*
 * Moves and reports the progress counter, and names a run's stage from how far the counter has
 * moved. point adds before printing and can raise RunStopped. late_point prints the old value,
 * then adds 20, and never asks whether to stop.
 */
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
  window.show_progress(n_);
  // The stop check follows show_progress, so the window already shows the new value when
  // RunStopped is raised.
  if (window.stop_requested()) throw RunStopped();
}

void ProgressCounter::late_point(std::ostream& console, RunWindow& window) {
  if (settings::print_mode) console_line(console, "n =", n_);
  n_ += 20;
  console.flush();
  window.process_idle_tasks();
  window.show_progress(n_);
}

std::string run_stage(std::int64_t progress) {
  constexpr std::int64_t kImport = 20;
  constexpr std::int64_t kConflicts = kImport + 3 * 20;
  constexpr std::int64_t kConflictList = kConflicts + 20;
  constexpr std::int64_t kAttempt = 20 + 20 + 4 * settings::student_reshuffle;
  // Each boundary is the previous one plus its span, term by term as in kRunProgressTotal.
  constexpr std::int64_t kAttempts = kConflictList + settings::schedule_reshuffle * kAttempt;
  constexpr std::int64_t kDoubleBookings = kAttempts + 20;
  if (progress < kImport) return "Reading the survey files";
  // Example: progress 75 gives (75 - 20) / 20 = 2, which is trimester 3. An attempt 47 steps in is
  // pass 1 + (47 - 40) / 4 = 2.
  if (progress < kConflicts) {
    return "Counting conflicts, trimester " + std::to_string(1 + (progress - kImport) / 20);
  }
  if (progress < kConflictList) return "Listing the most conflicting classes";
  if (progress < kAttempts) {
    const std::int64_t into_attempt = (progress - kConflictList) % kAttempt;
    const std::string attempt = "Schedule attempt " +
                                std::to_string(1 + (progress - kConflictList) / kAttempt) + " of " +
                                std::to_string(settings::schedule_reshuffle) + ": ";
    if (into_attempt < 20) return attempt + "making sections";
    if (into_attempt < 40) return attempt + "placing sections";
    return attempt + "enrolling students, pass " + std::to_string(1 + (into_attempt - 40) / 4) +
           " of " + std::to_string(settings::student_reshuffle);
  }
  if (progress < kDoubleBookings) return "Checking for double bookings";
  if (progress < kRunProgressTotal) return "Writing the schedules";
  return "Done";
}

}  // namespace tessivane
