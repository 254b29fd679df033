// RunWindow is what a run shows in the window: it lets the window redraw at
// the run's progress points, shows how far the run has got, adds the
// statistics label and the failure box, and tells the run when the user has
// asked it to stop.
//
// Abstract so that the engine knows nothing of the window toolkit; the
// headless runner and the tests pass a HeadlessWindow, which shows nothing.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessivane {

// Raised at a progress point when the window asked the run to stop. It is
// not an error: the previous schedule files are left as they were.
class RunStopped : public std::runtime_error {
 public:
  RunStopped() : std::runtime_error("The run was stopped before it wrote the schedules.") {}
};

class RunWindow {
 public:
  virtual ~RunWindow() = default;

  // Carries out pending layout and drawing, without handling user input.
  virtual void process_idle_tasks() = 0;
  // The chosen candidate's percentages, unrounded.
  virtual void show_statistics(double student_percentage, double teacher_percentage) = 0;
  // A new failure box; each line is inserted at the top of the box, in the
  // order given, so the box ends up reading them bottom to top.
  virtual void show_failure_box(const std::vector<std::string>& lines) = 0;
  // At every progress point, after the counter moved: its value now.
  virtual void show_progress(std::int64_t /*counter*/) {}
  // Asked at every progress point before the run writes its first schedule
  // file (never between the two writes); true stops the run there with a
  // RunStopped.
  virtual bool stop_requested() { return false; }
};

class HeadlessWindow : public RunWindow {
 public:
  void process_idle_tasks() override {}
  void show_statistics(double, double) override {}
  void show_failure_box(const std::vector<std::string>&) override {}
};

}  // namespace tessivane
