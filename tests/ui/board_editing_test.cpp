// The viewer's master board as the scheduler's workbench, offscreen: drops,
// the context menu and the keys edit the schedule; undo and redo follow;
// every edit updates the figures bar, the problems under the board and the
// marks on it; Write schedule writes both files beside the run's _plain
// pair; unwritten edits are asked about before they are lost; locks are
// imported from and exported to the runner's locks file.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <deque>

#include "model/render.h"
#include "reports/schedule_files.h"
#include "reports/schedule_report.h"
#include "reports/schedules_beside_plain.h"
#include "tests/support/quiet_viewer_dialogs.h"
#include "tests/support/records.h"
#include "tests/ui/viewer_parts.h"
#include "tests/ui/window_harness.h"
#include "ui/viewer/board_marks.h"
#include "ui/viewer/figures_bar.h"
#include "ui/viewer/report_tables.h"
#include "ui/viewer/schedule_viewer.h"
#include "versions/version_keeper.h"

namespace tessivane::testing {

namespace {

// Board columns run five periods to a trimester, so column = (trimester − 1) × 5 + period − 1: T1
// P4 is 3, T2 P1 is 5 and T3 P1 is 10.
constexpr int kT1P1 = 0;
constexpr int kT1P2 = 1;
constexpr int kT1P4 = 3;
constexpr int kT2P1 = 5;
constexpr int kT3P1 = 10;

// Every question answered from a script; an unscripted one is declined.
class EditDialogs : public QuietViewerDialogs {
 public:
  // Each override answers with whatever the test last set in the fields below, so a test steers a
  // dialog by assigning a field before it clicks or drops.
  std::optional<std::filesystem::path> choose_export_folder(QWidget&) override {
    return export_folder;
  }
  // Every question is recorded, so a test can count how often the viewer asked before discarding
  // edits.
  bool confirm_discard_edits(QWidget&, const std::string& question) override {
    discard_questions.push_back(question);
    return discard;
  }
  // This is asked before an edit that needs agreement, such as a Delete or giving a section to a
  // teacher who did not list it; agree decides the answer.
  bool confirm_edit(QWidget&, const std::string& question) override {
    edit_questions.push_back(question);
    return agree;
  }
  // Records the items offered and answers with the next scripted index; with none left it returns
  // no choice, as if the dialog had been cancelled.
  std::optional<std::size_t> choose_from(QWidget&, const std::string&,
                                         const std::vector<std::string>& items) override {
    offered = items;
    if (picks.empty()) return std::nullopt;
    const std::size_t pick = picks.front();
    picks.pop_front();
    return pick;
  }
  std::optional<std::filesystem::path> choose_locks_file(QWidget&, bool) override {
    return locks_file;
  }
  // Opening a version and naming one both answer with the same field, so a single assignment names
  // a saved version and picks it when it is opened.
  std::optional<std::string> choose_version(QWidget&, const std::vector<std::string>&,
                                            const std::string&) override {
    return version;
  }
  std::optional<std::string> ask_version_name(QWidget&) override { return version; }

