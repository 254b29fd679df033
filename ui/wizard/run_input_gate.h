// While a run works on the window's thread, the window must keep drawing and
// notice when the user closes it, but the user's clicks and keys must neither
// act during the run nor pile up and act once it has ended (a second run, a
// jump to another screen). The gate is an application-wide event filter that
// drops the user's input and turns a close of the window into a request that
// the run answers at its next progress point. It is in place from its
// construction to its destruction.
#pragma once

#include <QObject>
#include <functional>
#include <vector>

class QPushButton;
class QWidget;

namespace tessivane {

class RunInputGate : public QObject {
 public:
  explicit RunInputGate(QWidget& window);
  ~RunInputGate() override;
  RunInputGate(const RunInputGate&) = delete;
  RunInputGate& operator=(const RunInputGate&) = delete;

  // Handles the pending events: drawing and timers as ever, the user's input
  // dropped, a close of the window noted.
  void let_events_through();
  // Waits up to `seconds` with the events let through; returns early once a
  // close of the window is noted. `seconds_left`, when given, hears the
  // whole seconds still to wait as each begins: `seconds`, ..., 1.
  void wait(int seconds, const std::function<void(int)>& seconds_left = {});

  bool close_requested() const { return close_requested_; }
  void forget_close_request() { close_requested_ = false; }

  // While one lives the user's input passes, so that a question put to the
  // user can be answered; a close of the window is still only noted.
  class Answering {
   public:
    explicit Answering(RunInputGate& gate) : gate_(gate) { gate_.answering_ = true; }
    ~Answering() { gate_.answering_ = false; }
    Answering(const Answering&) = delete;
    Answering& operator=(const Answering&) = delete;

   private:
    RunInputGate& gate_;
  };

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  bool close_requested_ = false;
  bool answering_ = false;
};

// Disables every enabled button of the window for as long as it lives, for
// work that runs behind a gate (a run, or any other long handler). On the way
// out it lets the queued events through the gate, which drops the input
// that came meanwhile, calls `tidy_up`, and only then enables the buttons
// again: enabling them first would let the queued clicks act.
class BusyWindow {
 public:
  BusyWindow(RunInputGate& gate, QWidget& window, std::function<void()> tidy_up = {});
  ~BusyWindow();
  BusyWindow(const BusyWindow&) = delete;
  BusyWindow& operator=(const BusyWindow&) = delete;

 private:
  RunInputGate& gate_;
  std::function<void()> tidy_up_;
  std::vector<QPushButton*> disabled_;
};

}  // namespace tessivane
