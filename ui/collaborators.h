// What the window asks of the desktop: a file chosen by the user, a pause and
// a message for the user. Abstract so that tests answer the dialog, shorten
// the pause and read the messages; the real ones are in
// desktop_collaborators.h.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

class QWidget;

namespace tessivane {

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // The file the user picked, or nothing when the user cancelled.
  virtual std::optional<std::filesystem::path> choose(QWidget& parent) = 0;
};

class Pause {
 public:
  virtual ~Pause() = default;
  // Blocks for the given time; the window is not serviced meanwhile.
  virtual void pause(int seconds) = 0;
};

class Alerts {
 public:
  virtual ~Alerts() = default;
  // Tells the user that something went wrong; returns once the user has read it.
  virtual void warn(QWidget& parent, const std::string& message) = 0;
};

}  // namespace tessivane
