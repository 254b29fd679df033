// Screen 5, the results: a box of the requested classes that some students
// did not get, one per run that had any, and a box telling where the master
// schedule file is, one per visit from the run screen. Nothing added here is
// ever taken away. "View schedule", beside Back, opens the schedule viewer
// on the latest schedule.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reports/schedule_report.h"
#include "ui/screen.h"
#include "ui/viewer_dialogs.h"
#include "ui/window_context.h"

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

  QPushButton& back4() { return *back4_; }
  QPushButton& view_schedule_button() { return *view_schedule_; }

 private:
  void createWidgets();
  void layOut();

  const HandlerGuard& guard_;
  DesktopViewerDialogs desktop_dialogs_;
  ViewerDialogs* dialogs_ = &desktop_dialogs_;
  std::optional<ScheduleReport> schedule_;
  std::unique_ptr<ScheduleViewer> viewer_;
  QPushButton* back4_ = nullptr;
  QPushButton* view_schedule_ = nullptr;
};

}  // namespace tessivane