  bool discard = false;
  bool agree = false;
  std::vector<std::string> discard_questions;
  std::vector<std::string> edit_questions;
  // Indexes into the next offered lists, used front first; a pick left over carries into later
  // dialogs until it is replaced or cleared.
  std::deque<std::size_t> picks;
  std::vector<std::string> offered;
  std::optional<std::filesystem::path> locks_file;
  std::optional<std::filesystem::path> export_folder;
  std::optional<std::string> version;
};

// Three departments; Ann and Bo ask for English 9 and Algebra, Cy Algebra and
// Art. English 9 runs in trimesters 1 and 2 only and has one seat too few;
// Spare lists Art. Math has a prep in T1 P4.
RunState edit_school() {
  RunState state;
  // Rows with no course name and zero capacity stand for departments, and the y strings give the
  // trimesters each course runs in, so English 9 runs in two trimesters and the others in three.
  state.super_class_list = {
      class_row("601 English", "", "", 0),     class_row("60144", "English 9", "yy", 1),
      class_row("602 Mathematics", "", "", 0), class_row("60221", "Algebra", "yyy", 20),
      class_row("603 Art", "", "", 0),         class_row("60300", "Art", "yyy", 10)};
  // The class list keeps only the three courses and leaves out the department rows.
  state.class_list = {state.super_class_list[1], state.super_class_list[3],
                      state.super_class_list[5]};
  state.teacher_list = {teacher("Eng", {"60144"}), teacher("Math", {"60221"}),
                        teacher("Art", {"60300"}), teacher("Spare", {"60300"})};
  // Teacher file names are kept in the same order as teacher_list.
  for (const auto& row : state.teacher_list)
    state.teacher_file_names.push_back(plain_form(row.name));
  state.student_list = {requests({"60144", "60221"}), requests({"60144", "60221"}),
                        requests({"60221", "60300"})};
  state.named_request_counts = {2, 2, 2};
  state.student_names = {CellValue("Ann Lee"), CellValue("Bo Kim"), CellValue("Cy Diaz")};
  ScheduleGrid& grid = state.chosen_grid_with_preps;
  // Sections go into T1 P1 to P4, and each lists the students it seats: English 9 seats Ann and Bo
  // (0 and 1), Algebra all three and Art only Cy.
  grid.append(0, 0, section("60144", "English 9", "Eng", {0, 1}));
  grid.append(0, 1, section("60221", "Algebra", "Math", {0, 1, 2}));
  grid.append(0, 2, section("60300", "Art", "Art", {2}));
  // The prep stays in the grid the viewer edits, which is why moving Algebra onto T1 P4 produces a
  // clash.
  grid.append(0, 3, section("50001", "Prep", "Math"));
  // The master list is the same grid with the prep removed.
  state.master_schedule_list = grid;
  remove_prep_entries(state.master_schedule_list);
  return state;
}

struct EditHarness : ViewerParts<EditDialogs> {
  EditHarness() {
    // The keeper and the working folder are set up before editing starts; the write, save and open
    // tests read and write files under this folder.
    keeper.start(run, folder);
    viewer.set_working_folder(folder);
    viewer.use_versions(keeper);
    // Editing starts from the run's grid with preps, and the harness keeps its own unedited run,
    // so the tests can compare edited files with the run's.
    viewer.edit_schedule(run, run.chosen_grid_with_preps);
    // Drops reach only a board on screen.
    viewer.show();
    WindowHarness::settle();
  }

  BoardPage& page() { return viewer.board_page(); }
  QTableWidget& board() { return viewer.board(); }
  // The row of a teacher, who may have no classes.
  int row(const QString& label) {
    for (int r = 0; r < board().rowCount(); ++r) {
      const QString shown = board().verticalHeaderItem(r)->text();
      if (shown == label || shown == label + " (no classes)") return r;
    }
    return -1;
  }
  QString cell(const QString& teacher, int column) {
    const QTableWidgetItem* item = board().item(row(teacher), column);
    return item ? item->text() : QString();
  }
  // Takes the first section listed in the cell; at() throws if the cell holds none.
  std::size_t section_at(const QString& teacher, int column) {
    return sections_in(board().item(row(teacher), column)).at(0);
  }
  // Drops the first section of the (teacher, column) cell on another cell.
  void drop(const QString& from_teacher, int from_column, const QString& to_teacher,
            int to_column) {
    // The payload is "section,row,column" of the source cell, sent under the board's section MIME
    // type.
    const std::size_t section = section_at(from_teacher, from_column);
    QMimeData data;
    data.setData(kSectionMimeType,
                 QString("%1,%2,%3").arg(section).arg(row(from_teacher)).arg(from_column).toUtf8());
    // The target point is the centre of the destination cell in viewport coordinates, where the
    // board's mouse events arrive.
    const QPoint at = board().visualItemRect(board().item(row(to_teacher), to_column)).center();
    // Qt delivers a drop to the widget that took the drag's entry.
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(board().viewport(), &enter);
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(board().viewport(), &drop);
  }
  // Triggers the entry of the cell's context menu found by its path of texts.
  bool choose(const QString& teacher, int column, const QStringList& path) {
    // The menu object lives until choose returns, so the action is triggered while its menu still
    // exists.
    auto menu = page().editing().menu_for(row(teacher), column);
    QMenu* current = menu.get();
    for (int step = 0; step < path.size(); ++step) {
      QAction* found = nullptr;
      for (QAction* action : current->actions())
        if (action->text() == path[step]) found = action;
      if (found == nullptr || !found->isEnabled()) return false;
      if (step + 1 == path.size()) {
        found->trigger();
        return true;
      }
      current = found->menu();
      if (current == nullptr) return false;
    }
    return false;
  }
  // With no submenu named, or none matching, the top-level entries are listed; separators are left
  // out.
  QStringList menu_texts(const QString& teacher, int column, const QString& submenu = {}) {
    auto menu = page().editing().menu_for(row(teacher), column);
    QMenu* shown = menu.get();
    for (QAction* action : menu->actions())
      if (!submenu.isEmpty() && action->text() == submenu) shown = action->menu();
    QStringList texts;
    for (QAction* action : shown->actions())
      if (!action->isSeparator()) texts << action->text();
    return texts;
  }
  // Keys go to the board widget itself, so its shortcuts act on the current cell.
  void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&board(), static_cast<Qt::Key>(key), modifiers);
  }
  void select(const QString& teacher, int column) { board().setCurrentCell(row(teacher), column); }
  QStringList problems() {
    QStringList lines;
    for (int r = 0; r < page().problems().count(); ++r) lines << page().problems().item(r)->text();
    return lines;
  }
  // The first error shown, for a failure's message.
  const char* alert() const {
    return alerts.messages.empty() ? "" : alerts.messages.front().c_str();
  }
  // Each harness builds a fresh school, so no test sees another's edits.
  RunState run = edit_school();
};

}  // namespace

