#include "ui/wizard/results_screen.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>

#include <iostream>

#include "improvement/improvement.h"
#include "improvement/improvement_with_locks.h"
#include "model/folder_lock.h"
#include "reports/improved_schedule_files.h"
#include "ui/viewer/schedule_viewer.h"
#include "ui/widgets/beside.h"
#include "ui/widgets/colours.h"
#include "ui/widgets/screen_layout.h"
#include "ui/widgets/text_box.h"
#include "ui/widgets/widgets.h"
#include "ui/wizard/result_texts.h"
#include "workbench/workbench_locks.h"

namespace tessivane {

namespace {

constexpr int kFailureBoxLines = 10;
constexpr int kLocationBoxLines = 2;
constexpr int kSummaryBoxLines = 9;
constexpr int kProgressSteps = 100;
constexpr int kBoxPadding = 10;
constexpr int kBorder = 1;
// How a refusal names the locks set on the board.
constexpr const char* kBoardLocksName = "The locks on the board";
constexpr int kBesideBack = 6;

}  // namespace

ResultsScreen::ResultsScreen(QWidget& window, const WindowContext& context)
    : Screen(window, "framefive", kBorder), guard_(context.guard), folder_(context.folder) {
  createWidgets();
  layOut();
  guard_.connect(*view_schedule_, [this] { view_schedule(); });
}

ResultsScreen::~ResultsScreen() = default;

void ResultsScreen::createWidgets() {
  back4_ = make_button(*this, "back4", "Back", kOrdinaryButton);
  view_schedule_ = make_button(*this, "view_schedule", "View schedule", kOrdinaryButton);
  improve_ = make_button(*this, "improve", "Improve schedule", kOrdinaryButton);
  progress_ = new QProgressBar(this);
  progress_->setObjectName("improve_progress");
  progress_->setRange(0, kProgressSteps);
  failure_box_ = new TextBox(*this, "failure_text_box", kFailureBoxLines);
  failure_box_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  location_box_ = new TextBox(*this, "loction", kLocationBoxLines);
  location_box_->setFrameShape(QFrame::NoFrame);
  location_box_->keep_selection_colour_unfocused();
  summary_ = new TextBox(*this, "improve_summary", kSummaryBoxLines);
}

void ResultsScreen::layOut() {
  stack(*back4_);
  keep_beside(*view_schedule_, *back4_, kBesideBack);
  // Beside "View schedule" it would stand outside the screen's frame.
  stack(*improve_);
  take_off_screen(*progress_);
  arrange();
}

void ResultsScreen::set_schedule(ScheduleReport report) {
  schedule_ = std::move(report);
  if (viewer_) viewer_->show_report(*schedule_);
}

void ResultsScreen::view_schedule() {
  if (!viewer_) {
    viewer_ = std::make_unique<ScheduleViewer>(*dialogs_, guard_);
    viewer_->set_working_folder(folder_);
    viewer_->use_versions(versions_);
    if (schedule_) viewer_->show_report(*schedule_);
    if (last_run_) viewer_->edit_schedule(*last_run_, shown_grid_);
  }
  viewer_->show();
  viewer_->raise();
  viewer_->activateWindow();
}

void ResultsScreen::keep_run(RunState state, const std::filesystem::path& folder) {
  last_run_ = std::move(state);
  shown_grid_ = last_run_->chosen_grid_with_preps;
  folder_ = folder;
  if (viewer_) viewer_->set_working_folder(folder_);
  versions_.start(*last_run_, folder_);
  if (viewer_) viewer_->edit_schedule(*last_run_, shown_grid_);
}

// Every button of the window is disabled while the stage works, and input
// that arrived meanwhile is handled while they still are, so it is dropped.
std::optional<std::string> ResultsScreen::improve_schedule(std::ostream& console) {
  if (!last_run_) return std::nullopt;
  std::vector<QAbstractButton*> disabled;
  for (QAbstractButton* button : window()->findChildren<QAbstractButton*>()) {
    if (!button->isEnabled()) continue;
    button->setEnabled(false);
    disabled.push_back(button);
  }
  struct Enable {
    std::vector<QAbstractButton*>& buttons;
    ~Enable() {
      QCoreApplication::processEvents();
      for (QAbstractButton* button : buttons) button->setEnabled(true);
    }
  } enable_again{disabled};

  progress_->setValue(0);
  stack(*progress_);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  ImprovementOptions options;
  options.progress = [this](double share) {
    progress_->setValue(static_cast<int>(share * kProgressSteps));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  // Locked from before the search to the last file, so that no run in the
  // folder meanwhile mixes its schedules with these.
  const FolderLock lock(folder_);
  if (!lock.recovery_note().empty()) std::cerr << lock.recovery_note() << '\n';
  const ImprovementWithLocks improvement = improve_shown_schedule(options);
  const ImprovementResult& result = improvement.result;
  write_improved_schedules(*last_run_, result, lock);
  const RunState improved_state = improved_run_state(*last_run_, result);
  versions_.show(improved_state, improvement.placements);
  ScheduleReport improved = make_schedule_report(improved_state);
  print_improvement_summary(console, result, improved.staffing);
  const std::vector<std::string> summary = improvement_summary(result, improved.staffing);
  fill_failure_box(improved_failure_lines(improved.courses));
  set_schedule(std::move(improved));
  shown_grid_ = improved_state.chosen_grid_with_preps;
  std::vector<std::size_t> locked;
  for (const LockedPlacement& placement : improvement.placements)
    locked.push_back(placement.section);
  if (viewer_) viewer_->edit_schedule(*last_run_, shown_grid_, std::move(locked));
  progress_->setValue(kProgressSteps);
  take_off_screen(*progress_);
  show_summary(summary);
  return improved_statistics_line(result);
}

// The schedule shown is the one improved: the board's, with its edits and
// locks, or the one last shown here (the run's or an improved one). The
// run's records lend it their chosen grid's place for the search, so that
// a large school is not copied; the run's own grid is back before its pair
// is written as the _plain pair.
ImprovementWithLocks ResultsScreen::improve_shown_schedule(const ImprovementOptions& options) {
  const ScheduleWorkbench* workbench = viewer_ ? viewer_->workbench() : nullptr;
  ScheduleGrid shown = workbench ? workbench->grid() : shown_grid_;
  const std::vector<MatchedLock> locks =
      workbench ? matched_locks(*workbench) : std::vector<MatchedLock>{};
  struct Lend {
    ScheduleGrid& own;
    ScheduleGrid& lent;
    Lend(ScheduleGrid& own_grid, ScheduleGrid& lent_grid) : own(own_grid), lent(lent_grid) {
      std::swap(own, lent);
    }
    ~Lend() { std::swap(own, lent); }
  } lend(last_run_->chosen_grid_with_preps, shown);
  return improve_with_matched_locks(*last_run_, locks, kBoardLocksName, options);
}

bool ResultsScreen::confirm_discarding_edits() {
  if (!viewer_) return true;
  if (!viewer_->confirm_discarding_edits()) return false;
  // As the question said: the board shows the schedule last written again.
  viewer_->board_page().discard_edits();
  return true;
}

void ResultsScreen::show_summary(const std::vector<std::string>& lines) {
  QString text;
  for (const std::string& line : lines) text += QString::fromStdString(line) + '\n';
  summary_->setPlainText(text);
  has_summary_ = true;
  arrange();
}

void ResultsScreen::show_run_failures(const std::vector<std::string>& lines) {
  has_summary_ = false;
  fill_failure_box(lines);
}

void ResultsScreen::fill_failure_box(const std::vector<std::string>& lines) {
  failure_box_->clear();
  for (const std::string& line : lines) failure_box_->insert_at_start(line);
  has_failures_ = !lines.empty();
  arrange();
}

void ResultsScreen::show_location(const std::filesystem::path& master_schedule_file) {
  location_box_->setPlainText(QString::fromStdString(location_text(master_schedule_file)));
  has_location_ = true;
  arrange();
}

void ResultsScreen::arrange() {
  for (TextBox* box : {failure_box_, location_box_, summary_}) take_off_screen(*box);
  if (has_failures_) stack_growing(*failure_box_, kBoxPadding, kBoxPadding);
  if (has_location_) stack_growing(*location_box_, kBoxPadding, kBoxPadding, true);
  if (has_summary_) stack_growing(*summary_, kBoxPadding, kBoxPadding);
}

}  // namespace tessivane
