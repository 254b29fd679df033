#include "ui/wizard/desktop_collaborators.h"

#include <QFileDialog>
#include <QMessageBox>

#include "ui/wizard/run_input_gate.h"

namespace tessivane {

std::optional<std::filesystem::path> DialogFileChooser::choose(QWidget& parent) {
  const QString chosen = QFileDialog::getOpenFileName(
      &parent, QString(), QString::fromStdString(last_folder_.string()));
  if (chosen.isEmpty()) return std::nullopt;
  const std::filesystem::path file(chosen.toStdString());
  last_folder_ = file.parent_path();
  return file;
}

void EventLoopPause::pause(int seconds, RunInputGate& gate,
                           const std::function<void(int)>& seconds_left) {
  gate.wait(seconds, seconds_left);
}

void MessageBoxAlerts::warn(QWidget& parent, const std::string& message) {
  QMessageBox::warning(&parent, "Tessivane", QString::fromStdString(message));
}

// Enter and Escape both answer No: a question may come while the user is
// typing, and a stray key must not do what cannot be undone.
bool MessageBoxAlerts::confirm(QWidget& parent, const std::string& question) {
  QMessageBox box(QMessageBox::Question, "Tessivane", QString::fromStdString(question),
                  QMessageBox::Yes | QMessageBox::No, &parent);
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace tessivane
