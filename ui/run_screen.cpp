/*
 * Builds the run screen and runs the whole schedule inside the Run button's handler, so the window
 * is blocked until the run returns. The screen keeps the random generator and progress counter
 * across runs. It passes them, with the folder and console, into each RunEnvironment. A run talks
 * to the results screen directly: it first clears the kept run, then sends the report, then hands
 * over the run state.
 */
#include "ui/run_screen.h"

#include <QLabel>
#include <QPushButton>

#include "engine/run_environment.h"
#include "reports/schedule_report.h"
#include "reports/the_code.h"
#include "ui/colours.h"
#include "ui/result_texts.h"
#include "ui/results_screen.h"
#include "ui/screen_layout.h"
#include "ui/widgets.h"
#include "ui/window_run_view.h"

namespace tessivane {

namespace {

// Gives the user a moment to read the warning before the window stops
// responding.
constexpr int kPauseSeconds = 10;
constexpr int kLabelPadding = 10;
constexpr int kBorder = 1;

}  // namespace

RunScreen::RunScreen(QWidget& window, const WindowContext& context, ResultsScreen& results,
                     std::uint64_t seed)
    : Screen(window, "framefour", kBorder),
      folder_(context.folder),
      console_(context.console),
      pause_(context.pause),
      guard_(context.guard),
      results_(results),
      random_(seed) {
  createWidgets();
  layOut();
  connectHandlers();
}

void RunScreen::createWidgets() {
  prompt_ = make_plain_label(*this, "L4", "Please click 'Run' to start the program.");
  warning_ = make_label(*this, "L2", "Do NOT close if your window is 'Not Responding'");
  run_code_ = make_button(*this, "run_code", "Run", kPressNext);
  back3_ = make_button(*this, "back3", "Back", kOrdinaryButton);
  running_ = make_label(*this, "L", "Running.");
  finish4_ = make_button(*this, "finish4", "Next", kPressNext);
}

void RunScreen::layOut() {
  stack(*prompt_);
  stack(*warning_);
  stack(*run_code_);
  stack(*back3_);
  // Running. and Next start off screen; code_progress swaps them in.
  take_off_screen(*running_);
  take_off_screen(*finish4_);
}

void RunScreen::connectHandlers() {
  guard_.connect_alerting(*run_code_, [this] { code_progress(); });
}

void RunScreen::code_progress() {
  stack(*running_);
  pause_.pause(kPauseSeconds);
  // The kept run is cleared first, so an error thrown inside the_code leaves nothing to improve.
  results_.forget_run();
  WindowRunView view(*this, results_);
  RunEnvironment environment{folder_, console_, random_, view, progress_};
  RunState state = the_code(environment);
  // The report is built before the state is moved into keep_run, which takes it by value.
  results_.set_schedule(make_schedule_report(state));
  results_.keep_run(std::move(state), folder_);
  take_off_screen(*running_);
  take_off_screen(*prompt_);
  stack(*finish4_);
  // Run loses its press-next colour and is stacked again after Next.
  set_background(*run_code_, kOrdinaryButton);
  stack(*run_code_);
}

void RunScreen::add_statistics(double student_percentage, double teacher_percentage) {
  const std::string text = statistics_text(student_percentage, teacher_percentage);
  QLabel* label = make_label(*this, "important_stats", text.c_str());
  add_internal_padding(*label, kLabelPadding, kLabelPadding);
  stack(*label);
}

}  // namespace tessivane
