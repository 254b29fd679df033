// The board's edits in the whole window: Back and a new run ask before
// unwritten edits are lost, and "Improve schedule" improves the schedule the
// board shows, keeping its locks where they stand.
#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <fstream>

#include "model/render.h"
#include "tests/support/quiet_viewer_dialogs.h"
#include "tests/ui/window_harness.h"
#include "ui/viewer/board_marks.h"
#include "ui/viewer/board_page.h"
#include "ui/viewer/schedule_viewer.h"
#include "ui/wizard/results_screen.h"
#include "workbench/workbench_locks.h"

namespace tessivane::testing {

namespace {

class DiscardDialogs : public QuietViewerDialogs {
 public:
  bool confirm_discard_edits(QWidget&, const std::string& question) override {
    questions.push_back(question);
    return discard;
  }
  bool discard = false;
  std::vector<std::string> questions;
};

// A run of the example school, its viewer open on the board.
struct EditedWindow {
  EditedWindow() {
    ok = harness.reach_student_check() && harness.press("finish3") && harness.press("run_code") &&
         harness.press("finish4");
    harness.window().results_screen().use_viewer_dialogs(dialogs);
    ok = ok && harness.press("view_schedule");
  }
  ScheduleViewer& viewer() { return *harness.window().results_screen().viewer(); }
  const ScheduleWorkbench& workbench() { return *viewer().workbench(); }

  // Locks the first section of a teacher's row through the board's menu;
  // returns it as a lock line.
  std::optional<LockLine> lock_first_section() {
    QTableWidget& board = viewer().board();
    for (int row = 0; row < board.rowCount(); ++row) {
      for (int column = 0; column < board.columnCount(); ++column) {
        const auto sections = sections_in(board.item(row, column));
        if (sections.size() != 1 || !viewer().workbench()->can_move(sections[0])) continue;
        const auto menu = viewer().board_page().editing().menu_for(row, column);
        for (QAction* action : menu->actions()) {
          if (action->text() != "Lock") continue;
          action->trigger();
          WindowHarness::settle();
          const auto lines = lock_lines(workbench());
          if (lines.size() != 1) return std::nullopt;
          return lines.front();
        }
      }
    }
    return std::nullopt;
  }

  WindowHarness harness;
  DiscardDialogs dialogs;
  bool ok = false;
};

bool stands(const ScheduleWorkbench& workbench, const LockLine& lock) {
  for (const LockLine& line : lock_lines(workbench)) {
    if (line.code == lock.code && line.teacher == lock.teacher &&
        line.trimester == lock.trimester && line.period == lock.period)
      return true;
  }
  return false;
}

}  // namespace

class WorkbenchWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void backAndANewRunAskBeforeUnwrittenEditsAreLost();
  void improveWorksOnTheBoardsScheduleAndKeepsItsLocks();
};

void WorkbenchWindowTest::backAndANewRunAskBeforeUnwrittenEditsAreLost() {
  EditedWindow window;
  QVERIFY(window.ok);
  // Nothing edited: Back asks nothing.
  QVERIFY(window.harness.press("back4"));
  QVERIFY(window.dialogs.questions.empty());
  QVERIFY(window.harness.press("finish4"));

  QVERIFY(window.lock_first_section());
  QVERIFY(window.viewer().has_unwritten_edits());
  // Declined: the window stays and the edit with it.
  QVERIFY(window.harness.press("back4"));
  QCOMPARE(window.dialogs.questions.size(), std::size_t{1});
  QCOMPARE(window.harness.shown_screen(), QString("framefive"));
  QVERIFY(window.viewer().has_unwritten_edits());

  // Agreed: the edit is gone and the run screen shows.
  window.dialogs.discard = true;
  QVERIFY(window.harness.press("back4"));
  QCOMPARE(window.harness.shown_screen(), QString("framefour"));
  QVERIFY(!window.viewer().has_unwritten_edits());
  QVERIFY(lock_lines(window.workbench()).empty());

  // A new run with an unwritten edit asks too: declined, nothing runs.
  QVERIFY(window.lock_first_section());
  window.dialogs.discard = false;
  window.harness.take_console_lines();
  QVERIFY(window.harness.press("run_code"));
  QCOMPARE(window.dialogs.questions.size(), std::size_t{3});
  QVERIFY(window.harness.take_console_lines().empty());
  QVERIFY(window.viewer().has_unwritten_edits());
  window.dialogs.discard = true;
  QVERIFY(window.harness.press("run_code"));
  QCOMPARE(window.dialogs.questions.size(), std::size_t{4});
  QVERIFY(!window.harness.take_console_lines().empty());
  QVERIFY(!window.viewer().has_unwritten_edits());
}

void WorkbenchWindowTest::improveWorksOnTheBoardsScheduleAndKeepsItsLocks() {
  EditedWindow window;
  QVERIFY(window.ok);
  const auto lock = window.lock_first_section();
  QVERIFY(lock);
  QVERIFY(window.harness.press("improve"));
  const auto& alerts = window.harness.alerts.messages;
  QVERIFY2(alerts.empty(), alerts.empty() ? "" : alerts.front().c_str());
  // The improved schedule is on the board, its lock standing and still locked.
  QVERIFY(!window.viewer().has_unwritten_edits());
  QVERIFY(stands(window.workbench(), *lock));
  std::ifstream in(window.harness.folder() / "Master_Schedule.csv", std::ios::binary);
  const std::string master((std::istreambuf_iterator<char>(in)), {});
  QVERIFY(master.find(lock->code) != std::string::npos);
}

}  // namespace tessivane::testing

QTEST_MAIN(tessivane::testing::WorkbenchWindowTest)
#include "workbench_window_test.moc"
