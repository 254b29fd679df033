// The run screen and the results screen: a run of the example school from
// the window, what it leaves on both screens, a second run, the location
// box, and a run that stops with an error.
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTest>
#include <fstream>

#include "model/render.h"
#include "tests/ui/window_harness.h"
#include "ui/widgets/screen_layout.h"
#include "ui/wizard/results_screen.h"
#include "ui/wizard/run_screen.h"
#include "ui/wizard/window_run_view.h"

namespace tessivane::testing {

namespace {

// Reaches framefour through the student check and then finish3. It returns false if either step
// fails.
[[nodiscard]] bool reach_run_screen(WindowHarness& harness) {
  return harness.reach_student_check() && harness.press("finish3");
}

// Keeps only the screen's direct children, in the order that visible_in_order gives them, so
// layouts can be compared by name and order.
QStringList names_top_down(QWidget& screen) {
  QStringList names;
  for (QWidget* widget : visible_in_order(screen, nullptr)) {
    if (widget->parentWidget() == &screen) names << widget->objectName();
  }
  return names;
}

// Reads a file from the harness folder whole and in binary mode, so line endings compare exactly.
// A missing file gives an empty string.
std::string file_text(WindowHarness& harness, const std::string& name) {
  std::ifstream in(harness.folder() / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The value printed on the console line that starts with `start`.
double printed_percentage(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& line : lines) {
    // std::stod parses the number after the prefix and stops at the first character that cannot
    // belong to it, so a trailing % is ignored. For example, "87.5333%" gives 87.5333. If no line
    // starts with the prefix, the result is -1.
    if (line.starts_with(start)) return std::stod(line.substr(start.size()));
  }
  return -1;
}

}  // namespace

class RunScreensTest : public QObject {
  Q_OBJECT

