// The schedule viewer, offscreen: the board with its clash colour, the
// searchable timetables, the unmet requests with their reasons and filters,
// Export all with its replace prompt, and the button that opens the viewer
// from the results screen after a run.
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "model/input_error.h"
#include "printing/drawable_names.h"
#include "printing/export_all.h"
#include "printing/page_size.h"
#include "printing/timetable_pdf.h"
#include "reports/unmet_requests.h"
#include "tests/support/report_schools.h"
#include "tests/ui/window_harness.h"
#include "ui/results_screen.h"
#include "ui/schedule_viewer.h"

namespace tessivane::testing {

namespace {

class ScriptedViewerDialogs : public ViewerDialogs {
 public:
  std::optional<std::filesystem::path> choose_export_folder(QWidget&) override { return folder; }
  bool confirm_replace(QWidget&, const std::vector<std::filesystem::path>& earlier) override {
    replace_prompts.push_back(earlier.size());
    return replace;
  }
  std::optional<std::filesystem::path> choose_pdf_file(QWidget&, const std::string&) override {
    return pdf;
  }
  bool print(QWidget&, const Timetable& timetable, const std::string&) override {
    printed.push_back(timetable.owner);
    return true;
  }

  std::optional<std::filesystem::path> folder;
  std::optional<std::filesystem::path> pdf;
  bool replace = false;
  std::vector<std::size_t> replace_prompts;
  std::vector<std::string> printed;
};

QString text_at(QTableWidget& table, int row, int column) {
  const QTableWidgetItem* item = table.item(row, column);
  return item ? item->text() : QString();
}

QStringList visible_names(QListWidget& list) {
  QStringList names;
  for (int row = 0; row < list.count(); ++row) {
    if (!list.item(row)->isHidden()) names << list.item(row)->text();
  }
  return names;
}

int visible_rows(QTableWidget& table) {
  int count = 0;
  for (int row = 0; row < table.rowCount(); ++row) count += table.isRowHidden(row) ? 0 : 1;
  return count;
}

std::string read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A viewer on its own, with scripted dialogs and a guard that records.
struct ViewerHarness {
  std::ostringstream console;
  RecordingAlerts alerts;
  QWidget window;
  HandlerGuard guard{window, console, alerts};
  ScriptedViewerDialogs dialogs;
  ScheduleViewer viewer{dialogs, guard};
};

}  // namespace

class ScheduleViewerTest : public QObject {
  Q_OBJECT

