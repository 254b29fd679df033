// What the schedule viewer asks of the desktop: a folder for the export, a
// yes or no before replacing earlier exports, a file name for one saved
// timetable, the printer, a note for the user, and the news that an export
// is written, with a way to open its folder. Abstract so that tests answer
// them; the real ones are Qt's dialogs, which open in the folder last chosen.
#pragma once

#include <QPageSize>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "reports/timetables.h"

class QWidget;

namespace tessivane {

class ViewerDialogs {
 public:
  virtual ~ViewerDialogs() = default;
  // The folder the user picked, or nothing when the user cancelled.
  virtual std::optional<std::filesystem::path> choose_export_folder(QWidget& parent) = 0;
  // Whether the listed earlier files may be replaced.
  virtual bool confirm_replace(QWidget& parent,
                               const std::vector<std::filesystem::path>& earlier) = 0;
  virtual std::optional<std::filesystem::path> choose_pdf_file(QWidget& parent,
                                                               const std::string& suggested) = 0;
  // Prints the timetable on a printer the user picks; false when cancelled.
  virtual bool print(QWidget& parent, const Timetable& timetable, const std::string& heading) = 0;
  // Tells the user something to do; returns once read.
  virtual void tell(QWidget& parent, const std::string& message) = 0;
  // Says what the export wrote where, offering to open the folder.
  virtual void exported(QWidget& parent, const std::filesystem::path& folder,
                        const std::string& message) = 0;
};

class DesktopViewerDialogs : public ViewerDialogs {
 public:
  std::optional<std::filesystem::path> choose_export_folder(QWidget& parent) override;
  bool confirm_replace(QWidget& parent, const std::vector<std::filesystem::path>& earlier) override;
  std::optional<std::filesystem::path> choose_pdf_file(QWidget& parent,
                                                       const std::string& suggested) override;
  bool print(QWidget& parent, const Timetable& timetable, const std::string& heading) override;
  void tell(QWidget& parent, const std::string& message) override;
  void exported(QWidget& parent, const std::filesystem::path& folder,
                const std::string& message) override;

 private:
  QString last_folder_;  // empty: Qt's own choice
};

}  // namespace tessivane
