// The run screen while a run goes on: the buttons are disabled and the
// user's clicks are dropped instead of acting once the run has ended, the
// progress bar moves to its end, and closing the window asks whether to stop
// the run, which then ends before it writes any schedule file.
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "tests/ui/window_harness.h"
#include "ui/widgets/screen_layout.h"
#include "ui/wizard/run_input_gate.h"

namespace tessivane::testing {

namespace {

// finish3 is pressed only when reach_student_check succeeds, because && stops at the first false.
[[nodiscard]] bool reach_run_screen(WindowHarness& harness) {
  return harness.reach_student_check() && harness.press("finish3");
}

// A click that waits in the event queue, as the window system queues the
// clicks made while the window does not respond.
void queue_click(QWidget& target) {
  // The click is aimed at the widget's centre in its own coordinates, and the global position is
  // mapped from that same point.
  const QPointF centre = QRectF(target.rect()).center();
  const QPointF global = target.mapToGlobal(centre);
  // postEvent only queues the press and the release. They reach the widget when an event loop next
  // processes the queue, as in let_events_through or settle.
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QCoreApplication::postEvent(&target, new QMouseEvent(type, centre, global, Qt::LeftButton,
                                                         Qt::LeftButton, Qt::NoModifier));
  }
}

// The window system's close of the window, waiting in the event queue.
void queue_close(QWidget& window) {
  // The event is posted to the widget's QWindow rather than to the widget, so the window must
  // already have been shown for windowHandle() to exist.
  QCoreApplication::postEvent(window.windowHandle(), new QCloseEvent);
}

std::string schedules_in(const std::filesystem::path& folder) {
  std::string both;
  for (const char* name : {"Student_Schedule.csv", "Master_Schedule.csv"}) {
    std::ifstream in(folder / name, std::ios::binary);
    // A missing file reads as empty. A separator follows each file's text, so one string compares
    // both schedules and still differs if text moves from one file to the other.
    both += std::string(std::istreambuf_iterator<char>(in), {}) + "\n--\n";
  }
  return both;
}

// The run screen's one statistics label, on the screen once a run has completed.
bool statistics_shown(WindowHarness& harness) {
  // Exactly one important_stats label may exist under framefour, and is_stacked must hold for it.
  const auto labels = harness.find("framefour")->findChildren<QLabel*>("important_stats");
  return labels.size() == 1 && is_stacked(*labels[0]);
}

}  // namespace

class RunGateTest : public QObject {
  Q_OBJECT

 private slots:
  void theGateDropsInputAndNotesACloseOfTheWindow();
  void clicksDuringARunAreDropped();
  void theProgressBarReachesItsEnd();
  void closingDuringARunAsksWhetherToStop_data();
  void closingDuringARunAsksWhetherToStop();
  void closingDuringThePauseCutsItShort();
  void closingBetweenRunsAsksNothing();
};

void RunGateTest::theGateDropsInputAndNotesACloseOfTheWindow() {
  WindowHarness harness;
  QPushButton* check = harness.button("check");
  int clicks = 0;
  // Each clicked signal adds one, so every input that gets past the gate shows up in the count.
  QObject::connect(check, &QPushButton::clicked, [&] { ++clicks; });
  {
    // While the gate exists, a direct click, a queued click and a Space key are all sent. After
    // let_events_through has processed the queue, none of them has produced a click.
    RunInputGate gate(harness.window());
    QTest::mouseClick(check, Qt::LeftButton);
    queue_click(*check);
    QTest::keyClick(check, Qt::Key_Space);
    gate.let_events_through();
    QCOMPARE(clicks, 0);
    QVERIFY(!gate.close_requested());

    // A queued close does not go through while the gate stands: the gate records it and the window
    // stays visible.
    queue_close(harness.window());
    gate.let_events_through();
    QVERIFY(gate.close_requested());
    QVERIFY(harness.window().isVisible());
    {
      // Inside the scope of an Answering object, input reaches the button again, so this click
      // counts.
      const RunInputGate::Answering answering(gate);
      QTest::mouseClick(check, Qt::LeftButton);
      QCOMPARE(clicks, 1);
    }
  }
  // Once the gate has been destroyed, clicks reach the button in the usual way, which gives the
  // second count.
  QTest::mouseClick(check, Qt::LeftButton);
  QCOMPARE(clicks, 2);
}

