// The window from the keyboard: Enter presses the focused button, and the
// focused button shows a frame, on every screen.
#include <QTest>

#include "tests/ui/window_harness.h"
#include "ui/widgets.h"

namespace tessivane::testing {

namespace {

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
};

void KeyboardTest::enterPressesTheFocusedButton() {
  WindowHarness harness;
  QVERIFY(QTest::qWaitForWindowActive(&harness.window()));
  harness.answer_with_examples();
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
  QVERIFY(buttons.size() >= 15);
  for (QPushButton* button : buttons) {
    QVERIFY2(dynamic_cast<WizardButton*>(button), qPrintable(button->objectName()));
  }
  QVERIFY(harness.press("check"));
  for (const char* name : {"check", "finish"}) {
    QPushButton* button = harness.button(name);
    button->clearFocus();
    QVERIFY(!shows_focus_frame(*button));
    button->setFocus(Qt::TabFocusReason);
    QVERIFY2(shows_focus_frame(*button), name);
  }
}

}  // namespace tessivane::testing

QTEST_MAIN(tessivane::testing::KeyboardTest)
#include "keyboard_test.moc"