// Qt Test runs each private slot as one test, and every slot builds its own harness.
class BoardEditingTest : public QObject {
  Q_OBJECT

 private slots:
  void anUneditedScheduleShowsTheBoardAsBefore();
  void aDropMovesInItsRowAndShowsWhatTheMoveBreaks();
  void refusedDropsSayWhy();
  void undoAndRedoFollowButtonsAndKeys();
  void theMenuGivesASectionToListersFirstAndOthersAfterAsking();
  void closingAndLockingFromTheMenuAndKeys();
  void anEmptyTeacherCellOpensASection();
  void altArrowsMoveToTheNearestCellTheClassRunsIn();
  void reseatingSeatsAStudentInAReopenedCourse();
  void theMenuKeyOpensTheMenuOfTheSelectedCell();
  void writeScheduleWritesBothFilesBesideThePlainPair();
  void anOpenedVersionIsEditedWithItsLocks();
  void unwrittenEditsAreAskedAboutBeforeTheyAreLost();
  void locksGoOutAndComeBackThroughTheLocksFile();
};

void BoardEditingTest::anUneditedScheduleShowsTheBoardAsBefore() {
  EditHarness harness;
  QTableWidget plain;
  // The reference board is filled from the report of the unedited run, the same report the plain
  // viewer shows.
  fill_board(plain, make_schedule_report(harness.run).board);
  QTableWidget& edited = harness.board();
  QCOMPARE(edited.rowCount(), plain.rowCount());
  for (int row = 0; row < plain.rowCount(); ++row) {
    QCOMPARE(edited.verticalHeaderItem(row)->text(), plain.verticalHeaderItem(row)->text());
    for (int column = 0; column < plain.columnCount(); ++column) {
      const QTableWidgetItem* item = edited.item(row, column);
      QCOMPARE(item == nullptr, plain.item(row, column) == nullptr);
      if (item == nullptr) continue;
      QCOMPARE(item->text(), plain.item(row, column)->text());
      QCOMPARE(item->background(), plain.item(row, column)->background());
      // Bold is how an edited cell is marked later on, so no cell may be bold yet.
      QVERIFY(!item->font().bold());
    }
  }
  QVERIFY(!harness.viewer.has_unwritten_edits());
  QVERIFY(harness.page().figures().isVisibleTo(&harness.viewer));
  QVERIFY(harness.page().figures().changed().isEmpty());
  // English 9's extra student is listed, but marked only once the schedule is edited.
  QCOMPARE(harness.problems().size(), 1);
  QVERIFY(harness.problems()[0].contains("60144"));
  // With no edit made, there is nothing to undo and nothing to write.
  QVERIFY(!harness.page().undo_button().isEnabled());
  QVERIFY(!harness.page().write_button().isEnabled());
}

