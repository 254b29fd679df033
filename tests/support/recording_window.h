// A RunWindow that remembers what a run showed, for tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/run_window.h"

namespace tessivane::testing {

class RecordingWindow : public RunWindow {
 public:
  void process_idle_tasks() override { ++idle_calls; }
  void show_statistics(double student, double teacher) override {
    statistics.emplace_back(student, teacher);
  }
  void show_failure_box(const std::vector<std::string>& lines) override {
    failure_boxes.push_back(lines);
  }

  int idle_calls = 0;
  std::vector<std::pair<double, double>> statistics;
  std::vector<std::vector<std::string>> failure_boxes;
};

}  // namespace tessivane::testing
