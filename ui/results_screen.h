// Screen 5, the results: a box of the requested classes that some students
// did not get, one per run that had any, and a box telling where the master
// schedule file is, one per visit from the run screen. Nothing added here is
// ever taken away. "View schedule", beside Back, opens the schedule viewer
// on the latest schedule.
//
// Below Back, "Improve schedule" improves the last run's schedule: a progress
// bar shows while it works, every button of the window is disabled and
// input that arrives meanwhile is dropped; then both schedule files are
// rewritten (the run's pair kept as *_plain.csv), the summary shows in a
// box of its own and the viewer shows the improved schedule.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/run_state.h"
#include "reports/schedule_report.h"
#include "ui/screen.h"
#include "ui/viewer_dialogs.h"
#include "ui/window_context.h"
#include "versions/version_keeper.h"

class QProgressBar;
class QPushButton;

namespace tessivane {

class ScheduleViewer;

class ResultsScreen : public Screen {
 public:
  ResultsScreen(QWidget& window, const WindowContext& context);
  ~ResultsScreen() override;

  // A new failure box below everything on the screen; each line goes in at
  // the top of the box, in the order given.
  void add_failure_box(const std::vector<std::string>& lines);
  // A new read-only box naming the master schedule file.
  void add_location_box(const std::filesystem::path& master_schedule_file);

  // The schedule the viewer shows from now on; an open viewer reloads.
  void set_schedule(ScheduleReport report);
  // Opens the viewer (or brings it to the front) on the latest schedule.
  void view_schedule();
  // Null until the viewer is first opened.
  ScheduleViewer* viewer() { return viewer_.get(); }
  // For tests: the dialogs the viewer opens from now on.
  void use_viewer_dialogs(ViewerDialogs& dialogs) { dialogs_ = &dialogs; }

  // The records of the last run, for the improvement, and where its files are.
  void keep_run(RunState state, const std::filesystem::path& folder);
  // A run has begun: until it completes there is no schedule to improve.
  void forget_run() {
    last_run_.reset();
    versions_.forget();
  }
  // Improves the kept run's schedule, rewrites the files and shows the
  // improved schedule in the viewer; nothing without a run. Raises an
  // InputError when a file cannot be written.
  void improve_schedule(std::ostream& console);

  QPushButton& back4() { return *back4_; }
  QPushButton& view_schedule_button() { return *view_schedule_; }
  QPushButton& improve() { return *improve_; }

 private:
  void createWidgets();
  void layOut();
  void show_summary(const std::vector<std::string>& lines);

  const HandlerGuard& guard_;
  DesktopViewerDialogs desktop_dialogs_;
  ViewerDialogs* dialogs_ = &desktop_dialogs_;
  std::optional<ScheduleReport> schedule_;
  std::unique_ptr<ScheduleViewer> viewer_;
  VersionKeeper versions_;
  QPushButton* back4_ = nullptr;
  QPushButton* view_schedule_ = nullptr;
  QPushButton* improve_ = nullptr;
  QProgressBar* progress_ = nullptr;
  class TextBox* summary_ = nullptr;
  std::optional<RunState> last_run_;
  std::filesystem::path folder_;
};

}  // namespace tessivane
