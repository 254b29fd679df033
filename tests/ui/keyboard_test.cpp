// The window from the keyboard: Enter presses the focused button, the
// focused button shows a frame, on every screen, and Tab leaves the
// read-only boxes, into which no key types.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include "tests/ui/window_harness.h"
#include "ui/widgets/widgets.h"

namespace tessivane::testing {

namespace {

// Gives the named button tab focus, sends Return to it and then settles the harness. It returns
// false without sending anything when the button is absent or hidden, so the caller's QVERIFY2
// names the button that could not be pressed.
[[nodiscard]] bool press_enter_on(WindowHarness& harness, const char* name) {
  QPushButton* target = harness.button(name);
  if (!target || !target->isVisible()) return false;
  target->setFocus(Qt::TabFocusReason);
  QTest::keyClick(target, Qt::Key_Return);
  harness.settle();
  return true;
}

// Whether the focus frame's colour shows on the button's left edge.
bool shows_focus_frame(QPushButton& button) {
  // Samples the middle row of the first eight pixel columns of the grabbed button. Only an exact
  // match with kFocusFrame in one of those pixels counts as the frame.
  const QImage image = button.grab().toImage();
  for (int x = 0; x < 8; ++x) {
    if (image.pixelColor(x, image.height() / 2) == QColor(kFocusFrame)) return true;
  }
  return false;
}

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void enterPressesTheFocusedButton();
  void theFocusedButtonShowsAFrameOnEveryScreen();
  void tabLeavesTheBoxesAndKeysTypeNothing_data();
  void tabLeavesTheBoxesAndKeysTypeNothing();
};

void KeyboardTest::enterPressesTheFocusedButton() {
  WindowHarness harness;
  QVERIFY(QTest::qWaitForWindowActive(&harness.window()));
  harness.answer_with_examples();
  // Each Enter moves one step on, so every name must be visible on the screen the previous Enter
  // led to. The sequence ends on framethree, and back2 then returns to frametwo.
  for (const char* name : {"check", "finish", "upload", "upload2", "upload3", "finish2"}) {
    QVERIFY2(press_enter_on(harness, name), name);
  }
  QCOMPARE(harness.shown_screen(), QString("framethree"));
  QVERIFY(press_enter_on(harness, "back2"));
  QCOMPARE(harness.shown_screen(), QString("frametwo"));
}

void KeyboardTest::theFocusedButtonShowsAFrameOnEveryScreen() {
  WindowHarness harness;
  QVERIFY(QTest::qWaitForWindowActive(&harness.window()));
  const auto buttons = harness.window().findChildren<QPushButton*>();
  // Every push button in the window, whichever screen it sits on, must be a WizardButton; the
  // object name in the failure message tells which one is not.
  QVERIFY(buttons.size() >= 15);
  for (QPushButton* button : buttons) {
    QVERIFY2(dynamic_cast<WizardButton*>(button), qPrintable(button->objectName()));
  }
  // Pressing check first puts finish on screen. Clearing the focus before grabbing proves that the
  // frame comes from the focus and not from the button's normal look.
  QVERIFY(harness.press("check"));
  for (const char* name : {"check", "finish"}) {
    QPushButton* button = harness.button(name);
    button->clearFocus();
    QVERIFY(!shows_focus_frame(*button));
    button->setFocus(Qt::TabFocusReason);
    QVERIFY2(shows_focus_frame(*button), name);
  }
}

void KeyboardTest::tabLeavesTheBoxesAndKeysTypeNothing_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<bool>("after_run");
  QTest::newRow("student check") << "Student_error" << false;
  QTest::newRow("unmet classes") << "failure_text_box" << true;
  QTest::newRow("location") << "loction" << true;
}

void KeyboardTest::tabLeavesTheBoxesAndKeysTypeNothing() {
  QFETCH(QString, box);
  QFETCH(bool, after_run);
  WindowHarness harness;
  QVERIFY(QTest::qWaitForWindowActive(&harness.window()));
  QVERIFY(harness.reach_student_check());
  // The unmet-classes and location boxes belong to the results screen, so those rows run the
  // schedule and move on before looking for the box.
  if (after_run) {
    for (const char* name : {"finish3", "run_code", "finish4"}) QVERIFY(harness.press(name));
  }
  auto* text_box = harness.find<QPlainTextEdit>(qPrintable(box));
  QVERIFY(text_box->isVisible());
  const QString before = text_box->toPlainText();
  text_box->setFocus(Qt::TabFocusReason);
  QVERIFY(text_box->hasFocus());

  // Letters and Return are sent while the box has focus, and the text must stay exactly as it was.
  QTest::keyClicks(text_box, "ZZZ");
  QTest::keyClick(text_box, Qt::Key_Return);
  QCOMPARE(text_box->toPlainText(), before);

  // Tab must move the focus out of the box to a button or another text box. The failure message
  // names the widget that has the focus, or says that none does.
  QTest::keyClick(text_box, Qt::Key_Tab);
  QVERIFY(!text_box->hasFocus());
  QVERIFY2(qobject_cast<QPushButton*>(QApplication::focusWidget()) ||
               qobject_cast<QPlainTextEdit*>(QApplication::focusWidget()),
           QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName())
                                       : "nothing has the focus");
}

}  // namespace tessivane::testing

QTEST_MAIN(tessivane::testing::KeyboardTest)
#include "keyboard_test.moc"
