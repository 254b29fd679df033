// RunWindow is what a run shows in the window: it lets the window redraw at
// the run's progress points, adds the statistics label and the failure box.
//
// Abstract so that the engine knows nothing of the window toolkit; the
// headless runner and the tests pass a HeadlessWindow, which shows nothing.
#pragma once

#include <string>
#include <vector>

namespace tessivane {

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
};

class HeadlessWindow : public RunWindow {
 public:
  void process_idle_tasks() override {}
  void show_statistics(double, double) override {}
  void show_failure_box(const std::vector<std::string>&) override {}
};

}  // namespace tessivane
