// The schedule viewer, offscreen: the board with its clash colour, the
// searchable timetables, the unmet requests with their reasons and filters,
// Export all with its replace prompt, and the button that opens the viewer
// from the results screen after a run.
#include <QDateEdit>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "model/input_error.h"
#include "printing/drawable_names.h"
#include "printing/export_all.h"
#include "printing/page_size.h"
#include "printing/timetable_pdf.h"
#include "reports/unmet_requests.h"
#include "tests/support/report_schools.h"
#include "tests/support/unnamed_school.h"
#include "tests/ui/window_harness.h"
#include "ui/viewer/export_settings_dialog.h"
#include "ui/viewer/schedule_viewer.h"
#include "ui/viewer/search_text.h"
#include "ui/wizard/results_screen.h"

namespace tessivane::testing {

namespace {

// Answers each dialog call of the viewer from the public fields below and records every call, so a
// test can script the user's choices beforehand and check afterwards what the viewer asked.
class ScriptedViewerDialogs : public ViewerDialogs {
 public:
  // Hands back whatever folder the test set; left empty, the viewer receives no folder.
  std::optional<std::filesystem::path> choose_export_folder(QWidget&) override { return folder; }
  // Records how many earlier files the viewer reported, then answers with the scripted choice.
  bool confirm_replace(QWidget&, const std::vector<std::filesystem::path>& earlier) override {
    replace_prompts.push_back(earlier.size());
    return replace;
  }
  // Returns the scripted PDF path, ignoring the suggested name passed in.
  std::optional<std::filesystem::path> choose_pdf_file(QWidget&, const std::string&) override {
    return pdf;
  }
  // Records only whose timetable was sent and reports success; nothing reaches a printer.
  bool print(QWidget&, const Timetable& timetable, const std::string&) override {
    printed.push_back(timetable.owner);
    return true;
  }
  // Keeps a copy of the settings the viewer offered, so a test can see what a second opening
  // starts from.
  std::optional<RosterSettings> edit_export_settings(QWidget&,
                                                     const RosterSettings& current) override {
    shown_settings.push_back(current);
    return chosen_settings;
  }
  // Plain messages land in told; the summary after an export lands in exports instead.
  void tell(QWidget&, const std::string& message) override { told.push_back(message); }
  // Each finished export adds one pair of the folder written and the message shown.
  void exported(QWidget&, const std::filesystem::path& where, const std::string& message) override {
    exports.emplace_back(where, message);
  }

  std::optional<std::filesystem::path> folder;
  std::optional<std::filesystem::path> pdf;
  // False by default, so an unscripted replace prompt leaves earlier files in place.
  bool replace = false;
  // One entry per replace prompt, holding the count of earlier files named in it.
  std::vector<std::size_t> replace_prompts;
  std::vector<std::string> printed;
  std::vector<RosterSettings> shown_settings;
  std::optional<RosterSettings> chosen_settings;
  std::vector<std::string> told;
  std::vector<std::pair<std::filesystem::path, std::string>> exports;
};

// A cell with no item reads as an empty string, so comparing with QString() covers both empty and
// absent cells.
QString text_at(QTableWidget& table, int row, int column) {
  const QTableWidgetItem* item = table.item(row, column);
  return item ? item->text() : QString();
}

// Keeps list order and skips hidden rows, which is how the search shows its narrowing.
QStringList visible_names(QListWidget& list) {
  QStringList names;
  for (int row = 0; row < list.count(); ++row) {
    if (!list.item(row)->isHidden()) names << list.item(row)->text();
  }
  return names;
}

// Counts the rows the filters left showing.
int visible_rows(QTableWidget& table) {
  int count = 0;
  for (int row = 0; row < table.rowCount(); ++row) count += table.isRowHidden(row) ? 0 : 1;
  return count;
}

// Binary mode returns CRLF line ends and leading bytes unchanged, which the export checks compare
// exactly.
std::string read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A viewer on its own, with scripted dialogs and a guard that records.
struct ViewerHarness {
  std::ostringstream console;
  RecordingAlerts alerts;
  QWidget window;
  // Members are built in declaration order, so the guard comes after the window, console and
  // alerts it takes, and the viewer after the dialogs and guard; reordering would hand the viewer
  // references to unbuilt members.
  HandlerGuard guard{window, console, alerts};
  ScriptedViewerDialogs dialogs;
  ScheduleViewer viewer{dialogs, guard};
};

}  // namespace

// QTest runs each private slot as one test case; a slot ending in _data supplies the rows for the
// slot of the same name.
class ScheduleViewerTest : public QObject {
  Q_OBJECT

