// Screen 5, the results: one box of the requested classes that some students
// did not get in the schedule now on disk, and one box telling where the
// master schedule file is. Each is refreshed, never added again: by every
// completed run, every visit from the run screen and every improvement.
// "View schedule", beside Back, opens the schedule viewer on the latest
// schedule.
//
// Below Back, "Improve schedule" improves the schedule shown (the last run's,
// an improved one, or the viewer's board with its edits, keeping the board's
// locks where they stand): a progress bar shows while it works, every
// button of the window is disabled and input that arrives meanwhile is
// dropped; then both schedule files are
// rewritten (the run's pair kept as *_plain.csv), the summary shows in a
// box of its own, the unmet box lists what the improved schedule leaves
// unmet and the viewer shows the improved schedule.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/run_state.h"
#include "improvement/improvement_with_locks.h"
#include "reports/schedule_report.h"
#include "ui/viewer/viewer_dialogs.h"
#include "ui/widgets/screen.h"
#include "ui/wizard/window_context.h"
#include "versions/version_keeper.h"

class QProgressBar;
class QPushButton;

namespace tessivane {

class ScheduleViewer;

class ResultsScreen : public Screen {
 public:
  ResultsScreen(QWidget& window, const WindowContext& context);
  ~ResultsScreen() override;

  // The unmet classes of a completed run: each line goes in at the top of
  // the box, in the order given. No lines, no box.
  void show_run_failures(const std::vector<std::string>& lines);
  // The box naming the master schedule file and the folder it is in.
  void show_location(const std::filesystem::path& master_schedule_file);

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
    shown_grid_ = {};
    versions_.forget();
  }
  // Improves the kept run's schedule, rewrites the files and shows the
  // improved schedule here and in the viewer. Returns the line the run
  // screen adds under its statistics; nothing without a run. Raises an
  // InputError when a file cannot be written.
  std::optional<std::string> improve_schedule(std::ostream& console);

  // True when the viewer holds no unwritten edits or the user agrees to
  // lose them (Back, a new run and closing the window ask).
  bool confirm_discarding_edits();

  QPushButton& back4() { return *back4_; }
  QPushButton& view_schedule_button() { return *view_schedule_; }
  QPushButton& improve() { return *improve_; }

 private:
  void createWidgets();
  void layOut();
  void show_summary(const std::vector<std::string>& lines);
  ImprovementWithLocks improve_shown_schedule(const ImprovementOptions& options);
  void fill_failure_box(const std::vector<std::string>& lines);
  // Stacks the boxes that have something to show, always in one order.
  void arrange();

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
  class TextBox* failure_box_ = nullptr;
  class TextBox* location_box_ = nullptr;
  class TextBox* summary_ = nullptr;
  bool has_failures_ = false;
  bool has_location_ = false;
  bool has_summary_ = false;
  std::optional<RunState> last_run_;
  // The kept run's schedule the viewer shows and edits (with its preps).
  ScheduleGrid shown_grid_;
  std::filesystem::path folder_;
};

}  // namespace tessivane
