/*
 * Builds the five screens as hidden children and moves between them by taking one off the window's
 * stack and filling the window with another. The collaborators from WindowSetup are used when
 * given; otherwise the window's own members are used. All button handlers go through one
 * HandlerGuard, whose errors are reworded by the upload screen.
 */
#include "ui/wizard/main_window.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <iostream>
#include <random>

#include "model/render.h"
#include "ui/widgets/colours.h"
#include "ui/widgets/screen_layout.h"
#include "ui/wizard/checklist_screen.h"
#include "ui/wizard/result_texts.h"
#include "ui/wizard/results_screen.h"
#include "ui/wizard/run_screen.h"
#include "ui/wizard/student_check_screen.h"
#include "ui/wizard/tripwire.h"
#include "ui/wizard/upload_screen.h"

namespace tessivane {

namespace {

constexpr int kWidth = 700;
constexpr int kHeight = 500;
constexpr int kFirstChecklistPadding = 1;
// Once the student check screen has been this wide, the upload screen stops
// asking for its contents' width.
constexpr int kWideCheckScreen = 200;
constexpr int kUploadRequestedWidth = 300;

// Picks the injected collaborator when one is given, otherwise the real one.
template <class Collaborator>
Collaborator& given_or(Collaborator* given, Collaborator& real) {
  return given ? *given : real;
}

}  // namespace

// dialog_, event_loop_pause_ and message_boxes_ are declared before the members that bind to them,
// so they are built first.
MainWindow::MainWindow(const WindowSetup& setup)
    : console_(given_or(setup.console, std::cout)),
      alerts_(given_or<Alerts>(setup.alerts, message_boxes_)),
      guard_(*this, console_, alerts_),
      context_{setup.folder,
               console_,
               given_or<FileChooser>(setup.file_chooser, dialog_),
               given_or<Pause>(setup.pause, event_loop_pause_),
               alerts_,
               guard_},
      seed_(setup.seed ? *setup.seed : std::random_device{}()) {
  createWidgets();
  layOut();
  connectHandlers();
}

void MainWindow::createWidgets() {
  setWindowTitle("Tessivane");
  resize(kWidth, kHeight);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    // The window is centred on the primary screen's size, e.g. on a 1920x1080 screen it moves to
    // 610, 290.
    move(static_cast<int>((area.width() - kWidth) / 2.0),
         static_cast<int>((area.height() - kHeight) / 2.0));
  }
  set_background(*this, kScreenBackground);
  frame_ = new ChecklistScreen(*this, context_);
  frametwo_ = new UploadScreen(*this, context_);
  framethree_ = new StudentCheckScreen(*this, context_);
  // The run screen puts each run's failure box on the results screen.
  framefive_ = new ResultsScreen(*this, context_);
  // The results screen is built first because the run screen needs it.
  framefour_ = new RunScreen(*this, context_, *framefive_, seed_);
}

void MainWindow::layOut() {
  // Every screen fills the window and lays out with it, so its boxes grow
  // on a large monitor; the screens do not hold the window to their size.
  (new StackLayout(*this))->setSizeConstraint(QLayout::SetNoConstraint);
  // Only the checklist is stacked; every other screen stays hidden until a handler fills it.
  fill(*frame_, kFirstChecklistPadding);
}

void MainWindow::connectHandlers() {
  // Every error message, from every handler, goes through the upload screen before it is printed
  // or shown.
  guard_.set_message_wording(
      [this](std::string message) { return frametwo_->naming_chosen_files(std::move(message)); });
  guard_.connect(frame_->finish(), [this] { next_screen(); });
  guard_.connect(frametwo_->back(), [this] { prev_screen(); });
  // Leaving the upload screen and running the improvement alert the user, because the user must
  // act on those failures.
  guard_.connect_alerting(frametwo_->finish2(), [this] { next_screen2(); });
  guard_.connect(framethree_->back2(), [this] { prev_screen2(); });
  guard_.connect(framethree_->finish3(), [this] { next_screen3(); });
  guard_.connect(framefour_->back3(), [this] { prev_screen3(); });
  guard_.connect(framefour_->finish4(), [this] { next_screen4(); });
  // Going back from the results asks first, and the answer No keeps the results screen.
  guard_.connect(framefive_->back4(), [this] {
    if (framefive_->confirm_discarding_edits()) prev_screen4();
  });
  guard_.connect_alerting(framefive_->improve(), [this] {
    if (const auto line = framefive_->improve_schedule(console_))
      framefour_->show_improvement(*line);
  });
}

void MainWindow::next_screen() {
  take_off_screen(*frame_);
  fill(*frametwo_);
  maxsize();
}

void MainWindow::prev_screen() {
  take_off_screen(*frametwo_);
  fill(*frame_);
}

void MainWindow::next_screen2() {
  take_off_screen(*frametwo_);
  // If prelim throws, the error is rethrown after the upload screen is restored, so the alerting
  // guard still reports it.
  try {
    framethree_->prelim();
  } catch (...) {
    // The upload screen is already off; bring it back so that the user can
    // mend the files instead of facing an empty window.
    fill(*frametwo_);
    throw;
  }
  fill(*framethree_);
}

void MainWindow::prev_screen2() {
  take_off_screen(*framethree_);
  fill(*frametwo_);
  maxsize();
  // The upload screen is filled again, which puts it at the bottom of the window's stack, and the
  // width check runs before its Next button comes back.
  frametwo_->show_next_after_return();
}

void MainWindow::next_screen3() {
  take_off_screen(*framethree_);
  fill(*framefour_);
}

void MainWindow::prev_screen3() {
  take_off_screen(*framefour_);
  fill(*framethree_);
  bug(console_);
}

void MainWindow::next_screen4() {
  take_off_screen(*framefour_);
  fill(*framefive_);
  bug(console_);
  // The path is made absolute from the working folder, so it does not depend on how the folder was
  // given.
  framefive_->show_location(master_schedule_location(context_.folder));
}

void MainWindow::prev_screen4() {
  take_off_screen(*framefive_);
  fill(*framefour_);
  bug(console_);
}

void MainWindow::maxsize() {
  console_line(console_, frametwo_->width());
  // When the student check screen is 200 px wide or less, nothing is changed; otherwise the upload
  // screen is held at a requested width of 300.
  if (framethree_->width() <= kWideCheckScreen) return;
  console_line(console_, "frame1 wider than 200 pixels");
  frametwo_->keep_requested_width(kUploadRequestedWidth);
}

}  // namespace tessivane