 private slots:
  void theBoardShowsDepartmentsSectionsAndClashesInRed();
  void theSearchNarrowsThePeopleAndAPickShowsTheTimetable();
  void theUnnamedAreNamedByWhereTheyStand();
  void unmetRequestsGiveReasonsAndFilterByCourseAndStudent();
  void exportAllAsksBeforeReplacingAnEarlierSet();
  void aTimetableFileOnAFullDiskIsReported();
  void exportSettingsAreKeptInTheWorkingFolderForExportAll();
  void theSettingsDialogRefusesDatesOutOfOrder();
  void namesNoFontCanDrawAreListed();
  void namesAreDrawableInTheScriptsTheFontsCover_data();
  void namesAreDrawableInTheScriptsTheFontsCover();
  void aDevanagariNameIsDrawnInTheTimetablePdf();
  void paperFollowsTheLocaleTerritory_data();
  void paperFollowsTheLocaleTerritory();
  void viewScheduleBesideBackOpensTheLatestRun();
  void searchIgnoresAccentsAndCase_data();
  void searchIgnoresAccentsAndCase();
  void printingWithNobodyPickedSaysWhatToPick();
  void theCourseSummarySortsByAHeaderClick();
  void theStaffingTabNamesTheSectionsThatNeedATeacher();
  void unmetReasonsWrapAndTheColumnsSurviveAFilteredRefresh();
};

void ScheduleViewerTest::theBoardShowsDepartmentsSectionsAndClashesInRed() {
  ViewerHarness harness;
  harness.viewer.show_report(make_schedule_report(board_school()));
  QTableWidget& board = harness.viewer.board();
  // The teachers stand in the row header, which stays in view when the
  // board scrolls right.
  QCOMPARE(board.columnCount(), 15);
  // Fifteen columns are three trimesters of five periods, from T1 P1 at column 0 to T3 P5 at
  // column 14.
  QCOMPARE(board.horizontalHeaderItem(0)->text(), QString("T1 P1"));
  QCOMPARE(board.horizontalHeaderItem(14)->text(), QString("T3 P5"));
  QStringList rows;
  // Department rows come first, each followed by its teachers, then the rows for other teachers,
  // sections needing a teacher and the tutor course.
  for (int row = 0; row < board.rowCount(); ++row) rows << board.verticalHeaderItem(row)->text();
  QCOMPARE(rows, (QStringList{"601 English", "Eng", "602 Mathematics", "Math", "Other teachers",
                              "Preps Only", "Needs a teacher", "Academic Tutor"}));
  // A department row is bold and one cell spans all fifteen columns, as a heading.
  QVERIFY(board.verticalHeaderItem(0)->font().bold());
  QCOMPARE(board.columnSpan(0, 0), 15);
  // Row 3 is the teacher Math; column 0 (T1 P1) holds a prep, with no seat count.
  QCOMPARE(text_at(board, 3, 0), QString("50001 Prep (prep)"));
  // Column 1 (T1 P2) holds two Algebra sections at once, so both go in one cell on separate lines.
  QCOMPARE(text_at(board, 3, 1), QString("60221 Algebra (2/20 seats)\n60221 Algebra (0/20 seats)"));
  // Two sections in one cell is a clash and colours the cell; the single prep beside it keeps its
  // own colour.
  QCOMPARE(board.item(3, 1)->background().color(), QColor(kClashColour));
  QVERIFY(board.item(3, 0)->background().color() != QColor(kClashColour));
  // Column 5 is T2 P1 (five periods of T1 come first), where the English 9 section with no teacher
  // sits.
  QCOMPARE(text_at(board, 6, 5), QString("60144 English 9 (0/30 seats)"));
  // Column 14, the last, is T3 P5; a course with no seats shows 0/0.
  QCOMPARE(text_at(board, 7, 14), QString("61023 Academic Tutor (0/0 seats)"));
}

void ScheduleViewerTest::theStaffingTabNamesTheSectionsThatNeedATeacher() {
  ViewerHarness harness;
  harness.viewer.show_report(make_schedule_report(board_school()));
  ScheduleViewer& viewer = harness.viewer;
  // Staffing is the sixth tab, at index 5.
  QCOMPARE(viewer.tabs().tabText(5), QString("Staffing"));
  QTableWidget& staffing = viewer.staffing();
  QCOMPARE(staffing.horizontalHeaderItem(0)->text(), QString("Department"));
  QCOMPARE(staffing.horizontalHeaderItem(9)->text(), QString("Teachers with a free cell"));
  // One row per section short of a teacher: English 9's and the second Algebra section.
  QCOMPARE(staffing.rowCount(), 2);
  // English 9's "No Teacher" section, and Math's second Algebra section in
  // T1 P2 beside the first.
  QCOMPARE(text_at(staffing, 0, 7), QString("T2 P1"));
  // Column 7 holds the slot; T1 P2 matches the clash on the board.
  QCOMPARE(text_at(staffing, 1, 7), QString("T1 P2"));
  // The note leads with the total shortage before the breakdown by department; the text is passed
  // as the failure message to show what was found.
  QVERIFY2(viewer.staffing_note().text().startsWith("Teacher-periods short: 2, 0.1 full-time "
                                                    "teachers. By department: 601 English 1"),
           qPrintable(viewer.staffing_note().text()));
}

void ScheduleViewerTest::theSearchNarrowsThePeopleAndAPickShowsTheTimetable() {
  ViewerHarness harness;
  harness.viewer.show_report(make_schedule_report(board_school()));
  ScheduleViewer& viewer = harness.viewer;
  QCOMPARE(visible_names(viewer.people()), (QStringList{"Ann Lee", "Bo Kim"}));
  // Each typed key narrows the list at once, so no further event is needed before checking.
  QTest::keyClicks(&viewer.people_search(), "kim");
  QCOMPARE(visible_names(viewer.people()), (QStringList{"Bo Kim"}));

  // Row numbers count hidden rows too, so row 1 is Bo Kim whether or not Ann Lee is hidden.
  viewer.people().setCurrentRow(1);
  // A student's timetable has five period rows and three trimester columns.
  QCOMPARE(viewer.timetable().rowCount(), 5);
  QCOMPARE(viewer.timetable().columnCount(), 3);
  // Cell (1, 0) is P2 of T1; a student's cell shows the course and, under it, the teacher.
  QCOMPARE(text_at(viewer.timetable(), 1, 0), QString("60221 Algebra\nMath"));
  QCOMPARE(text_at(viewer.timetable(), 0, 1), QString("60144 English 9\nEng"));
  // A free period is an empty cell, not an absent one.
  QCOMPARE(text_at(viewer.timetable(), 0, 0), QString());

  // Switching to teachers replaces the list; clearing the search lets all three teachers show.
  viewer.show_teachers().setChecked(true);
  viewer.people_search().clear();
  QCOMPARE(visible_names(viewer.people()), (QStringList{"Math", "Eng", "Preps Only"}));
  viewer.people().setCurrentRow(0);
  // A teacher's cell shows the course and its kind on the second line.
  QCOMPARE(text_at(viewer.timetable(), 0, 0), QString("50001 Prep\nprep"));
  // Printing goes through the dialogs, which record the owner of the timetable picked.
  viewer.print_timetable();
  QCOMPARE(harness.dialogs.printed, (std::vector<std::string>{"Math"}));

  QTemporaryDir scratch;
  // Setting the path answers the save dialog, so save_timetable writes there.
  harness.dialogs.pdf = std::filesystem::path(scratch.path().toStdString()) / "Math.pdf";
  viewer.save_timetable();
  // The file must start with the PDF header bytes.
  QCOMPARE(read_file(*harness.dialogs.pdf).substr(0, 5), std::string("%PDF-"));
}

// Every text of every table, its headers included.
QStringList table_texts(QTableWidget& table) {
  // Header cells may have no item, so each is checked before reading; cells without an item add an
  // empty string through text_at.
  QStringList texts;
  for (int row = 0; row < table.rowCount(); ++row) {
    if (table.verticalHeaderItem(row)) texts << table.verticalHeaderItem(row)->text();
    for (int column = 0; column < table.columnCount(); ++column)
      texts << text_at(table, row, column);
  }
  return texts;
}

void ScheduleViewerTest::theUnnamedAreNamedByWhereTheyStand() {
  TempFolder school;
  ViewerHarness harness;
  // The school is built inside the temporary folder, which is removed when the test ends.
  harness.viewer.show_report(make_schedule_report(run_unnamed_school(school)));
  ScheduleViewer& viewer = harness.viewer;
  // A repeated name gets its row added, and a missing name becomes the row it stood on.
  QCOMPARE(visible_names(viewer.people()),
           (QStringList{"Ann Lee (row 2)", "Student on row 3", "Ann Lee (row 4)"}));
  viewer.people().setCurrentRow(1);
  // The timetable's cells name an unnamed course by its code and an unnamed teacher by its row.
  QVERIFY2(table_texts(viewer.timetable()).contains("Course 61914\nTeacher on row 3"),
           qPrintable(table_texts(viewer.timetable()).join(" | ")));

  viewer.show_teachers().setChecked(true);
  // Teachers follow the same naming: a named one as is, an unnamed one by row.
  QCOMPARE(visible_names(viewer.people()), (QStringList{"Ms Avery", "Teacher on row 3"}));
  const QStringList board = table_texts(viewer.board());
  QVERIFY(board.contains("Teacher on row 3"));
  QVERIFY2(board.join("\n").contains("Course 61914 ("), qPrintable(board.join("\n")));
  // Row 1 of the dropped table names the unnamed student and course the same way.
  QCOMPARE(text_at(viewer.dropped(), 1, 0), QString("Student on row 3"));
  QCOMPARE(text_at(viewer.dropped(), 1, 2), QString("Course 61915"));
  // No cell or row header of these four tables may contain the text nan.
  for (QTableWidget* table :
       {&viewer.board(), &viewer.dropped(), &viewer.courses(), &viewer.staffing()})
    QVERIFY2(!table_texts(*table).join("\n").contains("nan"),
             qPrintable(table_texts(*table).join("\n")));
}

void ScheduleViewerTest::unmetRequestsGiveReasonsAndFilterByCourseAndStudent() {
  ViewerHarness harness;
  harness.viewer.show_report(make_schedule_report(every_reason_school()));
  QTableWidget& unmet = harness.viewer.unmet();
  // Nine unmet requests, one row each, with the reason in column 3.
  QCOMPARE(unmet.rowCount(), 9);
  QCOMPARE(text_at(unmet, 0, 0), QString("Student 0"));
  QStringList reasons;
  for (int row = 0; row < unmet.rowCount(); ++row) reasons << text_at(unmet, row, 3);
  // Expected reasons are compared with the shared constants, so their wording lives in one place.
  QCOMPARE(reasons[1], QString::fromStdString(std::string(kAllSectionsFull)));
  // A busy reason ends with the section in the way and its slot.
  QCOMPARE(reasons[2], QString::fromStdString(std::string(kBusyPrefix) + "60008 Blocker (T1 P3)"));
  QCOMPARE(reasons[6], QString::fromStdString(std::string(kNotPlacedByEnrollment)));

  // Typing full leaves one of the nine rows.
  QTest::keyClicks(&harness.viewer.course_filter(), "full");
  QCOMPARE(visible_rows(unmet), 1);
  // setText replaces the earlier filter text rather than adding to it; two requests match 60001.
  harness.viewer.course_filter().setText("60001");
  QCOMPARE(visible_rows(unmet), 2);
  // Both filters apply together: of the two 60001 rows only student 7's, row 7, stays.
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
  // The folder starts empty, so the first export asks nothing and raises no alert.
  QTest::mouseClick(&harness.viewer.export_all_button(), Qt::LeftButton);
  QVERIFY(harness.alerts.messages.empty());
  QVERIFY(harness.dialogs.replace_prompts.empty());
  for (const auto& name : export_file_names()) QVERIFY(std::filesystem::exists(folder / name));
  const std::string enrollments = read_file(folder / "Enrollments.csv");
  // The three escaped leading bytes, the 49-character header and CRLF make 54 bytes.
  QCOMPARE(enrollments.substr(0, 54),
           std::string("\xEF\xBB\xBFStudent,Trimester,Period,Code,Course,Teacher,Room\r\n"));
  // The teachers "Math" and "Eng" have one-word names; the viewer says so.
  QVERIFY(!harness.viewer.export_notes().isHidden());
  // One-word teacher names are noted under the buttons, not raised as an alert.
  QVERIFY(harness.viewer.export_notes().text().startsWith(
      "users.csv: teacher row 1 has the one-word name \"Math\""));
  // One box tells what was written and what to note, nothing before it.
  QVERIFY(harness.dialogs.told.empty());
  QCOMPARE(harness.dialogs.exports.size(), std::size_t{1});
  // Eight files written, reported in the single summary that also carries the notes.
  QVERIFY(harness.dialogs.exports[0].second.starts_with("Wrote 8 files into "));
  QVERIFY(harness.dialogs.exports[0].second.find("\n\nPlease note:\nusers.csv: teacher row 1") !=
          std::string::npos);

  // Changing one file is enough for the folder to hold an earlier set.
  std::ofstream(folder / "Enrollments.csv") << "kept";
  QTest::mouseClick(&harness.viewer.export_all_button(), Qt::LeftButton);
  // The prompt counted eight earlier files, the whole set, not just the changed one; declining
  // leaves it untouched.
  QCOMPARE(harness.dialogs.replace_prompts, (std::vector<std::size_t>{8}));
  QCOMPARE(read_file(folder / "Enrollments.csv"), std::string("kept"));

  // Agreeing to replace writes the set again, byte for byte the same as the first time.
  harness.dialogs.replace = true;
  QTest::mouseClick(&harness.viewer.export_all_button(), Qt::LeftButton);
  QCOMPARE(read_file(folder / "Enrollments.csv"), enrollments);
  // Each finished export says what it wrote and where, and offers the folder.
  QCOMPARE(harness.dialogs.exports.size(), std::size_t{2});
  QCOMPARE(harness.dialogs.exports.back().first, folder);
  const std::string written = harness.dialogs.exports.back().second;
  // The summary names the folder, then each file written.
  QVERIFY2(written.starts_with("Wrote 8 files into " + folder.string() + ": "), written.c_str());
  for (const auto& name : export_file_names()) QVERIFY(written.find(name) != std::string::npos);
  // The note under the buttons and the summary start alike; the summary adds the points to note.
  QVERIFY(
      written.starts_with(harness.viewer.export_note().text().toStdString() + "\n\nPlease note:"));
  // After the export the button is usable again and the progress bar hidden.
  QVERIFY(harness.viewer.export_all_button().isEnabled());
  QVERIFY(!harness.viewer.progress().isVisible());
}

// /dev/full takes the file but refuses every byte, as a full disk does; the
// message says so rather than "Unknown error".
void ScheduleViewerTest::aTimetableFileOnAFullDiskIsReported() {
  // Reaching QFAIL means the write returned without throwing.
  const ScheduleReport report = make_schedule_report(board_school());
  try {
    write_timetables_pdf("/dev/full", report.student_timetables, "Student timetable",
                         QPageSize::A4);
    QFAIL("the full disk was not reported");
  } catch (const InputError& error) {
    // The message names the file by its base name and gives the system's reason.
    QCOMPARE(QString(error.what()), QString("Could not write full (No space left on device)"));
  }
}

// Cuneiform, for which hardly any computer has a font.
void ScheduleViewerTest::namesNoFontCanDrawAreListed() {
  const std::string cuneiform = "\xF0\x92\x80\x80\xF0\x92\x80\x81";
  // Skipped where a font can draw it, since the test needs a name no font can show.
  if (can_draw(cuneiform)) QSKIP("this computer has a font for cuneiform");
  // Two timetables share one owner, to see that a name is listed once.
  std::vector<Timetable> timetables(3);
  timetables[0].owner = "Ann Lee";
  timetables[1].owner = "Zo\xC3\xAB " + cuneiform;
  timetables[2].owner = timetables[1].owner;
  // Only the name with undrawable letters is listed, once; the Latin one is not.
  QCOMPARE(names_without_font(timetables), std::vector<std::string>{timetables[1].owner});
}

// The fonts the program depends on cover the first seven scripts. None of
// them has Chinese letters, nor Thaana's, which Qt lays out only in a font
// with Thaana's OpenType rules and otherwise hands to a stand-in that draws
// boxes; a row whose script some font here does have is skipped.
void ScheduleViewerTest::namesAreDrawableInTheScriptsTheFontsCover_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QFontDatabase::WritingSystem>("script");
  QTest::addColumn<bool>("drawable");
  QTest::newRow("Latin with accents") << "Zoë Åberg-Núñez" << QFontDatabase::Latin << true;
  QTest::newRow("Greek") << "Γιώργος Παπαδόπουλος" << QFontDatabase::Greek << true;
  QTest::newRow("Cyrillic") << "Иван Петров" << QFontDatabase::Cyrillic << true;
  QTest::newRow("Arabic") << "محمد علي" << QFontDatabase::Arabic << true;
  QTest::newRow("Hebrew") << "שרה לוי" << QFontDatabase::Hebrew << true;
  QTest::newRow("Devanagari") << "अनिल शर्मा" << QFontDatabase::Devanagari << true;
  QTest::newRow("Thai") << "สมชาย ใจดี" << QFontDatabase::Thai << true;
  QTest::newRow("Chinese") << "王小明" << QFontDatabase::SimplifiedChinese << false;
  QTest::newRow("Thaana") << "އަޙްމަދު" << QFontDatabase::Thaana << false;
}

