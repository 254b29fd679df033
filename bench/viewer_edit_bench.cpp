// The schedule viewer on a school of 3,000 students, offscreen: one section
// dropped on another cell of its row, until every tab, the figures bar and
// the problems show the edited schedule; and the undo that takes it back.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableWidget>
#include <sstream>

#include "bench/scheduled_school.h"
#include "tests/support/quiet_viewer_dialogs.h"
#include "ui/viewer/board_marks.h"
#include "ui/viewer/schedule_viewer.h"
#include "ui/widgets/collaborators.h"
#include "ui/widgets/handler_guard.h"

namespace tessivane {
namespace {

constexpr int kStudents = 3000;

const RunState& scheduled_school() {
  static const ScheduledSchool school(kStudents, "viewer");
  return *school.state;
}

QApplication& application() {
  static int argc = 1;
  static char name[] = "viewer_edit_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

class SilentAlerts : public Alerts {
 public:
  void warn(QWidget&, const std::string&) override {}
  bool confirm(QWidget&, const std::string&) override { return false; }
};

// The first board cell, from the top, whose one section may move, and the
// middle one of the cells it may take.
struct Drop {
  std::size_t section = 0;
  int row = 0;
  int cell = 0;
};

Drop first_drop(ScheduleViewer& viewer) {
  QTableWidget& board = viewer.board();
  for (int row = 0; row < board.rowCount(); ++row) {
    for (int column = 0; column < board.columnCount(); ++column) {
      const auto sections = sections_in(board.item(row, column));
      if (sections.size() != 1 || !viewer.workbench()->can_move(sections[0])) continue;
      const auto cells = viewer.workbench()->cells_for(sections[0]);
      return {sections[0], row, cells[cells.size() / 2]};
    }
  }
  return {};
}

void BM_ViewerDropThenUndo(benchmark::State& state) {
  application();
  const RunState& run = scheduled_school();
  std::ostringstream console;
  SilentAlerts alerts;
  QWidget window;
  HandlerGuard guard(window, console, alerts);
  testing::QuietViewerDialogs dialogs;
  ScheduleViewer viewer(dialogs, guard);
  viewer.edit_schedule(run, run.chosen_grid_with_preps);
  const Drop drop = first_drop(viewer);
  for (auto _ : state) {
    viewer.board_page().editing().drop(drop.section, drop.row, drop.row, drop.cell);
    viewer.board_page().undo_edit();
  }
  state.counters["edits"] = benchmark::Counter(2.0 * static_cast<double>(state.iterations()),
                                               benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ViewerDropThenUndo)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessivane
