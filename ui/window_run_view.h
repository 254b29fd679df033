// What a run shows in the window: the engine's RunWindow, carried out by the
// run and results screens. At the run's progress points Qt lays out and
// draws what is pending, without handling the user's input, so "Running."
// and the run's own additions appear while the run works; the run screen's
// progress bar moves on, and the run screen says whether to stop.
#pragma once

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

 private:
  RunScreen& run_screen_;
  ResultsScreen& results_screen_;
};

}  // namespace tessivane
