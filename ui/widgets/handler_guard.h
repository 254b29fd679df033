// The one place where a handler's error stops: it is printed on the console
// as one line, and the event loop goes on. Whatever the handler did before
// the error stays done. No exception ever reaches Qt.
#pragma once

#include <functional>
#include <ostream>
#include <string>

class QAbstractButton;
class QWidget;

namespace tessivane {

class Alerts;

class HandlerGuard {
 public:
  HandlerGuard(QWidget& window, std::ostream& console, Alerts& alerts);

  // Runs `handler` on every press of the button.
  void connect(QAbstractButton& button, std::function<void()> handler) const;
  // The same, and an error is also shown to the user in a message box, in
  // the words of the console line: for the handlers whose failure the user
  // must act on (an upload, the student data check, the run).
  void connect_alerting(QAbstractButton& button, std::function<void()> handler) const;

  // Runs the handler of an action that is not a button press (a drop, a
  // menu entry, a key) as connect_alerting runs a button's.
  void run_alerting(const std::function<void()>& handler) const { run(handler, true); }

  // From now on every error message is passed through `wording` before it
  // is printed and shown.
  void set_message_wording(std::function<std::string(std::string)> wording);

 private:
  void run(const std::function<void()>& handler, bool alert) const;
  void report(const std::string& error, bool alert) const;

  QWidget& window_;
  std::ostream& console_;
  Alerts& alerts_;
  std::function<std::string(std::string)> wording_;
};

}  // namespace tessivane
