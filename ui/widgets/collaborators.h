// What the window asks of the desktop: a file chosen by the user, a pause, a
// message for the user and a question to the user. Abstract so that tests answer the dialog,
// shorten the pause and read the messages; the real ones are in ui/wizard/desktop_collaborators.h.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace tessivane {

class RunInputGate;

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // The file the user picked, or nothing when the user cancelled.
  virtual std::optional<std::filesystem::path> choose(QWidget& parent) = 0;
};

class Pause {
 public:
  virtual ~Pause() = default;
  // Waits the given time before a run, the run's gate in place: the window
  // keeps drawing, and a close of the window cuts the wait short. Calls
  // `seconds_left` with the whole seconds still to wait, from `seconds`
  // down to 1, as each begins.
  virtual void pause(int seconds, RunInputGate& gate,
                     const std::function<void(int)>& seconds_left) = 0;
};

class Alerts {
 public:
  virtual ~Alerts() = default;
  // Tells the user that something went wrong; returns once the user has read it.
  virtual void warn(QWidget& parent, const std::string& message) = 0;
  // Asks the user a yes-or-no question; true for yes.
  virtual bool confirm(QWidget& parent, const std::string& question) = 0;
};

}  // namespace tessivane
