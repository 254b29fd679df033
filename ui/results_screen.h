// Screen 5, the results: a box of the requested classes that some students
// did not get, one per run that had any, and a box telling where the master
// schedule file is, one per visit from the run screen. Nothing added here is
// ever taken away.
//
// Below Back, "Improve schedule" improves the last run's schedule: a progress
// bar shows while it works, every button of the window is disabled and
// input that arrives meanwhile is dropped; then both schedule files are
// rewritten (the run's pair kept as *_plain.csv) and the summary shows in a
// box of its own.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/run_state.h"
#include "ui/screen.h"

class QProgressBar;
class QPushButton;

namespace tessivane {

class ResultsScreen : public Screen {
 public:
  explicit ResultsScreen(QWidget& window);

  // A new failure box below everything on the screen; each line goes in at
  // the top of the box, in the order given.
  void add_failure_box(const std::vector<std::string>& lines);
  // A new read-only box naming the master schedule file.
  void add_location_box(const std::filesystem::path& master_schedule_file);

  // The records of the last run, for the improvement, and where its files are.
  void keep_run(RunState state, const std::filesystem::path& folder);
  // A run has begun: until it completes there is no schedule to improve.
  void forget_run() { last_run_.reset(); }
  // Improves the kept run's schedule and rewrites the files; nothing without
  // a run. Raises an InputError when a file cannot be written.
  void improve_schedule(std::ostream& console);

  QPushButton& back4() { return *back4_; }
  QPushButton& improve() { return *improve_; }

 private:
  void createWidgets();
  void layOut();
  void show_summary(const std::vector<std::string>& lines);

  QPushButton* back4_ = nullptr;
  QPushButton* improve_ = nullptr;
  QProgressBar* progress_ = nullptr;
  class TextBox* summary_ = nullptr;
  std::optional<RunState> last_run_;
  std::filesystem::path folder_;
};

}  // namespace tessivane
