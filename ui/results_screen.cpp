/*
 * Builds the results screen with Back and View schedule, and keeps the latest schedule report. The
 * schedule viewer is created only when it is first opened. set_schedule and view_schedule share
 * schedule_ and viewer_: whichever runs second loads the report into the viewer, so the order of
 * the two calls does not matter. Failure and location boxes are new widgets stacked under whatever
 * the screen already holds.
 */
#include "ui/results_screen.h"

#include <QPushButton>

#include "ui/beside.h"
#include "ui/colours.h"
#include "ui/result_texts.h"
#include "ui/schedule_viewer.h"
#include "ui/screen_layout.h"
#include "ui/text_box.h"
#include "ui/widgets.h"

namespace tessivane {

namespace {

constexpr int kFailureBoxLines = 10;
constexpr int kLocationBoxLines = 2;
constexpr int kBoxPadding = 10;
constexpr int kBorder = 1;
constexpr int kBesideBack = 6;

}  // namespace

ResultsScreen::ResultsScreen(QWidget& window, const WindowContext& context)
    : Screen(window, "framefive", kBorder), guard_(context.guard) {
  createWidgets();
  layOut();
  guard_.connect(*view_schedule_, [this] { view_schedule(); });
}

ResultsScreen::~ResultsScreen() = default;

void ResultsScreen::createWidgets() {
  back4_ = make_button(*this, "back4", "Back", kOrdinaryButton);
  view_schedule_ = make_button(*this, "view_schedule", "View schedule", kOrdinaryButton);
}

void ResultsScreen::layOut() {
  stack(*back4_);
  keep_beside(*view_schedule_, *back4_, kBesideBack);
}

void ResultsScreen::set_schedule(ScheduleReport report) {
  schedule_ = std::move(report);
  if (viewer_) viewer_->show_report(*schedule_);
}

void ResultsScreen::view_schedule() {
  if (!viewer_) {
    // The viewer is created with the dialogs_ current at that moment, so use_viewer_dialogs only
    // takes effect if it is called before the first view.
    viewer_ = std::make_unique<ScheduleViewer>(*dialogs_, guard_);
    if (schedule_) viewer_->show_report(*schedule_);
  }
  viewer_->show();
  viewer_->raise();
  viewer_->activateWindow();
}

void ResultsScreen::add_failure_box(const std::vector<std::string>& lines) {
  auto* box = new TextBox(*this, "failure_text_box", kFailureBoxLines);
  // No scroll bars show on a box sized for ten lines.
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  add_internal_padding(*box, kBoxPadding, kBoxPadding);
  stack(*box);
  for (const std::string& line : lines) box->insert_at_start(line);
}

void ResultsScreen::add_location_box(const std::filesystem::path& master_schedule_file) {
  auto* box = new TextBox(*this, "loction", kLocationBoxLines);
  box->setFrameShape(QFrame::NoFrame);
  box->insert_at_start(location_text(master_schedule_file));
  add_internal_padding(*box, kBoxPadding, kBoxPadding);
  stack(*box);
  box->setReadOnly(true);
  // The selection keeps its colour while the box is unfocused.
  box->keep_selection_colour_unfocused();
}

}  // namespace tessivane