 private slots:
  void statisticsLabelRoundsToTwoPlaces_data();
  void statisticsLabelRoundsToTwoPlaces();
  void aRunLeavesItsStatisticsAndBringsUpNext();
  void aSecondRunRefreshesTheStatisticsAndCarriesTheCounterOn();
  void eachVisitRefreshesTheOneLocationBox();
  void failureBoxReadsItsLinesBottomToTopAndIsReplacedByTheNextRun();
  void aRunThatStopsLeavesRunningOnScreen();
  void thePauseCountsDownAndSaysWhatComesNext();
  void screensGrowWithTheWindow_data();
  void screensGrowWithTheWindow();
  void improveRewritesTheFilesAndShowsItsSummaryBelow();
  void theNextRunIsTheSameWithOrWithoutAnImprovement();
};

void RunScreensTest::statisticsLabelRoundsToTwoPlaces_data() {
  QTest::addColumn<double>("student");
  QTest::addColumn<double>("teacher");
  QTest::addColumn<QString>("text");
  // Two decimal places are kept, but a value that rounds to a whole number keeps a single .0, so
  // 90.0 prints as 90.0 and 87.5333... prints as 87.53.
  QTest::newRow("a whole percentage keeps .0")
      << 87.53333333333333 << 90.0
      << "On average student satisfaction is 87.53%\nOn average teacher satisfaction is 90.0%";
  // 0.125 and 0.375 are exact binary fractions, so they are true ties and go to the even digit:
  // 0.12 and 0.38.
  QTest::newRow("exact halves go to the even digit")
      << 0.125 << 0.375
      << "On average student satisfaction is 0.12%\nOn average teacher satisfaction is 0.38%";
  // The double nearest to 2.675 lies slightly below it, so it prints as 2.67. 99.995 is expected
  // to carry over to 100.0.
  QTest::newRow("the binary value decides")
      << 2.675 << 99.995
      << "On average student satisfaction is 2.67%\nOn average teacher satisfaction is 100.0%";
}

void RunScreensTest::statisticsLabelRoundsToTwoPlaces() {
  QFETCH(double, student);
  QFETCH(double, teacher);
  QFETCH(QString, text);
  WindowHarness harness;
  // Drives the view directly with chosen percentages instead of running the scheduler, then shows
  // the results.
  WindowRunView view(harness.window().run_screen(), harness.window().results_screen());
  view.show_statistics(student, teacher);
  view.show_results();
  const auto labels = harness.find("framefour")->findChildren<QLabel*>("important_stats");
  QCOMPARE(labels.size(), 1);
  QCOMPARE(labels[0]->text(), text);
  QCOMPARE(background_of(*labels[0]), QColor("#E0EAFF"));
  // Internal padding 10, 10 around the text.
  QCOMPARE(labels[0]->size(), QLabel(text).sizeHint() + QSize(20, 20));
}

void RunScreensTest::aRunLeavesItsStatisticsAndBringsUpNext() {
  WindowHarness harness;
  QVERIFY(reach_run_screen(harness));
  QWidget& run_screen = *harness.find("framefour");
  // Before a run, framefour shows L4 and L2 above run_code and back3, with no statistics and no
  // finish4.
  QCOMPARE(names_top_down(run_screen), (QStringList{"L4", "L2", "run_code", "back3"}));
  QCOMPARE(background_of(*harness.button("run_code")), QColor("#00AA00"));
  harness.take_console_lines();

  QVERIFY(harness.press("run_code"));

  // A single pause of 10 seconds comes before the run.
  QCOMPARE(harness.pause.pauses, std::vector<int>{10});
  // After the run, L4 is gone and important_stats and finish4 appear below back3. run_code changes
  // from #00AA00 to #FFEBB0, and finish4 takes #00AA00.
  QCOMPARE(names_top_down(run_screen),
           (QStringList{"L2", "run_code", "back3", "important_stats", "finish4"}));
  QCOMPARE(background_of(*harness.button("run_code")), QColor("#FFEBB0"));
  QCOMPARE(background_of(*harness.button("finish4")), QColor("#00AA00"));
  const QString label = harness.find<QLabel>("important_stats")->text();
  // Allows one or two digits after the point, because a whole value is shown with a single 0.
  const QRegularExpression form(
      R"(^On average student satisfaction is (\d+\.\d{1,2})%\nOn average teacher satisfaction is (\d+\.\d{1,2})%$)");
  const auto match = form.match(label);
  QVERIFY2(match.hasMatch(), qPrintable(label));
  const auto lines = harness.take_console_lines();
  // Each shown percentage must equal the unrounded value printed on the console after rounding it
  // with round_two_places.
  QCOMPARE(match.captured(1).toDouble(),
           round_two_places(printed_percentage(lines, "On average student satisfaction is ")));
  QCOMPARE(match.captured(2).toDouble(),
           round_two_places(printed_percentage(lines, "On average teacher satisfaction is ")));
  QVERIFY(std::filesystem::exists(harness.folder() / "Student_Schedule.csv"));
  QVERIFY(std::filesystem::exists(harness.folder() / "Master_Schedule.csv"));
  QVERIFY(harness.alerts.messages.empty());

  QVERIFY(harness.press("finish4"));
  QCOMPARE(harness.shown_screen(), QString("framefive"));
  // These are the results screen's direct children, listed from the top down.
  QCOMPARE(names_top_down(*harness.find("framefive")),
           (QStringList{"back4", "view_schedule", "improve", "failure_text_box", "loction"}));
}

void RunScreensTest::aSecondRunRefreshesTheStatisticsAndCarriesTheCounterOn() {
  WindowHarness harness;
  QVERIFY(reach_run_screen(harness));
  QVERIFY(harness.press("run_code"));
  const auto first_run = harness.take_console_lines();
  // The button positions are noted after the first run, so the second run can be held to leaving
  // them exactly where they were.
  const QPoint next_place = harness.button("finish4")->pos();
  const QPoint run_place = harness.button("run_code")->pos();

  QVERIFY(harness.press("run_code"));

  QWidget& run_screen = *harness.find("framefour");
  QCOMPARE(names_top_down(run_screen),
           (QStringList{"L2", "run_code", "back3", "important_stats", "finish4"}));
  // After the second run there is still one statistics label on framefour and one failure box on
  // framefive.
  QCOMPARE(run_screen.findChildren<QLabel*>("important_stats").size(), 1);
  QCOMPARE(harness.button("finish4")->pos(), next_place);
  QCOMPARE(harness.button("run_code")->pos(), run_place);
  QCOMPARE(background_of(*harness.button("run_code")), QColor("#FFEBB0"));
  QCOMPARE(harness.find("framefive")->findChildren<QPlainTextEdit*>("failure_text_box").size(), 1);
  const auto second_run = harness.take_console_lines();
  const auto is_counter = [](const std::string& line) { return line.starts_with("n = "); };
  const std::string last_of_first = *std::find_if(first_run.rbegin(), first_run.rend(), is_counter);
  const std::string first_of_second =
      *std::find_if(second_run.begin(), second_run.end(), is_counter);
  // substr(4) drops the four-character "n = " prefix. The counter keeps going across runs, so the
  // second run's first value exceeds the first run's last value.
  QVERIFY(std::stoi(first_of_second.substr(4)) > std::stoi(last_of_first.substr(4)));
}

void RunScreensTest::eachVisitRefreshesTheOneLocationBox() {
  // Switches the working directory to a fresh temporary folder and restores the previous one once
  // the harness has gone out of scope.
  QTemporaryDir current;
  const QString before = QDir::currentPath();
  QVERIFY(QDir::setCurrent(current.path()));
  {
    // With "." as its folder, the harness works in the current directory, and the master schedule
    // is expected there.
    WindowHarness harness(std::filesystem::path("."));
    QVERIFY(reach_run_screen(harness));
    QVERIFY(harness.press("run_code"));
    harness.take_console_lines();
    for (const char* name : {"finish4", "back4", "finish4"}) QVERIFY(harness.press(name));

    // Each of the three screen changes, finish4, back4 and finish4, prints one Tripwire line.
    QCOMPARE(harness.take_console_lines(),
             (std::vector<std::string>{"Tripwire", "Tripwire", "Tripwire"}));
    QCOMPARE(names_top_down(*harness.find("framefive")),
             (QStringList{"back4", "view_schedule", "improve", "failure_text_box", "loction"}));
    // Two visits to the results screen still leave a single location box, whose text names the
    // absolute path of the master schedule.
    QCOMPARE(harness.find("framefive")->findChildren<QPlainTextEdit*>("loction").size(), 1);
    const std::string where = (std::filesystem::current_path() / "Master_Schedule.csv").string();
    QVERIFY(std::filesystem::exists(where));
    for (auto* box : harness.find("framefive")->findChildren<QPlainTextEdit*>("loction")) {
      QCOMPARE(box->toPlainText().toStdString(),
               "The master schedule can be found at " + where +
                   " in your file system\n This is the folder Tessivane works in, beside the "
                   "three working files.");
      QVERIFY(box->isReadOnly());
      QCOMPARE(box->frameShape(), QFrame::NoFrame);
      // The inactive highlight must equal the active one, so selected text looks the same when the
      // window loses focus.
      QCOMPARE(box->palette().color(QPalette::Inactive, QPalette::Highlight),
               box->palette().color(QPalette::Active, QPalette::Highlight));
    }
  }
  QVERIFY(QDir::setCurrent(before));
}

void RunScreensTest::failureBoxReadsItsLinesBottomToTopAndIsReplacedByTheNextRun() {
  WindowHarness harness;
  QWidget& results = *harness.find("framefive");
  {
    WindowRunView view(harness.window().run_screen(), harness.window().results_screen());
    // The lines are given Algebra first and English second, and the box must show them in the
    // opposite order. Until show_results, the box is not stacked.
    view.show_failure_box({"60421 Algebra has 3 students who did not get this class.\n",
                           "60144 English 9 has 1 student who did not get this class.\n"});
    QVERIFY(!is_stacked(*results.findChild<QWidget*>("failure_text_box")));  // until it completes
    view.show_results();
  }
  const auto boxes = results.findChildren<QPlainTextEdit*>("failure_text_box");
  QCOMPARE(boxes.size(), 1);
  QPlainTextEdit& box = *boxes[0];
  QVERIFY(is_stacked(box));
  QCOMPARE(box.toPlainText(),
           "60144 English 9 has 1 student who did not get this class.\n"
           "60421 Algebra has 3 students who did not get this class.\n");
  QVERIFY(box.isReadOnly());
  const int line = box.fontMetrics().lineSpacing();
  // The box must be tall enough for ten lines plus 20 pixels. With a line spacing of 16, for
  // example, that is at least 180.
  QVERIFY(box.height() >= 10 * line + 20);

  // The next run's lines replace them; a run without unmet classes takes the box off.
  WindowRunView second(harness.window().run_screen(), harness.window().results_screen());
  // A new view on the same screens replaces the text of the same box object that box still refers
  // to.
  second.show_failure_box({"60221 Geometry has 2 students who did not get this class.\n"});
  second.show_results();
  QCOMPARE(box.toPlainText(), "60221 Geometry has 2 students who did not get this class.\n");
  WindowRunView third(harness.window().run_screen(), harness.window().results_screen());
  // A view shown with no failure lines takes the box off the stack, while the object itself
  // remains for is_stacked to check.
  third.show_results();
  QVERIFY(!is_stacked(box));
}

void RunScreensTest::aRunThatStopsLeavesRunningOnScreen() {
  WindowHarness harness;
  QVERIFY(reach_run_screen(harness));
  // Moving Class_Data.csv aside makes the run fail when it opens that file. The file is moved back
  // before the second run.
  std::filesystem::rename(harness.folder() / "Class_Data.csv", harness.folder() / "saved.csv");
  harness.take_console_lines();

  QVERIFY(harness.press("run_code"));

  const auto lines = harness.take_console_lines();
  QCOMPARE(lines.back(),
           std::string("Class_Data.csv: cannot open the file (No such file or directory)"));
  // The same error text goes to the console as the last line and to exactly one alert message.
  QCOMPARE(harness.alerts.messages, std::vector<std::string>{lines.back()});
  QWidget& run_screen = *harness.find("framefour");
  // After the failure, framefour keeps its pre-run layout, with L4, plus a label named L at the
  // bottom, and no statistics or finish4.
  QCOMPARE(names_top_down(run_screen), (QStringList{"L4", "L2", "run_code", "back3", "L"}));
  QCOMPARE(background_of(*harness.button("run_code")), QColor("#00AA00"));

  // With the file back, Run works again.
  std::filesystem::rename(harness.folder() / "saved.csv", harness.folder() / "Class_Data.csv");
  QVERIFY(harness.press("run_code"));
  QCOMPARE(names_top_down(run_screen),
           (QStringList{"L2", "run_code", "back3", "important_stats", "finish4"}));
}

void RunScreensTest::thePauseCountsDownAndSaysWhatComesNext() {
  WindowHarness harness;
  QVERIFY(reach_run_screen(harness));
  QStringList bar_texts;
  bool note_shown = true;
  // While paused, reports 10, 9 and 1 seconds left, settling and reading the bar after each
  // report. It also checks that the note stays visible throughout.
  harness.pause.during = [&] {
    for (int left : {10, 9, 1}) {
      harness.pause.tell_seconds_left(left);
      harness.settle();
      bar_texts << harness.find<QProgressBar>("progress")->text();
      note_shown = note_shown && harness.find<QLabel>("pause_note")->isVisible();
    }
  };

  QVERIFY(harness.press("run_code"));

  QCOMPARE(bar_texts, (QStringList{"The run starts in 10 s", "The run starts in 9 s",
                                   "The run starts in 1 s"}));
  QVERIFY(note_shown);
  QVERIFY(
      harness.find<QLabel>("pause_note")->text().startsWith("Then Tessivane makes 25 schedules"));
  // Once the run has finished, the note is hidden again.
  QVERIFY(!harness.find<QLabel>("pause_note")->isVisible());
}

void RunScreensTest::screensGrowWithTheWindow_data() {
  QTest::addColumn<QString>("screen");
  QTest::addColumn<QString>("box");
  QTest::newRow("student check") << "framethree"
                                 << "Student_error";
  QTest::newRow("results") << "framefive"
                           << "failure_text_box";
}

void RunScreensTest::screensGrowWithTheWindow() {
  QFETCH(QString, screen);
  QFETCH(QString, box);
  WindowHarness harness;
  QVERIFY(reach_run_screen(harness));
  QVERIFY(harness.press("run_code"));
  QVERIFY(harness.press("finish4"));
  // The results row needs a run and finish4 to reach framefive. The student check row then goes
  // back through back4 and back3 to reach framethree.
  if (screen == "framethree") {
    QVERIFY(harness.press("back4"));
    QVERIFY(harness.press("back3"));
  }
  QWidget& shown = *harness.find(qPrintable(screen));
  auto* text_box = harness.find<QPlainTextEdit>(qPrintable(box));
  const QStringList order = names_top_down(shown);
  const QSize small = text_box->size();
  // The shown screen fills the window before the resize and again after it.
  QCOMPARE(shown.size(), harness.window().size());

  harness.window().resize(1400, 1000);
  harness.settle();

  QCOMPARE(shown.size(), QSize(1400, 1000));
  // Growing 700 by 500 to 1400 by 1000 adds 700 pixels of width and 500 of height. The box must
  // take more than 500 of the added width and more than 300 of the added height.
  QVERIFY2(text_box->width() > small.width() + 500, qPrintable(QString::number(text_box->width())));
  QVERIFY2(text_box->height() > small.height() + 300,
           qPrintable(QString::number(text_box->height())));
  // Growing must leave the top-to-bottom order of the direct children unchanged.
  QCOMPARE(names_top_down(shown), order);
  // Every widget stays inside the screen.
  for (QWidget* widget : visible_in_order(shown, nullptr)) {
    if (widget->parentWidget() == &shown) QVERIFY(shown.rect().contains(widget->geometry()));
  }
}

void RunScreensTest::improveRewritesTheFilesAndShowsItsSummaryBelow() {
  WindowHarness harness;
  QVERIFY(reach_run_screen(harness));
  QVERIFY(harness.press("run_code"));
  // The plain run's master file is kept so it can be compared with the _plain copy that improve
  // writes.
  const std::string plain_master = file_text(harness, "Master_Schedule.csv");
  QVERIFY(harness.press("finish4"));
  harness.take_console_lines();

  QVERIFY(harness.press("improve"));
  QVERIFY(harness.alerts.messages.empty());
  // improve_summary is added last, below loction.
  QCOMPARE(names_top_down(*harness.find("framefive")),
           (QStringList{"back4", "view_schedule", "improve", "failure_text_box", "loction",
                        "improve_summary"}));
  const QString summary = harness.find<QPlainTextEdit>("improve_summary")->toPlainText();
  QVERIFY2(summary.startsWith("Requests met in taught seats: "), qPrintable(summary));
  // The unmet box and the run screen describe the improved schedule now.
  const QString unmet = harness.find<QPlainTextEdit>("failure_text_box")->toPlainText();
  QVERIFY2(unmet.startsWith("The improved schedule, now in Student_Schedule.csv and "
                            "Master_Schedule.csv. The run's pair is kept as "
                            "Student_Schedule_plain.csv and Master_Schedule_plain.csv.\n"),
           qPrintable(unmet));
  // Improving adds a third line to the statistics label.
  const QStringList statistics = harness.find<QLabel>("important_stats")->text().split('\n');
  QCOMPARE(statistics.size(), 3);
  QVERIFY2(statistics[2].startsWith("Improved schedule: requests met "), qPrintable(statistics[2]));
  QVERIFY(summary.contains("\nTeacher clashes: "));
  // The plain copy equals the run's own file, while Master_Schedule.csv now holds a different
  // schedule.
  QCOMPARE(file_text(harness, "Master_Schedule_plain.csv"), plain_master);
  QVERIFY(file_text(harness, "Master_Schedule.csv") != plain_master);
  for (const char* name : {"back4", "view_schedule", "improve"})
    QVERIFY(harness.button(name)->isEnabled());

  // A second press keeps the run's pair and shows one summary box.
  QVERIFY(harness.press("improve"));
  // After a second press, the plain copy still holds the run's schedule and not the first improved
  // one.
  QCOMPARE(file_text(harness, "Master_Schedule_plain.csv"), plain_master);
  QCOMPARE(
      harness.window().results_screen().findChildren<QPlainTextEdit*>("improve_summary").size(), 1);

  // The next run describes its own schedule again, on both screens.
  QVERIFY(harness.press("back4"));
  QVERIFY(harness.press("run_code"));
  // A new run brings the label back to two lines, that is one newline, and the results screen back
  // to five widgets without a summary.
  QCOMPARE(harness.find<QLabel>("important_stats")->text().count('\n'), 1);
  QVERIFY(harness.press("finish4"));
  QCOMPARE(names_top_down(*harness.find("framefive")),
           (QStringList{"back4", "view_schedule", "improve", "failure_text_box", "loction"}));
  // The failure box again starts with a line about unmet requests rather than the
  // improved-schedule heading.
  QVERIFY(harness.find<QPlainTextEdit>("failure_text_box")
              ->toPlainText()
              .contains(QRegularExpression("^\\d+ .* who did not get this class\\.\n")));
}

// The stage draws from a generator of its own and leaves the counter be.
void RunScreensTest::theNextRunIsTheSameWithOrWithoutAnImprovement() {
  // Indexed by the improve flag, with false as 0 and true as 1.
  std::vector<std::string> second_runs[2];
  for (const bool improve : {false, true}) {
    WindowHarness harness;
    QVERIFY(reach_run_screen(harness));
    QVERIFY(harness.press("run_code"));
    QVERIFY(harness.press("finish4"));
    if (improve) QVERIFY(harness.press("improve"));
    QVERIFY(harness.press("back4"));
    harness.take_console_lines();
    QVERIFY(harness.press("run_code"));
    // Holds only the second run's output, because the earlier lines were taken just before it
    // started.
    second_runs[improve] = harness.take_console_lines();
  }
  QVERIFY(!second_runs[0].empty());
  // The outputs must match line for line whether or not improve was pressed between the runs, and
  // must not be empty.
  QVERIFY(second_runs[0] == second_runs[1]);
}

}  // namespace tessivane::testing

QTEST_MAIN(tessivane::testing::RunScreensTest)
#include "run_screens_test.moc"
