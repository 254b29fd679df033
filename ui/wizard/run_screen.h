// Screen 4, the run: the Run button runs the whole schedule, after a pause,
// inside its handler. Each completed run shows its figures in the one
// statistics label here (an improvement adds a line under them) and brings
// up Next, which leads to the results.
//
// For the length of a run the window's buttons are disabled and the user's
// input is dropped (see RunInputGate), and a progress bar shows how far the run has
// got. Closing the window during a run asks whether to stop it; a stopped run
// ends at its next progress point, before it writes any schedule file, and
// the window then closes.
//
// The screen owns what must outlive every run: the program's one random
// generator and the progress counter `n`, which a second run carries on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

#include "engine/progress.h"
#include "engine/random_source.h"
#include "ui/widgets/screen.h"
#include "ui/wizard/window_context.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace tessivane {

class ResultsScreen;
class RunInputGate;

class RunScreen : public Screen {
 public:
  RunScreen(QWidget& window, const WindowContext& context, ResultsScreen& results,
            std::uint64_t seed);

  // Runs the schedule. An error stops it where it is: "Running." stays, the
  // prompt stays and Run keeps its colour.
  void code_progress();
  // The statistics label of the last completed run, stacked at the bottom
  // of the screen the first time.
  void show_statistics(double student_percentage, double teacher_percentage);
  // The line an improvement adds under the run's statistics.
  void show_improvement(const std::string& line);
  // The progress bar during the pause: the seconds until the run starts.
  void show_countdown(int seconds_left);
  // The progress bar at the counter's value `counter`.
  void show_progress(std::int64_t counter);
  // At a progress point of a run: lets the pending events through the gate
  // and, when the user closed the window meanwhile, asks whether to stop.
  bool stop_requested();

  QPushButton& back3() { return *back3_; }
  QPushButton& finish4() { return *finish4_; }

 private:
  void createWidgets();
  void layOut();
  void connectHandlers();

  // Runs the schedule with the gate in place; false when the user stopped it.
  bool run_behind_gate();

  std::filesystem::path folder_;
  std::ostream& console_;
  Pause& pause_;
  Alerts& alerts_;
  const HandlerGuard& guard_;
  ResultsScreen& results_;
  Xoshiro256Random random_;
  ProgressCounter progress_;
  QLabel* prompt_ = nullptr;
  QLabel* warning_ = nullptr;
  QPushButton* run_code_ = nullptr;
  QPushButton* back3_ = nullptr;
  QLabel* running_ = nullptr;
  QPushButton* finish4_ = nullptr;
  QProgressBar* progress_bar_ = nullptr;
  QLabel* statistics_ = nullptr;
  QLabel* pause_note_ = nullptr;  // what happens after the pause
  std::string statistics_text_;
  // While a run goes on: its gate and the counter's value when it began.
  RunInputGate* gate_ = nullptr;
  std::int64_t run_start_ = 0;
  bool close_noted_ = false;  // the user closed the window and was not asked
};

}  // namespace tessivane
