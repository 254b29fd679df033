/*
 * Runs the whole schedule inside the Run button's handler behind a RunInputGate and a BusyWindow:
 * a countdown pause, then the_code with a RunEnvironment that reports through WindowRunView and
 * the screen's progress counter. stop_requested acts only while gate_ is set, which
 * run_behind_gate does for its own length. A completed run hands its report and records to the
 * results screen and brings up Next; a stopped run, or a close noted as the run ends, closes the
 * window.
 */
#include "ui/wizard/run_screen.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "engine/run_environment.h"
#include "reports/schedule_report.h"
#include "reports/the_code.h"
#include "ui/widgets/colours.h"
#include "ui/widgets/screen_layout.h"
#include "ui/widgets/widgets.h"
#include "ui/wizard/result_texts.h"
#include "ui/wizard/results_screen.h"
#include "ui/wizard/run_input_gate.h"
#include "ui/wizard/window_run_view.h"

namespace tessivane {

namespace {

// Gives the user a moment to read the warning before the run starts.
constexpr int kPauseSeconds = 10;
constexpr int kLabelPadding = 10;
constexpr int kBorder = 1;
// Room around the bar's text, so that no stage's text is cut.
constexpr int kProgressTextMargin = 48;
constexpr const char* kPauseNote =
    "Then Tessivane makes 25 schedules, keeps the best and writes it;\n"
    "the bar shows how far it has got.";
constexpr const char* kStopQuestion =
    "A schedule is being made. Stop it and close Tessivane?\n\n"
    "The schedule files of the last finished run stay as they are.";

// The width of the longest text the bar shows, in the bar's font.
int widest_progress_text(const QProgressBar& bar) {
  // Measures the countdown at its largest number, then every stage text with "  100%", the widest
  // percentage the "%p%" format of show_progress can produce.
  int widest =
      bar.fontMetrics().horizontalAdvance(QString::fromStdString(countdown_text(kPauseSeconds)));
  for (std::int64_t progress = 0; progress <= kRunProgressTotal; ++progress) {
    const QString text = QString::fromStdString(run_stage(progress)) + "  100%";
    widest = std::max(widest, bar.fontMetrics().horizontalAdvance(text));
  }
  return widest;
}

}  // namespace

RunScreen::RunScreen(QWidget& window, const WindowContext& context, ResultsScreen& results,
                     std::uint64_t seed)
    : Screen(window, "framefour", kBorder),
      folder_(context.folder),
      console_(context.console),
      pause_(context.pause),
      alerts_(context.alerts),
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
  progress_bar_ = new QProgressBar(this);
  progress_bar_->setObjectName("progress");
  // The bar counts from this run's start (see show_progress), so a run spans 0 to
  // kRunProgressTotal.
  progress_bar_->setRange(0, static_cast<int>(kRunProgressTotal));
  progress_bar_->setMinimumWidth(widest_progress_text(*progress_bar_) + kProgressTextMargin);
  statistics_ = make_label(*this, "important_stats", "");
  pause_note_ = make_label(*this, "pause_note", kPauseNote);
}

void RunScreen::layOut() {
  stack(*prompt_);
  stack(*warning_);
  stack(*run_code_);
  stack(*back3_);
  // Hidden until a run shows them.
  take_off_screen(*running_);
  take_off_screen(*finish4_);
  take_off_screen(*progress_bar_);
  take_off_screen(*statistics_);
  take_off_screen(*pause_note_);
}

void RunScreen::connectHandlers() {
  guard_.connect_alerting(*run_code_, [this] { code_progress(); });
}

void RunScreen::code_progress() {
  // A new run replaces the schedule the viewer is editing.
  if (!results_.confirm_discarding_edits()) return;
  // Cleared so that a close noted in an earlier run is not carried into this one.
  close_noted_ = false;
  const bool finished = run_behind_gate();
  // A close that came after the last progress point found the schedules
  // written, so it is carried out as well. The gate is gone by now, so the
  // window closes for real.
  if (!finished || close_noted_) window()->close();
}

bool RunScreen::run_behind_gate() {
  // Built before the BusyWindow, so it is destroyed after it and the BusyWindow's final flush
  // still passes through the filter.
  RunInputGate gate(*window());
  gate_ = &gate;
  // The counter carries on from earlier runs, so its value here becomes this run's zero.
  run_start_ = progress_.value();
  // Runs after the final flush, so a close that arrived in the last queued events is still noted
  // before gate_ is cleared.
  const BusyWindow busy(gate, *window(), [this] {
    take_off_screen(*progress_bar_);
    close_noted_ = gate_->close_requested();
    gate_ = nullptr;
  });
  stack(*running_);
  stack(*progress_bar_);
  stack(*pause_note_);
  show_countdown(kPauseSeconds);
  progress_bar_->setValue(0);
  pause_.pause(kPauseSeconds, gate, [this](int seconds_left) { show_countdown(seconds_left); });
  take_off_screen(*pause_note_);
  progress_bar_->setFormat("Starting");
  // A stop confirmed during the pause returns before forget_run, so the results screen keeps the
  // previous run to improve.
  if (stop_requested()) return false;
  results_.forget_run();
  WindowRunView view(*this, results_);
  RunEnvironment environment{folder_, console_, random_, view, progress_};
  try {
    // The report is made before the records are moved into keep_run.
    RunState state = the_code(environment);
    view.show_results();
    results_.set_schedule(make_schedule_report(state));
    results_.keep_run(std::move(state), folder_);
  } catch (const RunStopped&) {
    return false;
  }
  take_off_screen(*running_);
  take_off_screen(*prompt_);
  stack(*finish4_);
  set_background(*run_code_, kOrdinaryButton);
  stack(*run_code_);
  return true;
}

void RunScreen::show_countdown(int seconds_left) {
  progress_bar_->setFormat(QString::fromStdString(countdown_text(seconds_left)));
}

void RunScreen::show_progress(std::int64_t counter) {
  // With run_start_ 500 and counter 620, the bar shows stage 120 of this run.
  const std::int64_t progress = counter - run_start_;
  progress_bar_->setFormat(QString::fromStdString(run_stage(progress)) + "  %p%");
  progress_bar_->setValue(static_cast<int>(progress));
}

bool RunScreen::stop_requested() {
  // Outside a run there is no gate, so nothing is ever stopped.
  if (!gate_) return false;
  gate_->let_events_through();
  if (!gate_->close_requested()) return false;
  // Cleared before asking, so after a refusal the run goes on and a later close asks again.
  gate_->forget_close_request();
  // Lets the user's input reach the question while it is open; a close meanwhile is still only
  // noted.
  const RunInputGate::Answering answering(*gate_);
  return alerts_.confirm(*window(), kStopQuestion);
}

void RunScreen::show_statistics(double student_percentage, double teacher_percentage) {
  // Kept so that show_improvement rebuilds the label from it, which puts only the latest
  // improvement line under the figures.
  statistics_text_ = statistics_text(student_percentage, teacher_percentage);
  statistics_->setText(QString::fromStdString(statistics_text_));
  add_internal_padding(*statistics_, kLabelPadding, kLabelPadding);
  stack(*statistics_);
}

void RunScreen::show_improvement(const std::string& line) {
  statistics_->setText(QString::fromStdString(statistics_text_ + "\n" + line));
  add_internal_padding(*statistics_, kLabelPadding, kLabelPadding);
}

}  // namespace tessivane
