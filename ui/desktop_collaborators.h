// The real collaborators of the window: Qt's file-open dialog, a pause in a
// timed event loop and Qt's message boxes.
#pragma once

#include "ui/collaborators.h"

namespace tessivane {

// Qt's file-open dialog with Qt's defaults: no title, no file-type filter
// and no starting folder of the program's own.
class DialogFileChooser : public FileChooser {
 public:
  std::optional<std::filesystem::path> choose(QWidget& parent) override;
};

class EventLoopPause : public Pause {
 public:
  void pause(int seconds, RunInputGate& gate,
             const std::function<void(int)>& seconds_left) override;
};

class MessageBoxAlerts : public Alerts {
 public:
  void warn(QWidget& parent, const std::string& message) override;
  // No is the default answer.
  bool confirm(QWidget& parent, const std::string& question) override;
};

}  // namespace tessivane
