// The viewer's versions, offscreen: Save version (asking before replacing a
// name), Open version (writing both schedule files with the run's pair kept
// as _plain, and showing the version on the board) and Compare (the
// comparison in a tab of its own).
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <deque>

#include "reports/schedule_files.h"
#include "reports/schedule_report.h"
#include "reports/schedules_beside_plain.h"
#include "tests/support/quiet_viewer_dialogs.h"
#include "tests/support/report_schools.h"
#include "tests/ui/viewer_parts.h"
#include "tests/ui/window_harness.h"
#include "ui/viewer/schedule_viewer.h"
#include "versions/version_keeper.h"

namespace tessivane::testing {

namespace {

// Answers the viewer's version dialogs from fields the test sets and records what it was asked, so
// no dialog ever opens offscreen.
class VersionDialogs : public QuietViewerDialogs {
 public:
  std::optional<std::string> ask_version_name(QWidget&) override { return name; }
  // Every asked name is recorded; the answer is `replace`, false by default, so reusing a saved
  // name is declined unless a test sets it.
  bool confirm_replace_version(QWidget&, const std::string& asked) override {
    replace_prompts.push_back(asked);
    return replace;
  }
  // Compare asks twice, once per side, so each comparison in these tests scripts two choices; Open
  // asks once.
  std::optional<std::string> choose_version(QWidget&, const std::vector<std::string>& names,
                                            const std::string&) override {
    // Overwritten on each call, so it holds only the list offered by the latest dialog.
    offered = names;
    // An exhausted queue answers nullopt, which the compare test relies on for a cancelled second
    // choice.
    if (choices.empty()) return std::nullopt;
    std::string choice = choices.front();
    choices.pop_front();
    return choice;
  }

  std::optional<std::string> name;
  bool replace = false;
  std::vector<std::string> replace_prompts;
  std::deque<std::string> choices;
  std::vector<std::string> offered;
};

// The board school as a finished run leaves it.
RunState finished_board_school() {
  RunState state = board_school();
  // The grid with preps is copied before the preps are stripped, so it keeps them while
  // master_schedule_list loses them.
  state.chosen_grid_with_preps = state.master_schedule_list;
  remove_prep_entries(state.master_schedule_list);
  return state;
}

// The run with Eng's English 9 moved from T2 P1 to T2 P3, as an improvement
// could leave it.
RunState moved_board_school() {
  RunState state = finished_board_school();
  ScheduleGrid& grid = state.chosen_grid_with_preps;
  // Cells are indexed [trimester][period] from zero: section 3 leaves [1][0] (T2 P1) and is
  // appended to [1][2] (T2 P3).
  std::erase(grid.cells[1][0], std::size_t{3});
  grid.append_existing(1, 2, 3);
  // The master list is rebuilt from the moved grid and stripped again, so both grids of the state
  // agree on the move.
  state.master_schedule_list = grid;
  remove_prep_entries(state.master_schedule_list);
  return state;
}

struct VersionsHarness : ViewerParts<VersionDialogs> {
  // The keeper starts on the finished run in the scratch folder before the viewer is given it, so
  // Save version records the run until a test calls keeper.show with another state.
  VersionsHarness() {
    keeper.start(finished_board_school(), folder);
    viewer.use_versions(keeper);
    viewer.show_report(make_schedule_report(finished_board_school()));
  }
  // Unlike WindowHarness::press it neither checks visibility nor settles events.
  void press(QPushButton& button) { QTest::mouseClick(&button, Qt::LeftButton); }
};

}  // namespace

class ViewerVersionsTest : public QObject {
  Q_OBJECT

