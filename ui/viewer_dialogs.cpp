/*
 * Opens Qt's modal dialogs for the schedule viewer, and each call blocks until the user closes its
 * dialog. DesktopViewerDialogs remembers one folder in last_folder_: the export-folder and PDF
 * dialogs open there and set it after each pick, while a cancel leaves it as it was. The version
 * questions fall back on the answers a cancelled dialog would give, and the export-settings editor
 * returns its results only once accepted.
 */
#include "ui/viewer_dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>

#include "printing/page_size.h"
#include "printing/timetable_painter.h"
#include "ui/export_settings_dialog.h"

namespace tessivane {

std::optional<std::filesystem::path> DesktopViewerDialogs::choose_export_folder(QWidget& parent) {
  const QString chosen =
      QFileDialog::getExistingDirectory(&parent, "Export all into", last_folder_);
  // An empty string from Qt means cancelled, and the remembered folder stays.
  if (chosen.isEmpty()) return std::nullopt;
  last_folder_ = chosen;
  return std::filesystem::path(chosen.toStdString());
}

bool DesktopViewerDialogs::confirm_replace(QWidget& parent,
                                           const std::vector<std::filesystem::path>& earlier) {
  QString names;
  // Each earlier file shows by name only, on its own line: /out/a.pdf shows as a.pdf.
  for (const auto& file : earlier) names += "\n" + QString::fromStdString(file.filename().string());
  const auto answer = QMessageBox::question(
      &parent, "Tessivane", "The folder holds an earlier export. Replace these files?" + names);
  return answer == QMessageBox::Yes;
}

std::optional<std::filesystem::path> DesktopViewerDialogs::choose_pdf_file(
    QWidget& parent, const std::string& suggested) {
  // With a remembered folder /home/a/out, room12.pdf starts as /home/a/out/room12.pdf; without
  // one, Qt places the bare name.
  const QString start = last_folder_.isEmpty()
                            ? QString::fromStdString(suggested)
                            : QDir(last_folder_).filePath(QString::fromStdString(suggested));
  const QString chosen =
      QFileDialog::getSaveFileName(&parent, "Save as PDF", start, "PDF files (*.pdf)");
  if (chosen.isEmpty()) return std::nullopt;
  // Remembers the folder holding the PDF, so the export-folder dialog opens there next.
  last_folder_ = QFileInfo(chosen).absolutePath();
  return std::filesystem::path(chosen.toStdString());
}

bool DesktopViewerDialogs::print(QWidget& parent, const Timetable& timetable,
                                 const std::string& heading) {
  QPrinter printer;
  // Set before the dialog opens so it appears preselected.
  printer.setPageSize(QPageSize(system_page_size()));
  QPrintDialog dialog(&printer, &parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  QPainter painter(&printer);
  // Paints on the full printable area; the painter ends the print job as it goes out of scope.
  paint_timetable(painter, QRectF(0, 0, printer.width(), printer.height()), timetable,
                  QString::fromStdString(heading));
  return true;
}

// Without a dialog, each version question answers as cancelled or declined.
std::optional<std::string> ViewerDialogs::ask_version_name(QWidget&) { return std::nullopt; }

bool ViewerDialogs::confirm_replace_version(QWidget&, const std::string&) { return false; }

std::optional<std::string> ViewerDialogs::choose_version(QWidget&, const std::vector<std::string>&,
                                                         const std::string&) {
  return std::nullopt;
}

std::optional<std::string> DesktopViewerDialogs::ask_version_name(QWidget& parent) {
  bool accepted = false;
  const QString name = QInputDialog::getText(
      &parent, "Save version", "Name of the version:", QLineEdit::Normal, QString(), &accepted);
  // A name of only spaces counts as cancelled; any other name is kept without its surrounding
  // spaces.
  if (!accepted || name.trimmed().isEmpty()) return std::nullopt;
  return name.trimmed().toStdString();
}

bool DesktopViewerDialogs::confirm_replace_version(QWidget& parent, const std::string& name) {
  const auto answer = QMessageBox::question(
      &parent, "Tessivane",
      "A version named \"" + QString::fromStdString(name) + "\" is saved already. Replace it?");
  return answer == QMessageBox::Yes;
}

std::optional<std::string> DesktopViewerDialogs::choose_version(
    QWidget& parent, const std::vector<std::string>& names, const std::string& title) {
  QStringList items;
  for (const auto& name : names) items << QString::fromStdString(name);
  bool accepted = false;
  const QString chosen = QInputDialog::getItem(&parent, QString::fromStdString(title),
                                               "Version:", items, 0, false, &accepted);
  // The list is not editable and starts at the first entry; an empty chosen text is treated as
  // cancelled.
  if (!accepted || chosen.isEmpty()) return std::nullopt;
  return chosen.toStdString();
}

std::optional<RosterSettings> ViewerDialogs::edit_export_settings(QWidget&,
                                                                 const RosterSettings&) {
  return std::nullopt;
}

std::optional<RosterSettings> DesktopViewerDialogs::edit_export_settings(
    QWidget& parent, const RosterSettings& current) {
  ExportSettingsDialog dialog(current, &parent);
  // Settings are read from the dialog only after it is accepted.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.settings();
}

void DesktopViewerDialogs::tell(QWidget& parent, const std::string& message) {
  QMessageBox::information(&parent, "Tessivane", QString::fromStdString(message));
}

void DesktopViewerDialogs::exported(QWidget& parent, const std::filesystem::path& folder,
                                    const std::string& message) {
  QMessageBox box(QMessageBox::Information, "Tessivane", QString::fromStdString(message),
                  QMessageBox::Close, &parent);
  QPushButton* open = box.addButton("Open folder", QMessageBox::ActionRole);
  // Close or Escape dismisses the box; only the Open folder button opens the folder, as a local
  // file URL.
  box.exec();
  if (box.clickedButton() == open) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
  }
}

}  // namespace tessivane
