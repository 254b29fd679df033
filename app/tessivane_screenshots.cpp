// Renders the five screens of the window, as a user sees them on the way
// through the example school, into screen1.png ... screen5.png, then the
// schedule viewer's board, a student's timetable and the unmet requests
// into viewer-board.png, viewer-timetable.png and viewer-unmet.png, and the
// comparison of the run's schedule, saved as a version, with the improved
// one into viewer-comparison.png, and the improved schedule edited on the
// board (a section locked, another moved, with the figures bar and what the
// move breaks) into viewer-board-edited.png. On the way it also renders the upload
// screen with a conversion note (screen2-conversion.png), the countdown
// before the run (screen4-countdown.png), the results after Improve schedule
// (screen5-improved.png) and the results in a larger window
// (screen5-resized.png), and, for the example school short of a third of its
// teachers, the Staffing tab (viewer-staffing.png) and the board's row of
// sections that need a teacher (viewer-board-needs-teacher.png). The window
// runs offscreen, the upload dialog is
// answered with the example files (the class list once more, with
// semicolons) and the pause before the run is skipped.
//
//   tessivane-screenshots EXAMPLES_DIR OUT_DIR WORK_DIR
//
// WORK_DIR receives the working files and the schedules; the results screen
// names it.
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <deque>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/run_environment.h"
#include "improvement/improvement.h"
#include "reports/improved_schedule_files.h"
#include "reports/the_code.h"
#include "ui/viewer/board_marks.h"
#include "ui/viewer/schedule_viewer.h"
#include "ui/widgets/handler_guard.h"
#include "ui/wizard/main_window.h"
#include "ui/wizard/results_screen.h"

namespace {

class ExampleFiles : public tessivane::FileChooser {
 public:
  explicit ExampleFiles(std::deque<std::filesystem::path> files) : files_(std::move(files)) {}
  std::optional<std::filesystem::path> choose(QWidget&) override {
    if (files_.empty()) return std::nullopt;
    auto next = files_.front();
    files_.pop_front();
    return next;
  }

 private:
  std::deque<std::filesystem::path> files_;
};

// Skips the pause, calling `during` with the window as it shows seven
// seconds left.
class NoPause : public tessivane::Pause {
 public:
  void pause(int, tessivane::RunInputGate&, const std::function<void(int)>& seconds_left) override {
    seconds_left(7);
    if (during) during();
  }
  std::function<void()> during;
};

class ConsoleAlerts : public tessivane::Alerts {
 public:
  void warn(QWidget&, const std::string& message) override { std::cerr << message << '\n'; }
  bool confirm(QWidget&, const std::string&) override { return false; }
};

// The viewer's dialogs answered as a scheduler would on the way: names for
// the versions and the versions to compare, in order.
class ScriptedViewerDialogs : public tessivane::DesktopViewerDialogs {
 public:
  std::optional<std::string> ask_version_name(QWidget&) override { return next(); }
  std::optional<std::string> choose_version(QWidget&, const std::vector<std::string>&,
                                            const std::string&) override {
    return next();
  }

  std::deque<std::string> answers;