void RunGateTest::clicksDuringARunAreDropped() {
  WindowHarness harness;
  QVERIFY(reach_run_screen(harness));
  // A first run takes place before pause.during is set, so the statistics label already exists
  // when the second run starts.
  QVERIFY(harness.press("run_code"));
  QVERIFY(statistics_shown(harness));
  int enabled_during = 0;
  // Runs while the second run is paused. It counts the enabled buttons, clicks run_code directly
  // and queues clicks on run_code, back3 and finish4, none of which may act.
  harness.pause.during = [&] {
    for (QPushButton* button : harness.window().findChildren<QPushButton*>()) {
      enabled_during += button->isEnabled() ? 1 : 0;
    }
    QTest::mouseClick(harness.button("run_code"), Qt::LeftButton);
    for (const char* name : {"run_code", "back3", "finish4"}) queue_click(*harness.button(name));
  };

  QVERIFY(harness.press("run_code"));
  // The callback is cleared before settling, so the harness no longer holds it for any later
  // pause.
  harness.pause.during = nullptr;
  harness.settle();

  QCOMPARE(enabled_during, 0);
  // Two pauses, one for each pressed run, show that neither the direct nor the queued run_code
  // click started a third run.
  QCOMPARE(harness.pause.pauses.size(), std::size_t{2});
  QVERIFY(statistics_shown(harness));
  QCOMPARE(harness.shown_screen(), QString("framefour"));
  for (QPushButton* button : harness.window().findChildren<QPushButton*>()) {
    QVERIFY(button->isEnabled());
  }
  // The buttons work again after the run.
  QVERIFY(harness.press("finish4"));
  // finish4 still leads to framefive, so the buttons are usable again after the run.
  QCOMPARE(harness.shown_screen(), QString("framefive"));
}

void RunGateTest::theProgressBarReachesItsEnd() {
  WindowHarness harness;
  QVERIFY(reach_run_screen(harness));
  auto* bar = harness.find<QProgressBar>("progress");
  QVERIFY(!bar->isVisible());
  std::vector<int> values;
  QStringList stages;
  bool shown_during_run = true;
  bool every_text_fits = true;
  // Records every value and format as the bar moves. It also checks that each format, with 100% in
  // place of %p%, fits within the bar's width, and that the bar stays visible.
  QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
    values.push_back(value);
    stages << bar->format();
    QString text = bar->format();
    text.replace("%p%", "100%");
    every_text_fits = every_text_fits && bar->fontMetrics().horizontalAdvance(text) < bar->width();
    shown_during_run = shown_during_run && bar->isVisible();
  });

  // Two runs in a row show that the bar starts again from 0 and reaches 460 each time. The first
  // stage is the countdown text, and the run's own stages follow it.
  for (int run = 0; run < 2; ++run) {
    values.clear();
    stages.clear();
    QVERIFY(harness.press("run_code"));
    QVERIFY(shown_during_run);
    QVERIFY(every_text_fits);
    QVERIFY(std::is_sorted(values.begin(), values.end()));
    QCOMPARE(values.back(), 460);
    QCOMPARE(bar->maximum(), 460);
    QCOMPARE(values.front(), 0);
    QCOMPARE(stages.front(), QString("The run starts in 10 s"));
    QCOMPARE(stages[1], QString("Counting conflicts, trimester 1  %p%"));
    QVERIFY(stages.contains("Schedule attempt 5 of 5: enrolling students, pass 5 of 5  %p%"));
    QCOMPARE(stages.back(), QString("Done  %p%"));
    QVERIFY(!bar->isVisible());
  }
}