// Ann and Bo have English 9 in T1 P1, so Algebra moved there loses them.
void BoardEditingTest::aDropMovesInItsRowAndShowsWhatTheMoveBreaks() {
  EditHarness harness;
  const QStringList before = harness.page().figures().lines();
  // Moving Algebra from T1 P2 to T1 P1 leaves only Cy seated, so the cell reads 1 of 20 seats.
  harness.drop("Math", kT1P2, "Math", kT1P1);
  QVERIFY2(harness.alerts.messages.empty(), harness.alert());
  QVERIFY(harness.cell("Math", kT1P2).isEmpty());
  QVERIFY(harness.cell("Math", kT1P1).startsWith("60221 Algebra (1/20 seats)"));
  QTableWidgetItem* moved = harness.board().item(harness.row("Math"), kT1P1);
  // The moved cell turns bold, and the problem colour shows that the move costs the section
  // students.
  QVERIFY(moved->font().bold());
  QCOMPARE(moved->background().color(), QColor(kProblemColour));

  const QStringList changed = harness.page().figures().changed();
  QVERIFY(changed.contains("Requests met in taught seats"));
  QVERIFY(changed.contains("Students with every request met in a taught seat"));
  // A move changes no section count, so Sections stays unchanged in the figures bar.
  QVERIFY(!changed.contains("Sections"));
  QVERIFY(harness.page().figures().lines() != before);
  QVERIFY(!harness.problems().isEmpty());
  QVERIFY(harness.problems().join('\n').contains("60221"));
  // The first problem is shown bold now that the schedule has been edited.
  QVERIFY(harness.page().problems().item(0)->font().bold());
  // Picking a problem selects its section on the board.
  harness.page().problems().setCurrentRow(0);
  QCOMPARE(harness.board().currentRow(), harness.row("Math"));
  QCOMPARE(harness.board().currentColumn(), kT1P1);
  QVERIFY(harness.viewer.has_unwritten_edits());
  QVERIFY(harness.page().write_button().isEnabled());
  // An export from the board writes the edited schedule: only Cy keeps Algebra.
  harness.dialogs.export_folder = harness.folder / "export";
  QTest::mouseClick(&harness.viewer.export_all_button(), Qt::LeftButton);
  QVERIFY2(harness.alerts.messages.empty(), harness.alert());
  const std::string enrollments = harness.read("export/Enrollments.csv");
  QVERIFY2(enrollments.find("Cy Diaz,1,1,60221,") != std::string::npos, enrollments.c_str());
  QVERIFY2(enrollments.find("Ann Lee,1,1,60221,") == std::string::npos, enrollments.c_str());
  // The other tabs follow once shown: Ann and Bo lost Algebra.
  harness.viewer.tabs().setCurrentIndex(2);
  QCOMPARE(harness.viewer.unmet().rowCount(), 2);
}

void BoardEditingTest::refusedDropsSayWhy() {
  EditHarness harness;
  const QString board_before = harness.cell("Eng", kT1P1);
  // English 9 does not run in trimester 3.
  harness.drop("Eng", kT1P1, "Eng", kT3P1);
  QCOMPARE(harness.alerts.messages.size(), std::size_t{1});
  // Another teacher's row in another column is neither a move nor a new teacher.
  harness.drop("Eng", kT1P1, "Art", kT2P1);
  QCOMPARE(harness.alerts.messages.size(), std::size_t{2});
  QVERIFY(harness.alerts.messages[1].find("in its own row") != std::string::npos);
  // Neither refused drop changed the board or counts as an edit.
  QCOMPARE(harness.cell("Eng", kT1P1), board_before);
  QVERIFY(!harness.viewer.has_unwritten_edits());
}

void BoardEditingTest::undoAndRedoFollowButtonsAndKeys() {
  EditHarness harness;
  const QStringList figures = harness.page().figures().lines();
  harness.drop("Math", kT1P2, "Math", kT2P1);
  // The undo tooltip names the pending edit, including the section's code.
  QVERIFY(harness.page().undo_button().toolTip().startsWith("Undo "));
  QVERIFY(harness.page().undo_button().toolTip().contains("60221"));
  // After one undo the only edit is gone, so undo is disabled, redo is enabled and the figures
  // match their starting lines.
  QTest::mouseClick(&harness.page().undo_button(), Qt::LeftButton);
  QVERIFY(harness.cell("Math", kT1P2).startsWith("60221 Algebra"));
  QVERIFY(harness.cell("Math", kT2P1).isEmpty());
  QCOMPARE(harness.page().figures().lines(), figures);
  QVERIFY(harness.page().redo_button().isEnabled());
  QVERIFY(!harness.page().undo_button().isEnabled());

  // Ctrl+Y and Ctrl+Shift+Z both redo, while Ctrl+Z undoes.
  harness.key(Qt::Key_Y, Qt::ControlModifier);
  QVERIFY(harness.cell("Math", kT2P1).startsWith("60221 Algebra"));
  harness.key(Qt::Key_Z, Qt::ControlModifier);
  QVERIFY(harness.cell("Math", kT2P1).isEmpty());
  harness.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QVERIFY(harness.cell("Math", kT2P1).startsWith("60221 Algebra"));
  QVERIFY2(harness.alerts.messages.empty(), harness.alert());
}