void ScheduleViewerTest::namesAreDrawableInTheScriptsTheFontsCover() {
  QFETCH(QString, name);
  QFETCH(QFontDatabase::WritingSystem, script);
  QFETCH(bool, drawable);
  // Only rows expected to be undrawable are skipped, and only when a font family exists here for
  // their script.
  if (!drawable && !QFontDatabase::families(script).isEmpty()) {
    QSKIP("this computer has a font for the script");
  }
  QCOMPARE(can_draw(name.toStdString()), drawable);
}

// Each font a PDF uses is embedded under its PostScript name, the family
// without spaces.
void ScheduleViewerTest::aDevanagariNameIsDrawnInTheTimetablePdf() {
  QTemporaryDir scratch;
  const std::filesystem::path pdf = scratch.path().toStdString() + "/timetables.pdf";
  // One page is enough; its owner's name forces a Devanagari font into the file.
  std::vector<Timetable> pages(1);
  pages[0].owner = "अनिल शर्मा";
  write_timetables_pdf(pdf, pages, "Student timetable", QPageSize::A4);
  const std::string bytes = read_file(pdf);
  const QStringList devanagari_families = QFontDatabase::families(QFontDatabase::Devanagari);
  QVERIFY2(std::any_of(devanagari_families.begin(), devanagari_families.end(),
                       [&bytes](QString family) {
                         return bytes.find(family.remove(' ').toStdString()) != std::string::npos;
                       }),
           qPrintable("none of the Devanagari fonts here (" + devanagari_families.join(", ") +
                      ") is in the PDF"));
}

