/*
 * Answers the schedule viewer's questions with Qt's modal dialogs, and each call blocks until the
 * user closes its dialog. The base class's non-pure methods answer as a cancelled or declined
 * dialog would, with nothing or false, so a test double overrides only what it needs. The desktop
 * class keeps one piece of state, last_folder_: the export-folder, PDF and locks-file dialogs open
 * in it and set it again after each pick, and a cancel leaves it unchanged.
 */
#include "ui/viewer/viewer_dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>

#include "printing/page_size.h"
#include "printing/timetable_painter.h"
#include "ui/viewer/export_settings_dialog.h"

namespace tessivane {

std::optional<std::filesystem::path> DesktopViewerDialogs::choose_export_folder(QWidget& parent) {
  const QString chosen =
      QFileDialog::getExistingDirectory(&parent, "Export all into", last_folder_);
  // Qt returns an empty string on cancel; returning before the assignment keeps the remembered
  // folder.
  if (chosen.isEmpty()) return std::nullopt;
  last_folder_ = chosen;
  return std::filesystem::path(chosen.toStdString());
}

bool DesktopViewerDialogs::confirm_replace(QWidget& parent,
                                           const std::vector<std::filesystem::path>& earlier) {
  QString names;
  // Only file names are listed, each on its own line after the question; /out/a.pdf and /out/b.pdf
  // show as a.pdf and b.pdf.
  for (const auto& file : earlier) names += "\n" + QString::fromStdString(file.filename().string());
  const auto answer = QMessageBox::question(
      &parent, "Tessivane", "The folder holds an earlier export. Replace these files?" + names);
  return answer == QMessageBox::Yes;
}

std::optional<std::filesystem::path> DesktopViewerDialogs::choose_pdf_file(
    QWidget& parent, const std::string& suggested) {
  // The suggested name is joined to the remembered folder, so /home/a/out and room12.pdf give
  // /home/a/out/room12.pdf; with no folder yet, Qt places the bare name.
  const QString start = last_folder_.isEmpty()
                            ? QString::fromStdString(suggested)
                            : QDir(last_folder_).filePath(QString::fromStdString(suggested));
  const QString chosen =
      QFileDialog::getSaveFileName(&parent, "Save as PDF", start, "PDF files (*.pdf)");
  if (chosen.isEmpty()) return std::nullopt;
  // The chosen file's folder, not the file, is remembered, so the next export or locks dialog
  // opens beside it.
  last_folder_ = QFileInfo(chosen).absolutePath();
  return std::filesystem::path(chosen.toStdString());
}

bool DesktopViewerDialogs::print(QWidget& parent, const Timetable& timetable,
                                 const std::string& heading) {
  QPrinter printer;
  // The page size is set before the dialog so it shows as the preselected size; the user may still
  // change it.
  printer.setPageSize(QPageSize(system_page_size()));
  QPrintDialog dialog(&printer, &parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The painter covers the whole printable area in printer units and finishes the job when it is
  // destroyed at the end of the method.
  QPainter painter(&printer);
  paint_timetable(painter, QRectF(0, 0, printer.width(), printer.height()), timetable,
                  QString::fromStdString(heading));
  return true;
}

// These default answers stand for a cancelled dialog: no name, no replacement, no version chosen.
std::optional<std::string> ViewerDialogs::ask_version_name(QWidget&) { return std::nullopt; }

bool ViewerDialogs::confirm_replace_version(QWidget&, const std::string&) { return false; }

std::optional<std::string> ViewerDialogs::choose_version(QWidget&, const std::vector<std::string>&,
                                                         const std::string&) {
  return std::nullopt;
}

// Surrounding spaces are trimmed, and a name of only spaces counts as cancelled: "  Draft 2 "
// gives "Draft 2".
std::optional<std::string> DesktopViewerDialogs::ask_version_name(QWidget& parent) {
  bool accepted = false;
  const QString name = QInputDialog::getText(
      &parent, "Save version", "Name of the version:", QLineEdit::Normal, QString(), &accepted);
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
  // The list is not editable and starts on the first name; an empty chosen text counts as
  // cancelled too.
  const QString chosen = QInputDialog::getItem(&parent, QString::fromStdString(title),
                                               "Version:", items, 0, false, &accepted);
  if (!accepted || chosen.isEmpty()) return std::nullopt;
  return chosen.toStdString();
}

std::optional<RosterSettings> ViewerDialogs::edit_export_settings(QWidget&, const RosterSettings&) {
  return std::nullopt;
}

std::optional<RosterSettings> DesktopViewerDialogs::edit_export_settings(
    QWidget& parent, const RosterSettings& current) {
  // The dialog starts from the current settings, which are read back only after the user accepts.
  ExportSettingsDialog dialog(current, &parent);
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
  // This is a second button beside Close; only a click on it opens the folder, while Close or
  // Escape just dismisses the box.
  QPushButton* open = box.addButton("Open folder", QMessageBox::ActionRole);
  box.exec();
  if (box.clickedButton() == open) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
  }
}

// Unanswered questions keep the schedule and its edits as they are.
bool ViewerDialogs::confirm_discard_edits(QWidget&, const std::string&) { return false; }

// These default answers keep things as they are: no edit, no item, no locks file.
bool ViewerDialogs::confirm_edit(QWidget&, const std::string&) { return false; }

std::optional<std::size_t> ViewerDialogs::choose_from(QWidget&, const std::string&,
                                                      const std::vector<std::string>&) {
  return std::nullopt;
}

std::optional<std::filesystem::path> ViewerDialogs::choose_locks_file(QWidget&, bool) {
  return std::nullopt;
}

bool DesktopViewerDialogs::confirm_discard_edits(QWidget& parent, const std::string& question) {
  const auto answer =
      QMessageBox::question(&parent, "Tessivane", QString::fromStdString(question),
                            QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Cancel);
  return answer == QMessageBox::Discard;
}

bool DesktopViewerDialogs::confirm_edit(QWidget& parent, const std::string& question) {
  return QMessageBox::question(&parent, "Tessivane", QString::fromStdString(question)) ==
         QMessageBox::Yes;
}

std::optional<std::size_t> DesktopViewerDialogs::choose_from(
    QWidget& parent, const std::string& title, const std::vector<std::string>& items) {
  QStringList texts;
  for (const auto& item : items) texts << QString::fromStdString(item);
  bool accepted = false;
  const QString chosen =
      QInputDialog::getItem(&parent, QString::fromStdString(title), QString::fromStdString(title),
                            texts, 0, false, &accepted);
  // The chosen text is mapped back to its index, so with duplicate items the first match is
  // returned; an empty list gives no index.
  const auto found = texts.indexOf(chosen);
  if (!accepted || found < 0) return std::nullopt;
  return static_cast<std::size_t>(found);
}

std::optional<std::filesystem::path> DesktopViewerDialogs::choose_locks_file(QWidget& parent,
                                                                             bool for_export) {
  const QString filter = "Locks files (*.csv)";
  const QString chosen =
      for_export ? QFileDialog::getSaveFileName(&parent, "Export locks", last_folder_, filter)
                 : QFileDialog::getOpenFileName(&parent, "Import locks", last_folder_, filter);
  if (chosen.isEmpty()) return std::nullopt;
  last_folder_ = QFileInfo(chosen).absolutePath();
  return std::filesystem::path(chosen.toStdString());
}

}  // namespace tessivane