 private slots:
  void theBoardShowsDepartmentsSectionsAndClashesInRed();
  void theSearchNarrowsThePeopleAndAPickShowsTheTimetable();
  void unmetRequestsGiveReasonsAndFilterByCourseAndStudent();
  void exportAllAsksBeforeReplacingAnEarlierSet();
  void aTimetableFileOnAFullDiskIsReported();
  void namesNoFontCanDrawAreListed();
  void paperFollowsTheLocaleTerritory_data();
  void paperFollowsTheLocaleTerritory();
  void viewScheduleBesideBackOpensTheLatestRun();
};

void ScheduleViewerTest::theBoardShowsDepartmentsSectionsAndClashesInRed() {
  ViewerHarness harness;
  harness.viewer.show_report(make_schedule_report(board_school()));
  QTableWidget& board = harness.viewer.board();
  QCOMPARE(board.columnCount(), 16);
  QCOMPARE(board.horizontalHeaderItem(1)->text(), QString("T1 P1"));
  QCOMPARE(board.horizontalHeaderItem(15)->text(), QString("T3 P5"));
  QStringList rows;
  for (int row = 0; row < board.rowCount(); ++row) rows << text_at(board, row, 0);
  QCOMPARE(rows, (QStringList{"601 English", "Eng", "602 Mathematics", "Math", "Other teachers",
                              "Preps Only", "No Teacher", "Academic Tutor"}));
  QCOMPARE(board.columnSpan(0, 0), 16);
  QCOMPARE(text_at(board, 3, 1), QString("50001 Prep (prep)"));
  QCOMPARE(text_at(board, 3, 2), QString("60221 Algebra (2/20 seats)\n60221 Algebra (0/20 seats)"));
  QCOMPARE(board.item(3, 2)->background().color(), QColor(kClashColour));
  QVERIFY(board.item(3, 1)->background().color() != QColor(kClashColour));
  QCOMPARE(text_at(board, 6, 6), QString("60144 English 9 (0/30 seats)"));
  QCOMPARE(text_at(board, 7, 15), QString("61023 Academic Tutor (0/0 seats)"));
}

void ScheduleViewerTest::theSearchNarrowsThePeopleAndAPickShowsTheTimetable() {
  ViewerHarness harness;
  harness.viewer.show_report(make_schedule_report(board_school()));
  ScheduleViewer& viewer = harness.viewer;
  QCOMPARE(visible_names(viewer.people()), (QStringList{"Ann Lee", "Bo Kim"}));
  QTest::keyClicks(&viewer.people_search(), "kim");
  QCOMPARE(visible_names(viewer.people()), (QStringList{"Bo Kim"}));

  viewer.people().setCurrentRow(1);
  QCOMPARE(viewer.timetable().rowCount(), 5);
  QCOMPARE(viewer.timetable().columnCount(), 3);
  QCOMPARE(text_at(viewer.timetable(), 1, 0), QString("60221 Algebra\nMath"));
  QCOMPARE(text_at(viewer.timetable(), 0, 1), QString("60144 English 9\nEng"));
  QCOMPARE(text_at(viewer.timetable(), 0, 0), QString());

  viewer.show_teachers().setChecked(true);
  viewer.people_search().clear();
  QCOMPARE(visible_names(viewer.people()), (QStringList{"Math", "Eng", "Preps Only"}));
  viewer.people().setCurrentRow(0);
  QCOMPARE(text_at(viewer.timetable(), 0, 0), QString("50001 Prep\nprep"));
  viewer.print_timetable();
  QCOMPARE(harness.dialogs.printed, (std::vector<std::string>{"Math"}));

  QTemporaryDir scratch;
  harness.dialogs.pdf = std::filesystem::path(scratch.path().toStdString()) / "Math.pdf";
  viewer.save_timetable();
  QCOMPARE(read_file(*harness.dialogs.pdf).substr(0, 5), std::string("%PDF-"));
}

void ScheduleViewerTest::unmetRequestsGiveReasonsAndFilterByCourseAndStudent() {
  ViewerHarness harness;
  harness.viewer.show_report(make_schedule_report(every_reason_school()));
  QTableWidget& unmet = harness.viewer.unmet();
  QCOMPARE(unmet.rowCount(), 9);
  QCOMPARE(text_at(unmet, 0, 0), QString("Student 0"));
  QStringList reasons;
  for (int row = 0; row < unmet.rowCount(); ++row) reasons << text_at(unmet, row, 3);
  QCOMPARE(reasons[1], QString::fromStdString(std::string(kAllSectionsFull)));
  QCOMPARE(reasons[2], QString::fromStdString(std::string(kBusyPrefix) + "60008 Blocker (T1 P3)"));
  QCOMPARE(reasons[6], QString::fromStdString(std::string(kNotPlacedByEnrollment)));

  QTest::keyClicks(&harness.viewer.course_filter(), "full");
  QCOMPARE(visible_rows(unmet), 1);
  harness.viewer.course_filter().setText("60001");
  QCOMPARE(visible_rows(unmet), 2);
  QTest::keyClicks(&harness.viewer.student_filter(), "student 7");
  QCOMPARE(visible_rows(unmet), 1);
  QVERIFY(!unmet.isRowHidden(7));
}

void ScheduleViewerTest::exportAllAsksBeforeReplacingAnEarlierSet() {
  QTemporaryDir scratch;
  const std::filesystem::path folder = scratch.path().toStdString();
  ViewerHarness harness;
  harness.viewer.show_report(make_schedule_report(board_school()));
  harness.dialogs.folder = folder;
  QTest::mouseClick(&harness.viewer.export_all_button(), Qt::LeftButton);
  QVERIFY(harness.alerts.messages.empty());
  QVERIFY(harness.dialogs.replace_prompts.empty());
  for (const auto& name : export_file_names()) QVERIFY(std::filesystem::exists(folder / name));
  const std::string enrollments = read_file(folder / "Enrollments.csv");
  QCOMPARE(enrollments.substr(0, 46),
           std::string("Student,Trimester,Period,Code,Course,Teacher\r\n"));

  std::ofstream(folder / "Enrollments.csv") << "kept";
  QTest::mouseClick(&harness.viewer.export_all_button(), Qt::LeftButton);
  QCOMPARE(harness.dialogs.replace_prompts, (std::vector<std::size_t>{6}));
  QCOMPARE(read_file(folder / "Enrollments.csv"), std::string("kept"));

  harness.dialogs.replace = true;
  QTest::mouseClick(&harness.viewer.export_all_button(), Qt::LeftButton);
  QCOMPARE(read_file(folder / "Enrollments.csv"), enrollments);
  QVERIFY(harness.viewer.export_all_button().isEnabled());
  QVERIFY(!harness.viewer.progress().isVisible());
}

// /dev/full takes the file but refuses every byte, as a full disk does.
void ScheduleViewerTest::aTimetableFileOnAFullDiskIsReported() {
  const ScheduleReport report = make_schedule_report(board_school());
  QVERIFY_THROWS_EXCEPTION(InputError, write_timetables_pdf("/dev/full", report.student_timetables,
                                                            "Student timetable", QPageSize::A4));
}

// Cuneiform, for which hardly any computer has a font.
void ScheduleViewerTest::namesNoFontCanDrawAreListed() {
  const std::string cuneiform = "\xF0\x92\x80\x80\xF0\x92\x80\x81";
  if (can_draw(cuneiform)) QSKIP("this computer has a font for cuneiform");
  std::vector<Timetable> timetables(3);
  timetables[0].owner = "Ann Lee";
  timetables[1].owner = "Zo\xC3\xAB " + cuneiform;
  timetables[2].owner = timetables[1].owner;
  QCOMPARE(names_without_font(timetables), std::vector<std::string>{timetables[1].owner});
}

void ScheduleViewerTest::paperFollowsTheLocaleTerritory_data() {
  QTest::addColumn<QLocale::Territory>("territory");
  QTest::addColumn<QPageSize::PageSizeId>("paper");
  QTest::newRow("United States") << QLocale::UnitedStates << QPageSize::Letter;
  QTest::newRow("Canada") << QLocale::Canada << QPageSize::Letter;
  QTest::newRow("Mexico") << QLocale::Mexico << QPageSize::A4;
  QTest::newRow("United Kingdom") << QLocale::UnitedKingdom << QPageSize::A4;
}

void ScheduleViewerTest::paperFollowsTheLocaleTerritory() {
  QFETCH(QLocale::Territory, territory);
  QFETCH(QPageSize::PageSizeId, paper);
  QCOMPARE(page_size_for(territory), paper);
}

void ScheduleViewerTest::viewScheduleBesideBackOpensTheLatestRun() {
  WindowHarness harness;
  QVERIFY(harness.reach_student_check() && harness.press("finish3"));
  QVERIFY(harness.press("run_code"));
  QVERIFY(harness.press("finish4"));
  QPushButton* back = harness.button("back4");
  QPushButton* view = harness.button("view_schedule");
  QVERIFY(view->isVisible());
  QCOMPARE(view->y(), back->y());
  QVERIFY(view->x() > back->x() + back->width());

  ResultsScreen& results = harness.window().results_screen();
  QVERIFY(results.viewer() == nullptr);
  QVERIFY(harness.press("view_schedule"));
  QVERIFY(results.viewer() != nullptr);
  QVERIFY(results.viewer()->isVisible());
  QVERIFY(results.viewer()->isWindow());
  QVERIFY(results.viewer()->board().rowCount() > 25);
  QCOMPARE(results.viewer()->people().count(), 300);
}

}  // namespace tessivane::testing

QTEST_MAIN(tessivane::testing::ScheduleViewerTest)
#include "schedule_viewer_test.moc"