void BoardEditingTest::theMenuGivesASectionToListersFirstAndOthersAfterAsking() {
  EditHarness harness;
  // Spare listed Art, so is offered at once; the others only by name.
  QCOMPARE(harness.menu_texts("Art", 2, "Give to teacher"),
           (QStringList{"Spare", "Other teacher…"}));
  QVERIFY(harness.choose("Art", 2, {"Give to teacher", "Spare"}));
  // Giving a section to a teacher who listed it asks no question.
  QVERIFY(harness.dialogs.edit_questions.empty());
  QVERIFY(harness.cell("Spare", 2).startsWith("60300 Art"));

  // Eng's English 9 to Math, who did not list it: asked first; declined.
  harness.dialogs.picks = {0, 0};
  const auto others = [&] {
    harness.dialogs.offered.clear();
    return harness.choose("Eng", kT1P1, {"Give to teacher", "Other teacher…"});
  };
  QVERIFY(others());
  // The test does not fix the order of the list, so Math's index is looked up, and Math must be
  // one of the first two.
  QVERIFY(harness.dialogs.offered.at(0) == "Math" || harness.dialogs.offered.at(1) == "Math");
  const std::size_t math = harness.dialogs.offered.at(0) == "Math" ? 0 : 1;
  // One question was asked and declined, because agree is false, so English 9 stays with Eng.
  QCOMPARE(harness.dialogs.edit_questions.size(), std::size_t{1});
  QVERIFY(harness.cell("Eng", kT1P1).startsWith("60144"));
  harness.dialogs.agree = true;
  // With agreement given and Math picked, English 9 moves to Math's row in the same column.
  harness.dialogs.picks = {math};
  QVERIFY(others());
  QVERIFY(harness.cell("Math", kT1P1).startsWith("60144 English 9"));
  QVERIFY(harness.cell("Eng", kT1P1).isEmpty());
  QVERIFY2(harness.alerts.messages.empty(), harness.alert());
}

void BoardEditingTest::closingAndLockingFromTheMenuAndKeys() {
  EditHarness harness;
  // Locked from the menu: marked, and no move, new teacher or close offered.
  QVERIFY(harness.choose("Art", 2, {"Lock"}));
  // A locked cell's text ends with a space and then the lock mark.
  QVERIFY(harness.cell("Art", 2).endsWith(QString(" ") + kLockedMark));
  // choose() returns false here because, for a locked section, the entry is missing or disabled.
  QVERIFY(!harness.choose("Art", 2, {"Close section…"}));
  QVERIFY(!harness.choose("Art", 2, {"Give to teacher", "Spare"}));
  QVERIFY(harness.menu_texts("Art", 2).contains("Unlock"));
  // Delete on a locked section is refused; Ctrl+L unlocks.
  harness.select("Art", 2);
  // Delete on the locked section raises one alert and leaves the section in place.
  harness.key(Qt::Key_Delete);
  QCOMPARE(harness.alerts.messages.size(), std::size_t{1});
  QVERIFY(harness.cell("Art", 2).startsWith("60300 Art"));
  harness.select("Art", 2);
  // Ctrl+L on the locked section removes the lock mark.
  harness.key(Qt::Key_L, Qt::ControlModifier);
  QVERIFY(!harness.cell("Art", 2).contains(kLockedMark));

  // Delete asks; declined, then agreed.
  harness.select("Art", 2);
  // Now that the section is unlocked, Delete asks first; agree is still false, so the section
  // stays.
  harness.key(Qt::Key_Delete);
  QCOMPARE(harness.dialogs.edit_questions.size(), std::size_t{1});
  QVERIFY(harness.cell("Art", 2).startsWith("60300 Art"));
  harness.dialogs.agree = true;
  QVERIFY(harness.choose("Art", 2, {"Close section…"}));
  QVERIFY(harness.cell("Art", 2).isEmpty());
  // Closing removes a section, so unlike a move it changes Sections, and Cy losing Art adds a
  // problem naming 60300.
  QVERIFY(harness.page().figures().changed().contains("Sections"));
  QVERIFY(harness.problems().join('\n').contains("60300"));
}