void ScheduleViewerTest::exportSettingsAreKeptInTheWorkingFolderForExportAll() {
  QTemporaryDir scratch;
  const std::filesystem::path work = scratch.path().toStdString();
  ViewerHarness harness;
  harness.viewer.show_report(make_schedule_report(board_school()));
  // The settings file is read from and written to this folder.
  harness.viewer.set_working_folder(work);
  harness.dialogs.chosen_settings = RosterSettings{"Riverbend High", trimesters_of_year(2027)};
  // Both clicks get the same scripted answer; the first offer shows the default name, the second
  // the name saved by the first click.
  QTest::mouseClick(&harness.viewer.export_settings_button(), Qt::LeftButton);
  QTest::mouseClick(&harness.viewer.export_settings_button(), Qt::LeftButton);
  QCOMPARE(harness.dialogs.shown_settings.size(), std::size_t{2});
  QCOMPARE(harness.dialogs.shown_settings[0].school_name, kDefaultSchoolName);
  QCOMPARE(harness.dialogs.shown_settings[1].school_name, std::string("Riverbend High"));
  // A 2027 school year runs from 2026-09-01 to 2027-06-30 in three trimesters.
  QCOMPARE(read_file(work / kExportSettingsFile),
           std::string("school name: Riverbend High\n"
                       "trimester 1: 2026-09-01 to 2026-12-10\n"
                       "trimester 2: 2026-12-11 to 2027-03-21\n"
                       "trimester 3: 2027-03-22 to 2027-06-30\n"));

  // A faulty file stops Export all before anything is written.
  std::ofstream(work / kExportSettingsFile) << "trimester 1: soon\n";
  // Export all is aimed at a subfolder, so nothing written there can be confused with the settings
  // file.
  harness.dialogs.folder = work / "out";
  QTest::mouseClick(&harness.viewer.export_all_button(), Qt::LeftButton);
  // The faulty line raises one alert naming the file, the line and the expected form.
  QCOMPARE(harness.alerts.messages.size(), std::size_t{1});
  QVERIFY2(harness.alerts.messages[0].find("Export_Settings.txt line 1: Trimester 1 should read") !=
               std::string::npos,
           harness.alerts.messages[0].c_str());
  // The archive is missing, so nothing was written.
  QVERIFY(!std::filesystem::exists(work / "out" / "OneRoster.zip"));
}

