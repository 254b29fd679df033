/*
 * Qt versions of the window's collaborators.
 */
#include "ui/desktop_collaborators.h"

#include <QFileDialog>
#include <QMessageBox>

#include "ui/run_input_gate.h"

namespace tessivane {

std::optional<std::filesystem::path> DialogFileChooser::choose(QWidget& parent) {
  const QString chosen = QFileDialog::getOpenFileName(&parent);
  // Qt returns an empty name when the dialog is cancelled; that becomes no path.
  if (chosen.isEmpty()) return std::nullopt;
  return std::filesystem::path(chosen.toStdString());
}

void EventLoopPause::pause(int seconds, RunInputGate& gate,
                           const std::function<void(int)>& seconds_left) {
  // The gate does the waiting and reports the seconds left.
  gate.wait(seconds, seconds_left);
}

void MessageBoxAlerts::warn(QWidget& parent, const std::string& message) {
  QMessageBox::warning(&parent, "Tessivane", QString::fromStdString(message));
}

bool MessageBoxAlerts::confirm(QWidget& parent, const std::string& question) {
  // Every answer except Yes counts as no.
  return QMessageBox::question(&parent, "Tessivane", QString::fromStdString(question)) ==
         QMessageBox::Yes;
}

}  // namespace tessivane
