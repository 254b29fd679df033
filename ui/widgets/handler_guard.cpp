/*
 * Wraps each button press, or any other handler passed to run, in a try block so an exception
 * stops at the guard. The error becomes text, is optionally reworded, is flattened to one console
 * line and, for the alerting variants, is also shown in a warning box.
 */
#include "ui/widgets/handler_guard.h"

#include <QAbstractButton>
#include <algorithm>
#include <exception>
#include <string>

#include "model/error_text.h"
#include "model/render.h"
#include "ui/widgets/collaborators.h"

namespace tessivane {

namespace {

// Flattens a multi-line message into one console line, e.g. "bad\nfile" becomes "bad file".
std::string one_line(std::string message) {
  std::replace(message.begin(), message.end(), '\n', ' ');
  return message;
}

}  // namespace

HandlerGuard::HandlerGuard(QWidget& window, std::ostream& console, Alerts& alerts)
    : window_(window), console_(console), alerts_(alerts) {}

void HandlerGuard::connect(QAbstractButton& button, std::function<void()> handler) const {
  // The lambda holds this guard by pointer, so the guard must live as long as the button can be
  // pressed.
  QObject::connect(&button, &QAbstractButton::clicked, &button,
                   [this, handler = std::move(handler)] { run(handler, false); });
}

void HandlerGuard::connect_alerting(QAbstractButton& button, std::function<void()> handler) const {
  QObject::connect(&button, &QAbstractButton::clicked, &button,
                   [this, handler = std::move(handler)] { run(handler, true); });
}

void HandlerGuard::set_message_wording(std::function<std::string(std::string)> wording) {
  wording_ = std::move(wording);
}

void HandlerGuard::run(const std::function<void()>& handler, bool alert) const {
  try {
    handler();
  } catch (const std::exception& error) {
    report(error_text(error), alert);
  } catch (...) {
    report("An unexpected error stopped this action.", alert);
  }
  // The console may be a pipe; what a press printed should show at once.
  console_.flush();
}

// The rewording comes before the flattening, so any newlines the wording adds are flattened too;
// the flush comes before the warning because the message box blocks until it is closed.
void HandlerGuard::report(const std::string& error, bool alert) const {
  const std::string message = one_line(wording_ ? wording_(error) : error);
  console_line(console_, message);
  console_.flush();
  if (alert) alerts_.warn(window_, message);
}

}  // namespace tessivane