void BoardEditingTest::anEmptyTeacherCellOpensASection() {
  EditHarness harness;
  // An empty cell's menu holds only the entry that opens a section.
  QCOMPARE(harness.menu_texts("Spare", kT2P1), QStringList{"Open a section here…"});
  // Art first: Spare listed it. English 9 runs in trimester 2 too.
  harness.dialogs.picks = {0};
  QVERIFY(harness.choose("Spare", kT2P1, {"Open a section here…"}));
  // Listed courses come first, so pick 0 is Art, and an unlisted course is offered with a note
  // naming the teacher's list.
  QCOMPARE(harness.dialogs.offered.at(0), std::string("60300 Art"));
  QVERIFY(std::find(harness.dialogs.offered.begin(), harness.dialogs.offered.end(),
                    "60144 English 9 (not on Spare's list)") != harness.dialogs.offered.end());
  // This makes a second Art section, so Sections changes in the figures bar.
  QVERIFY(harness.cell("Spare", kT2P1).startsWith("60300 Art"));
  QVERIFY(harness.page().figures().changed().contains("Sections"));
  // English 9 does not run in trimester 3, so it is not offered there.
  harness.dialogs.picks.clear();
  QVERIFY(harness.choose("Spare", kT3P1, {"Open a section here…"}));
  QVERIFY(std::none_of(harness.dialogs.offered.begin(), harness.dialogs.offered.end(),
                       [](const std::string& item) { return item.find("60144") == 0; }));
}

// English 9 runs in trimesters 1 and 2: from T2 P1 leftwards the nearest
// cell it may take is T1 P5; from T1 P1 there is none.
void BoardEditingTest::altArrowsMoveToTheNearestCellTheClassRunsIn() {
  EditHarness harness;
  harness.select("Eng", kT1P1);
  // Alt+Right moves the section one column, and the selection follows it.
  harness.key(Qt::Key_Right, Qt::AltModifier);
  QVERIFY(harness.cell("Eng", kT1P2).startsWith("60144"));
  QCOMPARE(harness.board().currentColumn(), kT1P2);
  harness.key(Qt::Key_Left, Qt::AltModifier);
  QVERIFY(harness.cell("Eng", kT1P1).startsWith("60144"));
  // From column 0 there is no earlier cell in a trimester English 9 runs in, so one alert is
  // raised and the section does not move.
  harness.key(Qt::Key_Left, Qt::AltModifier);
  QCOMPARE(harness.alerts.messages.size(), std::size_t{1});
  QVERIFY(harness.cell("Eng", kT1P1).startsWith("60144"));
  // Algebra over Math's prep: a clash, in the clash colour.
  harness.select("Math", kT1P2);
  harness.key(Qt::Key_Right, Qt::AltModifier);
  harness.key(Qt::Key_Right, Qt::AltModifier);
  // The prep is still in the edited grid, so the cell takes the clash colour and the teacher clash
  // figure changes.
  QCOMPARE(harness.board().item(harness.row("Math"), kT1P4)->background().color(),
           QColor(kClashColour));
  QVERIFY(harness.page().figures().changed().contains("Teacher clashes"));
}

