// The real collaborators of the window: Qt's file-open dialog, a pause in a
// timed event loop and Qt's message boxes.
#pragma once

#include "ui/widgets/collaborators.h"

namespace tessivane {

// Qt's file-open dialog, without a title or file-type filter; it opens in
// the folder of the last file chosen (the first time, in Qt's default).
class DialogFileChooser : public FileChooser {
 public:
  std::optional<std::filesystem::path> choose(QWidget& parent) override;
  const std::filesystem::path& starting_folder() const { return last_folder_; }

 private:
  std::filesystem::path last_folder_;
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