 private slots:
  void saveAsksBeforeReplacingAName();
  void openWritesTheVersionsFilesAndShowsIt();
  void compareShowsTheChangesInTheirTab();
};

void ViewerVersionsTest::saveAsksBeforeReplacingAName() {
  VersionsHarness harness;
  QVERIFY(harness.viewer.save_version_button().isVisibleTo(&harness.viewer));
  harness.dialogs.name = "Monday";
  harness.press(harness.viewer.save_version_button());
  QVERIFY(harness.dialogs.replace_prompts.empty());
  QCOMPARE(harness.keeper.names(), (std::vector<std::string>{"Monday"}));

  // The keeper now holds the moved schedule while the dialog still answers "Monday", so the
  // replace prompt must come up.
  harness.keeper.show(moved_board_school());
  harness.press(harness.viewer.save_version_button());  // declined: Monday stays the run
  QCOMPARE(harness.dialogs.replace_prompts, (std::vector<std::string>{"Monday"}));
  harness.dialogs.name = "Tuesday";
  harness.press(harness.viewer.save_version_button());
  // Monday is still the run and Tuesday the moved schedule, so the comparison counts the one moved
  // section.
  harness.dialogs.choices = {"Monday", "Tuesday"};
  harness.press(harness.viewer.compare_button());
  QVERIFY(harness.viewer.comparison().toPlainText().contains("Sections moved: 1\n"));

  // Saving over Monday with replace accepted makes both versions the moved schedule, so the count
  // drops to 0.
  harness.dialogs.name = "Monday";
  harness.dialogs.replace = true;
  harness.press(harness.viewer.save_version_button());  // Monday is the moved schedule now
  harness.dialogs.choices = {"Monday", "Tuesday"};
  harness.press(harness.viewer.compare_button());
  QVERIFY(harness.viewer.comparison().toPlainText().contains("Sections moved: 0\n"));
  QVERIFY(harness.alerts.messages.empty());
}

void ViewerVersionsTest::openWritesTheVersionsFilesAndShowsIt() {
  VersionsHarness harness;
  // Moved is saved and then the run is shown again, so opening Moved has to change what is on disk
  // and on the board.
  harness.keeper.show(moved_board_school());
  harness.dialogs.name = "Moved";
  harness.press(harness.viewer.save_version_button());
  harness.keeper.show(finished_board_school());

  harness.dialogs.choices = {"Moved"};
  harness.press(harness.viewer.open_version_button());
  QCOMPARE(harness.dialogs.offered, (std::vector<std::string>{"Moved"}));
  QVERIFY(harness.alerts.messages.empty());
  RunState moved = moved_board_school();
  RunState run = finished_board_school();
  // Expected texts come from the grids with preps: the working file names must hold the opened
  // version, the _plain names the run's.
  const auto moved_files = schedule_file_texts(moved, moved.chosen_grid_with_preps);
  const auto run_files = schedule_file_texts(run, run.chosen_grid_with_preps);
  QCOMPARE(harness.read(kStudentScheduleFile), moved_files.students);
  QCOMPARE(harness.read(kMasterScheduleFile), moved_files.masters);
  QCOMPARE(harness.read(kPlainStudentScheduleFile), run_files.students);
  QCOMPARE(harness.read(kPlainMasterScheduleFile), run_files.masters);
  QTableWidget& board = harness.viewer.board();
  QCOMPARE(board.item(1, 7)->text(), QString("60144 English 9 (1/30 seats)"));  // Eng, T2 P3

  // An unknown name gives exactly one warning, and the student file still holds Moved's text, so a
  // failed open writes nothing.
  harness.dialogs.choices = {"Nobody saved this"};
  harness.press(harness.viewer.open_version_button());
  QCOMPARE(harness.alerts.messages.size(), std::size_t{1});
  QVERIFY(harness.alerts.messages[0].find("No version named") != std::string::npos);
  QCOMPARE(harness.read(kStudentScheduleFile), moved_files.students);
}

void ViewerVersionsTest::compareShowsTheChangesInTheirTab() {
  VersionsHarness harness;
  harness.dialogs.name = "Run";
  harness.press(harness.viewer.save_version_button());
  harness.keeper.show(moved_board_school());
  harness.dialogs.name = "Moved";
  harness.press(harness.viewer.save_version_button());
  // The first choice is the before side, the second the after side, which is why the move reads T2
  // P1 -> T2 P3.
  harness.dialogs.choices = {"Run", "Moved"};
  harness.press(harness.viewer.compare_button());
  QCOMPARE(harness.viewer.tabs().currentWidget(), &harness.viewer.comparison());
  const QString text = harness.viewer.comparison().toPlainText();
  QVERIFY(text.startsWith("Comparing \"Run\""));
  QVERIFY(text.contains("\n  60144 English 9, Eng: T2 P1 -> T2 P3\n"));
  QVERIFY(text.contains("Students whose timetables changed: 1\n  Bo Kim: same courses"));

  harness.dialogs.choices = {"Run"};  // the second choice cancelled: nothing changes
  // Cleared first so that an empty text proves the cancelled compare wrote nothing.
  harness.viewer.comparison().clear();
  harness.press(harness.viewer.compare_button());
  QVERIFY(harness.viewer.comparison().toPlainText().isEmpty());
}

}  // namespace tessivane::testing

// QTEST_MAIN creates the application object the widgets need; the moc include supplies the
// Q_OBJECT code for the slots.
QTEST_MAIN(tessivane::testing::ViewerVersionsTest)
#include "viewer_versions_test.moc"