void ScheduleViewerTest::theSettingsDialogRefusesDatesOutOfOrder() {
  // A parent of nullptr makes the dialog a window of its own; it is never shown.
  ExportSettingsDialog dialog(RosterSettings{"Riverbend High", trimesters_of_year(2026)}, nullptr);
  QCOMPARE(dialog.school_year().value(), 2026);
  // Trimester 2 now starts before trimester 1 ends on 2025-12-10.
  dialog.date(1, false).setDate(QDate(2025, 11, 1));
  // accept refuses out-of-order dates: the result stays Rejected and the problem is shown.
  dialog.accept();
  QCOMPARE(dialog.result(), int(QDialog::Rejected));
  QCOMPARE(dialog.problem().text(),
           QString("Trimester 2 starts on 2025-11-01, before trimester 1 ends on 2025-12-10"));
  // Choosing 2027 and refilling the dates from it puts them back in order and clears the problem.
  dialog.school_year().setValue(2027);
  dialog.use_school_year();
  QVERIFY(dialog.problem().text().isEmpty());
  dialog.accept();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  const RosterSettings chosen = dialog.settings();
  QCOMPARE(chosen.school_name, std::string("Riverbend High"));
  // The refilled year starts on 2026-09-01 and ends on 2027-06-30.
  QCOMPARE(date_text(chosen.trimesters[0].first), std::string("2026-09-01"));
  QCOMPARE(date_text(chosen.trimesters[2].last), std::string("2027-06-30"));
}

