// A RunWindow that remembers what a run showed, for tests, and asks the run
// to stop once the counter has reached `stop_at`.
#pragma once

#include <cstdint>
#include <limits>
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

  void show_progress(std::int64_t counter) override { progress.push_back(counter); }
  bool stop_requested() override {
    stop_asked_at.push_back(progress.empty() ? 0 : progress.back());
    return stop_asked_at.back() >= stop_at;
  }

  int idle_calls = 0;
  std::vector<std::int64_t> progress;
  std::vector<std::int64_t> stop_asked_at;
  std::int64_t stop_at = std::numeric_limits<std::int64_t>::max();
  std::vector<std::pair<double, double>> statistics;
  std::vector<std::vector<std::string>> failure_boxes;
};

}  // namespace tessivane::testing
