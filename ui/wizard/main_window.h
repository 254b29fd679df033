// The program's one window: the wizard that leads a school scheduler from
// the checklist, through the upload of the three survey exports and the
// check of the student data, to the run and its results. Exactly one of the
// five screens shows at a time; this class moves between them.
//
// Everything that lives as long as the program lives here or in the screens
// the window owns: the checklist counter, the upload flags, the flagged
// students, the random generator and the progress counter.
#pragma once

#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>

#include "ui/widgets/handler_guard.h"
#include "ui/wizard/desktop_collaborators.h"
#include "ui/wizard/window_context.h"

namespace tessivane {

class ChecklistScreen;
class ResultsScreen;
class RunScreen;
class StudentCheckScreen;
class UploadScreen;

// Where the window meets the world. Left empty, each is the real one.
struct WindowSetup {
  // Holds the working files and receives the schedules.
  std::filesystem::path folder = ".";
  std::ostream* console = nullptr;      // standard output
  FileChooser* file_chooser = nullptr;  // Qt's file-open dialog
  Pause* pause = nullptr;               // a real pause
  Alerts* alerts = nullptr;             // Qt's message boxes
  std::optional<std::uint64_t> seed;    // drawn from std::random_device
};

class MainWindow : public QWidget {
 public:
  explicit MainWindow(const WindowSetup& setup = {});

  void next_screen();
  void prev_screen();
  void next_screen2();
  void prev_screen2();
  void next_screen3();
  void prev_screen3();
  void next_screen4();
  void prev_screen4();
  // The width check made each time the upload screen is shown.
  void maxsize();

  ChecklistScreen& checklist_screen() { return *frame_; }
  UploadScreen& upload_screen() { return *frametwo_; }
  StudentCheckScreen& student_check_screen() { return *framethree_; }
  RunScreen& run_screen() { return *framefour_; }
  ResultsScreen& results_screen() { return *framefive_; }

 private:
  void createWidgets();
  void layOut();
  void connectHandlers();

  DialogFileChooser dialog_;
  EventLoopPause event_loop_pause_;
  MessageBoxAlerts message_boxes_;
  std::ostream& console_;
  Alerts& alerts_;
  HandlerGuard guard_;
  WindowContext context_;
  std::uint64_t seed_;
  ChecklistScreen* frame_ = nullptr;
  UploadScreen* frametwo_ = nullptr;
  StudentCheckScreen* framethree_ = nullptr;
  RunScreen* framefour_ = nullptr;
  ResultsScreen* framefive_ = nullptr;
};

}  // namespace tessivane