void ScheduleViewerTest::paperFollowsTheLocaleTerritory_data() {
  QTest::addColumn<QLocale::Territory>("territory");
  QTest::addColumn<QPageSize::PageSizeId>("paper");
  // Letter for the United States and Canada; A4 for Mexico, the United Kingdom and other
  // territories listed.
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
  // Walks the wizard through the student check and a run to the results screen.
  QVERIFY(harness.reach_student_check() && harness.press("finish3"));
  QVERIFY(harness.press("run_code"));
  QVERIFY(harness.press("finish4"));
  QPushButton* back = harness.button("back4");
  QPushButton* view = harness.button("view_schedule");
  QVERIFY(view->isVisible());
  // The view button sits on the Back button's line, to its right with a gap.
  QCOMPARE(view->y(), back->y());
  QVERIFY(view->x() > back->x() + back->width());

  ResultsScreen& results = harness.window().results_screen();
  // The viewer is made only on the first press of the button.
  QVERIFY(results.viewer() == nullptr);
  QVERIFY(harness.press("view_schedule"));
  QVERIFY(results.viewer() != nullptr);
  QVERIFY(results.viewer()->isVisible());
  QVERIFY(results.viewer()->isWindow());
  // The viewer holds the run's schedule: more than 25 board rows and 300 people.
  QVERIFY(results.viewer()->board().rowCount() > 25);
  QCOMPARE(results.viewer()->people().count(), 300);
  // The run's schedule is there to edit, with nothing to write yet.
  QVERIFY(results.viewer()->workbench() != nullptr);
  QVERIFY(!results.viewer()->has_unwritten_edits());
}

