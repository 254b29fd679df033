/*
 * Carries out the engine's RunWindow on the run and results screens. Progress and stop checks go
 * straight to the run screen, while statistics and failure lines are only stored until
 * show_results hands them on.
 */
#include "ui/wizard/window_run_view.h"

#include <QCoreApplication>

#include "ui/wizard/results_screen.h"
#include "ui/wizard/run_screen.h"

namespace tessivane {

WindowRunView::WindowRunView(RunScreen& run_screen, ResultsScreen& results_screen)
    : run_screen_(run_screen), results_screen_(results_screen) {}

void WindowRunView::process_idle_tasks() {
  // User input stays queued while pending layout and drawing are done.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WindowRunView::show_statistics(double student_percentage, double teacher_percentage) {
  statistics_ = {student_percentage, teacher_percentage};
}

void WindowRunView::show_failure_box(const std::vector<std::string>& lines) {
  failure_lines_ = lines;
}

void WindowRunView::show_progress(std::int64_t counter) { run_screen_.show_progress(counter); }

bool WindowRunView::stop_requested() { return run_screen_.stop_requested(); }

void WindowRunView::show_results() {
  // Statistics are passed only if the run reported them; failure lines always replace the results
  // screen's.
  if (statistics_) run_screen_.show_statistics(statistics_->first, statistics_->second);
  results_screen_.show_run_failures(failure_lines_);
}

}  // namespace tessivane