 private:
  std::optional<std::string> next() {
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

void press(QWidget& window, const char* name) {
  auto* button = window.findChild<QPushButton*>(name);
  if (!button || !button->isVisible()) throw std::runtime_error(std::string("no button ") + name);
  button->click();
  QApplication::processEvents();
}

void save(QWidget& window, const std::filesystem::path& folder, const std::string& name) {
  QApplication::processEvents();
  const auto file = folder / (name + ".png");
  if (!window.grab().save(QString::fromStdString(file.string()))) {
    throw std::runtime_error("cannot write " + file.string());
  }
}

void save(QWidget& window, const std::filesystem::path& folder, int screen) {
  save(window, folder, "screen" + std::to_string(screen));
}

// The viewer's tabs as a scheduler first meets them: the board, the first
// student's timetable and the unmet requests.
void save_viewer(tessivane::MainWindow& window, const std::filesystem::path& folder) {
  press(window, "view_schedule");
  tessivane::ScheduleViewer* viewer = window.results_screen().viewer();
  if (!viewer) throw std::runtime_error("the schedule viewer did not open");
  viewer->tabs().setCurrentIndex(0);
  save(*viewer, folder, "viewer-board");
  viewer->tabs().setCurrentIndex(1);
  viewer->people().setCurrentRow(0);
  save(*viewer, folder, "viewer-timetable");
  viewer->tabs().setCurrentIndex(2);
  save(*viewer, folder, "viewer-unmet");
}

// The run's schedule saved as a version, the improved one as another, and
// the two compared.
void save_comparison(tessivane::MainWindow& window, ScriptedViewerDialogs& dialogs,
                     const std::filesystem::path& folder) {
  tessivane::ScheduleViewer* viewer = window.results_screen().viewer();
  dialogs.answers = {"After the run", "Improved", "After the run", "Improved"};
  press(*viewer, "save_version");
  press(window, "improve");
  press(*viewer, "save_version");
  press(*viewer, "compare_versions");
  save(*viewer, folder, "viewer-comparison");
}

// The first teacher's cell, from the top, whose section may move; the
// board shows it near the top.
std::pair<int, int> first_movable(tessivane::ScheduleViewer& viewer, int after_row = -1) {
  const tessivane::ScheduleWorkbench& bench = *viewer.workbench();
  QTableWidget& board = viewer.board();
  for (int row = after_row + 1; row < board.rowCount(); ++row) {
    for (int column = 0; column < board.columnCount(); ++column) {
      const auto sections = tessivane::sections_in(board.item(row, column));
      if (sections.size() == 1 && bench.cells_for(sections[0]).size() > 1) return {row, column};
    }
  }
  throw std::runtime_error("no section on the board may move");
}

// A section locked with Ctrl+L, then the next teacher's first section moved
// to the first other cell it may take: the board marks both and shows what
// the move breaks.
void save_edits(tessivane::MainWindow& window, const std::filesystem::path& folder) {
  tessivane::ScheduleViewer* viewer = window.results_screen().viewer();
  viewer->tabs().setCurrentIndex(0);
  QTableWidget& board = viewer->board();
  const auto [lock_row, lock_column] = first_movable(*viewer);
  board.setCurrentCell(lock_row, lock_column);
  QKeyEvent lock(QEvent::KeyPress, Qt::Key_L, Qt::ControlModifier);
  QApplication::sendEvent(&board, &lock);
  const auto [row, column] = first_movable(*viewer, lock_row);
  const std::size_t section = tessivane::sections_in(board.item(row, column)).front();
  int target = -1;
  for (int cell : viewer->workbench()->cells_for(section))
    if (target < 0 && cell != column) target = cell;
  viewer->board_page().editing().drop(section, row, row, target);
  // A selection would hide the marks of the moved section.
  board.setCurrentItem(nullptr);
  save(*viewer, folder, "viewer-board-edited");
}

// The Staffing tab's column of sections that need a teacher.
constexpr int kSectionsNeedingTeacherColumn = 6;

// The example school with every third teacher gone, scheduled, improved and
// shown in a viewer of its own: the Staffing tab, and the board scrolled to
// the row of sections that need a teacher.
void save_staffing(const std::filesystem::path& examples, const std::filesystem::path& work,
                   const std::filesystem::path& folder) {
  const auto school = work / "short-of-teachers";
  std::filesystem::create_directories(school);
  for (const char* name : {"Class_Data.csv", "Student_Data.csv"})
    std::filesystem::copy_file(examples / name, school / name,
                               std::filesystem::copy_options::overwrite_existing);
  std::ifstream teachers(examples / "Teacher_Data.csv", std::ios::binary);
  std::ofstream fewer(school / "Teacher_Data.csv", std::ios::binary);
  int line_number = 0;
  for (std::string line; std::getline(teachers, line); ++line_number) {
    if (line_number == 0 || line_number % 3 != 0) fewer << line << '\n';
  }
  fewer.close();

  std::ostringstream trace;
  tessivane::Xoshiro256Random random(1);
  tessivane::HeadlessWindow headless;
  tessivane::ProgressCounter progress;
  tessivane::RunEnvironment environment{school, trace, random, headless, progress};
  const tessivane::RunState run = tessivane::the_code(environment);
  const tessivane::ImprovementResult improved = tessivane::improve_schedule(run);

  QWidget owner;
  ConsoleAlerts alerts;
  tessivane::HandlerGuard guard(owner, trace, alerts);
  ScriptedViewerDialogs dialogs;
  tessivane::ScheduleViewer viewer(dialogs, guard);
  viewer.show_report(tessivane::make_schedule_report(tessivane::improved_run_state(run, improved)));
  viewer.resize(1300, 700);
  viewer.show();
  viewer.tabs().setCurrentWidget(viewer.staffing().parentWidget());
  // As a scheduler reads it: the courses most short of teachers first.
  viewer.staffing().sortItems(kSectionsNeedingTeacherColumn, Qt::DescendingOrder);
  save(viewer, folder, "viewer-staffing");
  viewer.tabs().setCurrentIndex(0);
  QTableWidget& board = viewer.board();
  for (int row = 0; row < board.rowCount(); ++row) {
    const QTableWidgetItem* header = board.verticalHeaderItem(row);
    if (!header ||
        header->text() != QString::fromStdString(std::string(tessivane::kNeedsTeacherRowLabel)))
      continue;
    board.scrollToItem(board.item(row, 0), QAbstractItemView::PositionAtCenter);
  }
  save(viewer, folder, "viewer-board-needs-teacher");
}

}  // namespace

// The example class list as a spreadsheet with a comma decimal mark writes
// it, under a long name without spaces.
std::filesystem::path semicolon_class_file(const std::filesystem::path& examples,
                                           const std::filesystem::path& work) {
  std::ifstream in(examples / "Class_Data.csv", std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  std::replace(text.begin(), text.end(), ',', ';');
  const auto file = work / "chosen" / "Class_Data_semicolon_export_2026.csv";
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: tessivane-screenshots EXAMPLES_DIR OUT_DIR WORK_DIR\n";
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const std::filesystem::path examples = argv[1];
  const std::filesystem::path out = argv[2];
  const std::filesystem::path work = argv[3];
  std::ostringstream trace;
  ExampleFiles files({examples / "Teacher_Data.csv", examples / "Class_Data.csv",
                      examples / "Student_Data.csv", semicolon_class_file(examples, work)});
  NoPause no_pause;
  ConsoleAlerts alerts;
  tessivane::MainWindow window({work, &trace, &files, &no_pause, &alerts, 2025});
  ScriptedViewerDialogs viewer_dialogs;
  window.results_screen().use_viewer_dialogs(viewer_dialogs);
  window.show();
  try {
    std::filesystem::create_directories(out);
    press(window, "check");
    save(window, out, 1);
    for (const char* name : {"finish", "upload", "upload2", "upload3"}) press(window, name);
    save(window, out, 2);
    press(window, "unloadClass");
    save(window, out, "screen2-conversion");
    press(window, "finish2");
    save(window, out, 3);
    press(window, "finish3");
    no_pause.during = [&] { save(window, out, "screen4-countdown"); };
    press(window, "run_code");
    no_pause.during = nullptr;
    save(window, out, 4);
    press(window, "finish4");
    save(window, out, 5);
    save_viewer(window, out);
    save_comparison(window, viewer_dialogs, out);  // presses Improve schedule
    save_edits(window, out);
    save(window, out, "screen5-improved");
    window.resize(1000, 700);
    save(window, out, "screen5-resized");
    save_staffing(examples, work, out);
  } catch (const std::exception& error) {
    std::cerr << "tessivane-screenshots: " << error.what() << '\n' << trace.str();
    return 1;
  }
  return 0;
}