void ScheduleViewerTest::searchIgnoresAccentsAndCase_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("found");
  QTest::newRow("plain letters find accented ones") << "André López-Ortiz"
                                                    << "lopez" << true;
  QTest::newRow("capitals find small letters") << "André López-Ortiz"
                                               << "ANDRE" << true;
  QTest::newRow("accents typed find plain letters") << "Zoe Muller"
                                                    << "Zoë Müller" << true;
  // A different letter still fails to match.
  QTest::newRow("another name is not found") << "André López-Ortiz"
                                             << "lopes" << false;
}

void ScheduleViewerTest::searchIgnoresAccentsAndCase() {
  QFETCH(QString, name);
  QFETCH(QString, typed);
  QFETCH(bool, found);
  QCOMPARE(search_matches(name, typed), found);
}

void ScheduleViewerTest::printingWithNobodyPickedSaysWhatToPick() {
  ViewerHarness harness;
  harness.viewer.show_report(make_schedule_report(board_school()));
  // With nobody picked, both printing and saving only tell the user what to pick.
  harness.viewer.print_timetable();
  harness.viewer.save_timetable();
  QVERIFY(harness.dialogs.printed.empty());
  // One message each, and neither reaches the printer.
  QCOMPARE(harness.dialogs.told.size(), std::size_t{2});
  QVERIFY(harness.dialogs.told[0].starts_with("Pick a student or a teacher first"));
}

