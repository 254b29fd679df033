// Screen 4, the run: the Run button runs the whole schedule, after a pause,
// inside its handler. Each completed run leaves a statistics label here and
// brings up Next, which leads to the results.
//
// The screen owns what must outlive every run: the program's one random
// generator and the progress counter `n`, which a second run carries on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>

#include "engine/progress.h"
#include "engine/random_source.h"
#include "ui/screen.h"
#include "ui/window_context.h"

class QLabel;
class QPushButton;

namespace tessivane {

class ResultsScreen;

class RunScreen : public Screen {
 public:
  RunScreen(QWidget& window, const WindowContext& context, ResultsScreen& results,
            std::uint64_t seed);

  // Runs the schedule. An error stops it where it is: "Running." stays, the
  // prompt stays and Run keeps its colour.
  void code_progress();
  // The statistics label of a run, at the bottom of the screen.
  void add_statistics(double student_percentage, double teacher_percentage);

  QPushButton& back3() { return *back3_; }
  QPushButton& finish4() { return *finish4_; }

 private:
  void createWidgets();
  void layOut();
  void connectHandlers();

  std::filesystem::path folder_;
  std::ostream& console_;
  Pause& pause_;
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
};

}  // namespace tessivane