void RunGateTest::closingDuringARunAsksWhetherToStop_data() {
  QTest::addColumn<bool>("stop");
  QTest::newRow("the user stops the run") << true;
  QTest::newRow("the user lets it run on") << false;
}

void RunGateTest::closingDuringARunAsksWhetherToStop() {
  QFETCH(bool, stop);
  WindowHarness harness;
  QVERIFY(reach_run_screen(harness));
  QVERIFY(harness.press("run_code"));
  const std::string previous = schedules_in(harness.folder());
  harness.take_console_lines();
  harness.alerts.answer = stop;
  auto* bar = harness.find<QProgressBar>("progress");
  int closed_at = -1;
  // The first value of 100 or more queues a single close and records that value. Later values are
  // ignored because closed_at is then set.
  QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
    if (closed_at >= 0 || value < 100) return;
    closed_at = value;
    queue_close(harness.window());
  });

  QVERIFY(harness.press("run_code"));

  QCOMPARE(harness.alerts.questions.size(), std::size_t{1});
  QVERIFY(harness.alerts.questions[0].starts_with("A schedule is being made. Stop it"));
  QVERIFY(harness.alerts.messages.empty());
  QCOMPARE(harness.window().isVisible(), !stop);
  QVERIFY(statistics_shown(harness));
  const auto lines = harness.take_console_lines();
  const auto last_counter = std::find_if(
      lines.rbegin(), lines.rend(), [](const std::string& l) { return l.starts_with("n = "); });
  // When the run is stopped, the last counter is 460 plus the value at which the close came. For
  // example, a close at 120 expects n = 580, while a run let go on expects n = 460 + 440 = 900.
  QCOMPARE(*last_counter, "n = " + std::to_string(460 + (stop ? closed_at : 440)));
  if (stop) {
    // A stopped run leaves both schedule files byte for byte as the first run wrote them.
    QCOMPARE(schedules_in(harness.folder()), previous);
    // The three working files, the two schedules and the folder's lock file,
    // nothing half-written.
    QCOMPARE(std::distance(std::filesystem::directory_iterator(harness.folder()), {}), 6);
  } else {
    QVERIFY(schedules_in(harness.folder()) != previous);
  }
}

void RunGateTest::closingDuringThePauseCutsItShort() {
  WindowHarness harness(std::nullopt, true);
  QVERIFY(reach_run_screen(harness));
  harness.take_console_lines();
  QString countdown;
  // At 300 ms into the pause, the countdown text is read and a close is queued. The whole press
  // must then return in under 1300 ms, well inside the 10 s countdown.
  QTimer::singleShot(300, [&] {
    countdown = harness.find<QProgressBar>("progress")->text();
    queue_close(harness.window());
  });
  QElapsedTimer clock;
  clock.start();

  QVERIFY(harness.press("run_code"));

  QVERIFY2(clock.elapsed() < 1300, qPrintable(QString::number(clock.elapsed())));
  QCOMPARE(countdown, QString("The run starts in 10 s"));
  QCOMPARE(harness.alerts.questions.size(), std::size_t{1});
  QVERIFY(!harness.window().isVisible());
  QVERIFY(!std::filesystem::exists(harness.folder() / "Master_Schedule.csv"));
  // The cut-short run prints no console line at all and writes no master schedule.
  QCOMPARE(harness.take_console_lines(), std::vector<std::string>{});
}

void RunGateTest::closingBetweenRunsAsksNothing() {
  WindowHarness harness;
  QVERIFY(reach_run_screen(harness));
  QVERIFY(harness.press("run_code"));
  // With no run going on, a queued close hides the window without asking any question.
  queue_close(harness.window());
  harness.settle();
  QVERIFY(harness.alerts.questions.empty());
  QVERIFY(!harness.window().isVisible());
}

}  // namespace tessivane::testing

QTEST_MAIN(tessivane::testing::RunGateTest)
#include "run_gate_test.moc"