void ScheduleViewerTest::theCourseSummarySortsByAHeaderClick() {
  ViewerHarness harness;
  harness.viewer.show_report(make_schedule_report(board_school()));
  QTableWidget& courses = harness.viewer.courses();
  QVERIFY(courses.rowCount() >= 2);
  // Requests is column 2.
  const int requests = 2;
  QCOMPARE(courses.horizontalHeaderItem(requests)->text(), QString("Requests"));
  courses.sortItems(requests, Qt::DescendingOrder);
  std::vector<qlonglong> column;
  for (int row = 0; row < courses.rowCount(); ++row)
    column.push_back(courses.item(row, requests)->data(Qt::DisplayRole).toLongLong());
  // Reading the column backwards gives ascending order, which means descending as shown.
  QVERIFY(std::is_sorted(column.rbegin(), column.rend()));
  // Counts are stored as numbers, so 10 sorts above 9 rather than as text.
  QCOMPARE(courses.item(0, requests)->data(Qt::DisplayRole).typeId(), QMetaType::LongLong);
  QVERIFY(courses.isSortingEnabled());
  // A new schedule fills the sorted table whole.
  harness.viewer.show_report(make_schedule_report(board_school()));
  for (int row = 0; row < courses.rowCount(); ++row) QVERIFY(courses.item(row, 0) != nullptr);
}

void ScheduleViewerTest::unmetReasonsWrapAndTheColumnsSurviveAFilteredRefresh() {
  ViewerHarness harness;
  // A narrow window makes the long reasons wider than their column.
  harness.viewer.resize(420, 600);
  harness.viewer.show();
  // The viewer is shown on tab 2 so the unmet table lays out for real.
  harness.viewer.tabs().setCurrentIndex(2);
  const ScheduleReport report = make_schedule_report(every_reason_school());
  harness.viewer.show_report(report);
  QTest::qWait(20);  // the header lays out its sections on a timer
  QTableWidget& unmet = harness.viewer.unmet();
  // The Reason header is in view, and a long reason wraps onto more lines.
  QVERIFY(unmet.columnViewportPosition(3) < unmet.viewport()->width() / 2);
  // The last column stretches to the edge of the view.
  QVERIFY(unmet.horizontalHeader()->stretchLastSection());
  auto tallest = [&unmet] {
    int height = 0;
    for (int row = 0; row < unmet.rowCount(); ++row)
      height = std::max(height, unmet.rowHeight(row));
    return height;
  };
  int longest = 0;
  for (int row = 0; row < unmet.rowCount(); ++row)
    longest = std::max(longest, unmet.fontMetrics().horizontalAdvance(text_at(unmet, row, 3)));
  // At least one reason is wider than its column, so it must wrap.
  QVERIFY(longest > unmet.columnWidth(3));
  // The rows are fitted once the header has laid out, which a busy machine
  // may delay.
  QTRY_VERIFY(tallest() > unmet.fontMetrics().lineSpacing() * 3 / 2);
  std::vector<int> widths;
  for (int column = 0; column < unmet.columnCount(); ++column)
    widths.push_back(unmet.columnWidth(column));

  // A filter hiding every row, then a refresh, then clearing the filter must leave the widths as
  // before.
  harness.viewer.course_filter().setText("no such course");
  harness.viewer.show_report(report);
  harness.viewer.course_filter().clear();
  QCoreApplication::processEvents();
  // The last column stretches, so only the others must keep their exact width.
  for (int column = 0; column + 1 < unmet.columnCount(); ++column)
    QCOMPARE(unmet.columnWidth(column), widths[column]);
  // With the filter cleared every row shows again.
  QCOMPARE(visible_rows(unmet), unmet.rowCount());
}

}  // namespace tessivane::testing

// Builds the application object and runs every test slot in order.
QTEST_MAIN(tessivane::testing::ScheduleViewerTest)
#include "schedule_viewer_test.moc"
