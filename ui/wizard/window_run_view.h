// What a run shows in the window: the engine's RunWindow, carried out by the
// run and results screens. At the run's progress points Qt lays out and
// draws what is pending, without handling the user's input, so "Running."
// and the progress bar move on while the run works, and the run screen says
// whether to stop.
//
// The statistics and the unmet classes are held until the run has written
// its schedules: a run that stops or fails on the way leaves the screens
// describing the files that are still on disk.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/run_window.h"

namespace tessivane {

class ResultsScreen;
class RunScreen;

class WindowRunView : public RunWindow {
 public:
  WindowRunView(RunScreen& run_screen, ResultsScreen& results_screen);

  void process_idle_tasks() override;
  void show_statistics(double student_percentage, double teacher_percentage) override;
  void show_failure_box(const std::vector<std::string>& lines) override;
  void show_progress(std::int64_t counter) override;
  bool stop_requested() override;

  // The run has completed: its statistics and unmet classes replace those
  // of the previous run on both screens.
  void show_results();

 private:
  RunScreen& run_screen_;
  ResultsScreen& results_screen_;
  std::optional<std::pair<double, double>> statistics_;
  std::vector<std::string> failure_lines_;
};

}  // namespace tessivane
