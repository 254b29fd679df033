/*
 * Swallows and notes a close of the window, and drops the user's input unless a question is being
 * answered; waits and flushes run the event loop, so drawing and timers go on while input meets
 * the filter. BusyWindow disables the enabled buttons and, on leaving, flushes queued events
 * through the gate before tidying up and enabling them again.
 */
#include "ui/wizard/run_input_gate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace tessivane {

namespace {

// How often a wait looks for a close request.
constexpr int kWaitTickMilliseconds = 50;

// Mouse, key, shortcut, wheel, context menu, touch, tablet and drag events count as input; every
// other type, drawing and timers among them, passes the filter.
bool is_user_input(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

}  // namespace

RunInputGate::RunInputGate(QWidget& window) : window_(window) {
  QCoreApplication::instance()->installEventFilter(this);
}

RunInputGate::~RunInputGate() { QCoreApplication::instance()->removeEventFilter(this); }

void RunInputGate::let_events_through() {
  // Already posted events are delivered first, then one pass handles whatever else is pending;
  // both pass through the filter.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void RunInputGate::wait(int seconds, const std::function<void(int)>& seconds_left) {
  QEventLoop loop;
  QElapsedTimer clock;
  clock.start();
  const long long total = seconds * 1000LL;
  // One above `seconds`, so the first tell, at zero elapsed, reports `seconds` itself.
  int last_told = seconds + 1;
  const auto tell = [&] {
    const long long left = total - clock.elapsed();
    // Rounds up: with 10 seconds and 2.3 s elapsed, left is 7700 and (7700 + 999) / 1000 gives 8.
    const auto whole = static_cast<int>((left + 999) / 1000);
    // Only a count below the last one told, and never 0, is reported, so each count is heard at
    // most once even when several ticks fall in one second.
    if (!seconds_left || whole <= 0 || whole >= last_told) return;
    last_told = whole;
    seconds_left(whole);
  };
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
    if (close_requested_ || clock.elapsed() >= total) {
      loop.quit();
      return;
    }
    tell();
  });
  // Tells the first count at once instead of after the first tick.
  tell();
  tick.start(kWaitTickMilliseconds);
  loop.exec();
}

bool RunInputGate::eventFilter(QObject* watched, QEvent* event) {
  // A close may be sent to the widget or to its native window, which can be null before the window
  // is shown.
  const bool closes_window =
      watched == &window_ || (window_.windowHandle() && watched == window_.windowHandle());
  if (event->type() == QEvent::Close && closes_window) {
    close_requested_ = true;
    // The close is ignored and filtered out, so the window stays open until the run decides.
    event->ignore();
    return true;
  }
  return !answering_ && is_user_input(event->type());
}

BusyWindow::BusyWindow(RunInputGate& gate, QWidget& window, std::function<void()> tidy_up)
    : gate_(gate), tidy_up_(std::move(tidy_up)) {
  // Only enabled buttons are disabled and remembered, so a button disabled beforehand stays
  // disabled afterwards.
  for (QPushButton* button : window.findChildren<QPushButton*>()) {
    if (!button->isEnabled()) continue;
    button->setEnabled(false);
    disabled_.push_back(button);
  }
}

BusyWindow::~BusyWindow() {
  gate_.let_events_through();
  if (tidy_up_) tidy_up_();
  for (QPushButton* button : disabled_) button->setEnabled(true);
}

}  // namespace tessivane
