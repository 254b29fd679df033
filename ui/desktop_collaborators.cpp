#include "ui/desktop_collaborators.h"

#include <QFileDialog>
#include <QMessageBox>
#include <chrono>
#include <thread>

namespace tessivane {

std::optional<std::filesystem::path> DialogFileChooser::choose(QWidget& parent) {
  const QString chosen = QFileDialog::getOpenFileName(&parent);
  if (chosen.isEmpty()) return std::nullopt;
  return std::filesystem::path(chosen.toStdString());
}

void SleepingPause::pause(int seconds) {
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
}

void MessageBoxAlerts::warn(QWidget& parent, const std::string& message) {
  QMessageBox::warning(&parent, "Tessivane", QString::fromStdString(message));
}

}  // namespace tessivane