// Cy loses Art when it closes; a new Art section for Spare seats Cy again
// only when the students are re-seated.
void BoardEditingTest::reseatingSeatsAStudentInAReopenedCourse() {
  EditHarness harness;
  // agree answers the close question; pick 0 then opens Art, which Spare listed, at T2 P1 with no
  // students seated.
  harness.dialogs.agree = true;
  QVERIFY(harness.choose("Art", 2, {"Close section…"}));
  harness.dialogs.picks = {0};
  QVERIFY(harness.choose("Spare", kT2P1, {"Open a section here…"}));
  QVERIFY(harness.cell("Spare", kT2P1).startsWith("60300 Art (0/10 seats)"));
  const QStringList before = harness.page().figures().lines();
  // Re-seating places Cy in the new Art section, making 1 of 10 seats, and the edit note counts
  // one student.
  QTest::mouseClick(&harness.page().reseat_button(), Qt::LeftButton);
  QVERIFY2(harness.alerts.messages.empty(), harness.alert());
  QVERIFY(harness.cell("Spare", kT2P1).startsWith("60300 Art (1/10 seats)"));
  QVERIFY(harness.page().edit_note().text().startsWith("Re-seat 1 student"));
  QVERIFY(harness.page().figures().changed().contains("Requests met in taught seats"));
  // No problem about a student losing a course remains after re-seating.
  QVERIFY(!harness.problems().join('\n').contains("lose"));
  // The re-seat is a single undo step: one undo brings back the figures from before it.
  QTest::mouseClick(&harness.page().undo_button(), Qt::LeftButton);
  QCOMPARE(harness.page().figures().lines(), before);
}

void BoardEditingTest::theMenuKeyOpensTheMenuOfTheSelectedCell() {
  EditHarness harness;
  QStringList shown;
  // The timer is queued before the key press and fires while the menu is open; it records the
  // popup's entries and closes the menu so that the key press can return.
  const auto read_and_close = [&] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      for (QAction* action : popup->actions()) shown << action->text();
      popup->close();
    }
  };
  harness.select("Art", 2);
  QTimer::singleShot(0, read_and_close);
  // The Menu key and Shift+F10 both open the selected cell's menu: Art's menu has Lock, and the
  // empty Spare cell's menu has only the open entry.
  harness.key(Qt::Key_Menu);
  QVERIFY(shown.contains("Lock"));
  shown.clear();
  harness.select("Spare", kT2P1);
  QTimer::singleShot(0, read_and_close);
  harness.key(Qt::Key_F10, Qt::ShiftModifier);
  QCOMPARE(shown, QStringList{"Open a section here…"});
}

void BoardEditingTest::writeScheduleWritesBothFilesBesideThePlainPair() {
  EditHarness harness;
  // One move is enough to make the written master schedule differ from the run's.
  harness.drop("Math", kT1P2, "Math", kT2P1);
  QTest::mouseClick(&harness.page().write_button(), Qt::LeftButton);
  QVERIFY2(harness.alerts.messages.empty(), harness.alert());
  RunState edited = harness.viewer.workbench()->state();
  const auto edited_files = schedule_file_texts(edited, edited.chosen_grid_with_preps);
  const auto run_files = schedule_file_texts(harness.run, harness.run.chosen_grid_with_preps);
  // The edited schedule goes to the standard file names, and the run's own schedule goes to the
  // plain pair beside them.
  QCOMPARE(harness.read(kStudentScheduleFile), edited_files.students);
  QCOMPARE(harness.read(kMasterScheduleFile), edited_files.masters);
  QCOMPARE(harness.read(kPlainStudentScheduleFile), run_files.students);
  QCOMPARE(harness.read(kPlainMasterScheduleFile), run_files.masters);
  QVERIFY(harness.read(kMasterScheduleFile) != run_files.masters);
  // Writing clears the unwritten edits, which disables the write button.
  QVERIFY(!harness.viewer.has_unwritten_edits());
  QVERIFY(!harness.page().write_button().isEnabled());
  // Save version keeps the edited schedule.
  harness.dialogs.version = "Edited";
  QTest::mouseClick(&harness.viewer.save_version_button(), Qt::LeftButton);
  QCOMPARE(harness.keeper.names(), std::vector<std::string>{"Edited"});
}

void BoardEditingTest::anOpenedVersionIsEditedWithItsLocks() {
  EditHarness harness;
  // The lock is made before the version is saved, so the version carries it.
  QVERIFY(harness.choose("Math", kT1P2, {"Lock"}));
  harness.dialogs.version = "Locked";
  QTest::mouseClick(&harness.viewer.save_version_button(), Qt::LeftButton);
  // Unlocking afterwards is an unwritten edit, so opening the version asks once about discarding
  // it.
  QVERIFY(harness.choose("Math", kT1P2, {"Unlock"}));
  harness.dialogs.discard = true;
  QTest::mouseClick(&harness.viewer.open_version_button(), Qt::LeftButton);
  QVERIFY2(harness.alerts.messages.empty(), harness.alert());
  QCOMPARE(harness.dialogs.discard_questions.size(), std::size_t{1});
  // The opened version brings back the lock, both as the mark in the cell and in the workbench.
  QVERIFY(harness.cell("Math", kT1P2).endsWith(kLockedMark));
  QVERIFY(harness.viewer.workbench()->is_locked(harness.section_at("Math", kT1P2)));
  QVERIFY(!harness.viewer.has_unwritten_edits());
  // Opening a version writes the master schedule file and leaves no unwritten edits.
  QVERIFY(std::filesystem::exists(harness.folder / kMasterScheduleFile));
}

