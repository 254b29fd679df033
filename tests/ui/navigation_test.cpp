// Moving through the five screens: which control leads where, what the
// checklist shows, the width check of the upload screen and the trace marks.
#include <QLabel>
#include <QTest>

#include "tests/ui/window_harness.h"

namespace tessivane::testing {

class NavigationTest : public QObject {
  Q_OBJECT

 private slots:
  void opensOnTheChecklistWithNoWayForward();
  void checklistPressedThreeTimesShowsSixLinesAndOneNext();
  void eachControlLeadsToItsScreen_data();
  void eachControlLeadsToItsScreen();
  void backToTheChecklistKeepsItsLines();
  void widthCheckReportsTheWideCheckScreenOnce();
};

// A fresh window is 700 by 500 and shows the screen named frame. Pressing finish must fail there,
// so check is the only way forward.
void NavigationTest::opensOnTheChecklistWithNoWayForward() {
  WindowHarness harness;
  QCOMPARE(harness.window().windowTitle(), QString("Tessivane"));
  QCOMPARE(harness.window().size(), QSize(700, 500));
  QCOMPARE(harness.shown_screen(), QString("frame"));
  QVERIFY(!harness.press("finish"));
  QCOMPARE(background_of(harness.window()), QColor("#E0EAFF"));
  QCOMPARE(background_of(*harness.find("frame")), QColor("#E0EAFF"));
  QCOMPARE(harness.find<QPushButton>("check")->palette().color(QPalette::ButtonText),
           QColor("#000000"));
}

void NavigationTest::checklistPressedThreeTimesShowsSixLinesAndOneNext() {
  WindowHarness harness;
  // Three presses of check print the numbers 1 to 21 on the console, but the screen still holds
  // only one set of six lines and one Next button.
  for (int press = 0; press < 3; ++press) QVERIFY(harness.press("check"));

  std::vector<std::string> expected;
  for (int step = 1; step <= 21; ++step) expected.push_back(std::to_string(step));
  QCOMPARE(harness.take_console_lines(), expected);

  QWidget& screen = *harness.find("frame");
  const auto lines = visible_in_order<QLabel>(screen, "checklist_line");
  const QStringList texts = {
      "Please check this list to ensure that the code runs smoothly:",
      "1. Check number of students is accurate",
      "2. Check number of teachers is accurate",
      "3. Check that the sheet has right number of columns",
      "4. Check google sheet has, teacher, class and student data",
      "5. Check that the number of classes input by students is accurate",
  };
  QCOMPARE(lines.size(), std::size_t{6});
  for (std::size_t i = 0; i < lines.size(); ++i) QCOMPARE(lines[i]->text(), texts[int(i)]);
  const auto nexts = visible_in_order<QPushButton>(screen, "finish");
  QCOMPARE(nexts.size(), std::size_t{1});
  // Title, Checklist (20 pixels of padding either side), Next, then the lines.
  QVERIFY(harness.find("Title")->y() < harness.find("check")->y());
  // geometry().bottom() is the last row the button covers, so one is subtracted to count only the
  // empty rows between the buttons. For example, check ending at row 59 and Next at y 80 gives 80
  // - 59 - 1 = 20.
  QCOMPARE(nexts[0]->y() - harness.find("check")->geometry().bottom() - 1, 20);
  QVERIFY(nexts[0]->y() < lines.front()->y());
  QCOMPARE(background_of(*nexts[0]), QColor("#FFEBB0"));
}

void NavigationTest::eachControlLeadsToItsScreen_data() {
  QTest::addColumn<QStringList>("presses");
  QTest::addColumn<QString>("screen");
  QTest::addColumn<QString>("last_line");
  // These are the six presses from the start to framethree. Later rows append the presses that
  // lead on from there.
  const QStringList to_check = {"check", "finish", "upload", "upload2", "upload3", "finish2"};
  QTest::newRow("checklist Next") << QStringList{"check", "finish"} << "frametwo"
                                  << "";
  QTest::newRow("upload Back") << QStringList{"check", "finish", "back"} << "frame"
                               << "";
  QTest::newRow("upload Next") << to_check << "framethree"
                               << "";
  QTest::newRow("check Back") << to_check + QStringList{"back2"} << "frametwo"
                              << "";
  QTest::newRow("check Next") << to_check + QStringList{"finish3"} << "framefour"
                              << "";
  // Only going back from the run screen expects a last console line, Tripwire. An empty last_line
  // skips the console check.
  QTest::newRow("run Back") << to_check + QStringList{"finish3", "back3"} << "framethree"
                            << "Tripwire";
  QTest::newRow("check Back, upload Next")
      << to_check + QStringList{"back2", "finish2"} << "framethree"
      << "";
}

void NavigationTest::eachControlLeadsToItsScreen() {
  QFETCH(QStringList, presses);
  QFETCH(QString, screen);
  QFETCH(QString, last_line);
  WindowHarness harness;
  harness.answer_with_examples();
  for (const QString& name : presses) {
    QVERIFY2(harness.press(name.toUtf8().constData()), qPrintable(name + " is not on screen"));
  }
  QCOMPARE(harness.shown_screen(), screen);
  if (!last_line.isEmpty()) {
    QCOMPARE(QString::fromStdString(harness.take_console_lines().back()), last_line);
  }
  // No row may show any message through the harness's alerts.
  QVERIFY(harness.alerts.messages.empty());
}

void NavigationTest::backToTheChecklistKeepsItsLines() {
  WindowHarness harness;
  QVERIFY(harness.press("check"));
  QVERIFY(harness.press("finish"));
  QVERIFY(harness.press("back"));
  // Discards the lines printed so far, so the next take holds only what going forward again
  // prints.
  harness.take_console_lines();
  QCOMPARE(harness.shown_screen(), QString("frame"));
  QWidget& screen = *harness.find("frame");
  QCOMPARE(visible_in_order(screen, "checklist_line").size(), std::size_t{6});

  QVERIFY(harness.press("finish"));
  const auto lines = harness.take_console_lines();
  // A second visit to the upload screen prints exactly one line: the width of frametwo as a whole
  // number.
  QCOMPARE(lines.size(), std::size_t{1});
  QCOMPARE(lines[0], std::to_string(harness.find("frametwo")->width()));
}

void NavigationTest::widthCheckReportsTheWideCheckScreenOnce() {
  WindowHarness harness;
  harness.answer_with_examples();
  QVERIFY(harness.press("check"));
  harness.take_console_lines();
  QVERIFY(harness.press("finish"));
  const auto first_entry = harness.take_console_lines();
  QCOMPARE(first_entry.size(), std::size_t{1});
  bool is_number = false;
  QString::fromStdString(first_entry[0]).toInt(&is_number);
  QVERIFY(is_number);

  // framethree has to be wider than 200 pixels for leaving it to print the width notice checked
  // below.
  for (const char* name : {"upload", "upload2", "upload3", "finish2"}) QVERIFY(harness.press(name));
  QVERIFY(harness.find("framethree")->width() > 200);
  harness.take_console_lines();
  QVERIFY(harness.press("back2"));
  // Going back from framethree prints 700 and then the notice about frame1, and nothing else.
  QCOMPARE(harness.take_console_lines(),
           (std::vector<std::string>{"700", "frame1 wider than 200 pixels"}));
  // The upload screen still fills the window.
  QCOMPARE(harness.find("frametwo")->size(), QSize(700, 500));
  QPushButton* next = harness.button("finish2");
  QVERIFY(next->isVisible());
  // Next on the upload screen is still at 450, 200 after the wider screen has been shown.
  QCOMPARE(next->pos(), QPoint(450, 200));
  QCOMPARE(background_of(*next), QColor("#00AA00"));
}

}  // namespace tessivane::testing

QTEST_MAIN(tessivane::testing::NavigationTest)
#include "navigation_test.moc"