void BoardEditingTest::unwrittenEditsAreAskedAboutBeforeTheyAreLost() {
  EditHarness harness;
  QVERIFY(harness.viewer.close());  // nothing to lose: no question
  QVERIFY(harness.dialogs.discard_questions.empty());

  harness.viewer.show();
  harness.drop("Math", kT1P2, "Math", kT2P1);
  // With discard false, the close is refused after one question and the edit survives.
  QVERIFY(!harness.viewer.close());
  QCOMPARE(harness.dialogs.discard_questions.size(), std::size_t{1});
  QVERIFY(harness.viewer.has_unwritten_edits());
  QVERIFY(!harness.viewer.confirm_discarding_edits());

  // Opening a version asks too; declined, nothing is written.
  harness.dialogs.version = "Saved";
  // A version is saved first so that there is one to open; discard is still false, so opening it
  // is declined.
  QTest::mouseClick(&harness.viewer.save_version_button(), Qt::LeftButton);
  QTest::mouseClick(&harness.viewer.open_version_button(), Qt::LeftButton);
  QVERIFY(!std::filesystem::exists(harness.folder / kMasterScheduleFile));
  QVERIFY(harness.viewer.has_unwritten_edits());

  // Agreeing to discard lets the close succeed and drops the edit, which puts Algebra back in T1
  // P2.
  harness.dialogs.discard = true;
  QVERIFY(harness.viewer.close());
  QVERIFY(!harness.viewer.has_unwritten_edits());
  QVERIFY(harness.cell("Math", kT1P2).startsWith("60221 Algebra"));
}

void BoardEditingTest::locksGoOutAndComeBackThroughTheLocksFile() {
  EditHarness harness;
  QVERIFY(harness.choose("Math", kT1P2, {"Lock"}));
  // The export writes CRLF line ends and counts trimester and period from 1, so T1 P2 becomes 1,2.
  harness.dialogs.locks_file = harness.folder / "locks.csv";
  QTest::mouseClick(&harness.page().export_locks_button(), Qt::LeftButton);
  QCOMPARE(QString::fromStdString(harness.read("locks.csv")),
           QString("Code,Teacher,Trimester,Period\r\n60221,Math,1,2\r\n"));

  // Imported into a fresh viewer where Algebra stands elsewhere: moved back and locked.
  EditHarness other;
  other.drop("Math", kT1P2, "Math", kT2P1);
  other.dialogs.locks_file = harness.folder / "locks.csv";
  QTest::mouseClick(&other.page().import_locks_button(), Qt::LeftButton);
  QVERIFY2(other.alerts.messages.empty(), other.alert());
  QVERIFY(other.cell("Math", kT1P2).startsWith("60221 Algebra"));
  QVERIFY(other.cell("Math", kT1P2).endsWith(kLockedMark));
  QVERIFY(other.viewer.workbench()->is_locked(other.section_at("Math", kT1P2)));

  // A lock naming no section is refused with its line; nothing changes.
  std::ofstream(harness.folder / "bad.csv") << "Code,Teacher,Trimester,Period\n60221,Math,1,2\n"
                                               "60144,Math,1,1\n";
  harness.dialogs.locks_file = harness.folder / "bad.csv";
  QTest::mouseClick(&harness.page().undo_button(), Qt::LeftButton);
  QTest::mouseClick(&harness.page().import_locks_button(), Qt::LeftButton);
  QCOMPARE(harness.alerts.messages.size(), std::size_t{1});
  QVERIFY(harness.alerts.messages[0].find("line 3") != std::string::npos);
  QVERIFY(!harness.cell("Math", kT1P2).contains(kLockedMark));
}

}  // namespace tessivane::testing

// QTEST_MAIN builds the application object the widgets need and runs each slot of
// BoardEditingTest.
QTEST_MAIN(tessivane::testing::BoardEditingTest)
#include "board_editing_test.moc"
