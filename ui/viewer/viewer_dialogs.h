// What the schedule viewer asks of the desktop: a folder for the export, a
// yes or no before replacing earlier exports, a file name for one saved
// timetable, the printer, a note for the user, the news that an export is
// written (with a way to open its folder), versions, the export settings
// and the questions of editing the schedule.
// Abstract so that tests answer them; the real ones are Qt's dialogs, which
// open in the folder last chosen.
#pragma once

#include <QPageSize>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "reports/roster_settings.h"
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

  // Versions: a name for a new one, whether to replace a saved one of that
  // name, and one of the saved names (`title` says what for). Dialogs a
  // test does not answer count as cancelled.
  virtual std::optional<std::string> ask_version_name(QWidget& parent);
  virtual bool confirm_replace_version(QWidget& parent, const std::string& name);
  virtual std::optional<std::string> choose_version(QWidget& parent,
                                                    const std::vector<std::string>& names,
                                                    const std::string& title);
  // The settings the user accepted (checked), or nothing when cancelled.
  virtual std::optional<RosterSettings> edit_export_settings(QWidget& parent,
                                                             const RosterSettings& current);
  // Tells the user something to do; returns once read.
  virtual void tell(QWidget& parent, const std::string& message) {
    (void)parent;
    (void)message;
  }
  // Says what the export wrote where, offering to open the folder.
  virtual void exported(QWidget& parent, const std::filesystem::path& folder,
                        const std::string& message) {
    (void)parent;
    (void)folder;
    (void)message;
  }

  // Editing the schedule. Whether to go on although the edits not written
  // yet will be lost (`question` says why they would be).
  virtual bool confirm_discard_edits(QWidget& parent, const std::string& question);
  // Whether to make an edit that wants a second thought: giving a section
  // to a teacher who did not list its course, closing a section.
  virtual bool confirm_edit(QWidget& parent, const std::string& question);
  // The index of the item picked (a course to open, a teacher), or nothing
  // when cancelled.
  virtual std::optional<std::size_t> choose_from(QWidget& parent, const std::string& title,
                                                 const std::vector<std::string>& items);
  // The locks file to import, or to export to.
  virtual std::optional<std::filesystem::path> choose_locks_file(QWidget& parent, bool for_export);
};

class DesktopViewerDialogs : public ViewerDialogs {
 public:
  std::optional<std::filesystem::path> choose_export_folder(QWidget& parent) override;
  bool confirm_replace(QWidget& parent, const std::vector<std::filesystem::path>& earlier) override;
  std::optional<std::filesystem::path> choose_pdf_file(QWidget& parent,
                                                       const std::string& suggested) override;
  bool print(QWidget& parent, const Timetable& timetable, const std::string& heading) override;
  std::optional<std::string> ask_version_name(QWidget& parent) override;
  bool confirm_replace_version(QWidget& parent, const std::string& name) override;
  std::optional<std::string> choose_version(QWidget& parent, const std::vector<std::string>& names,
                                            const std::string& title) override;
  std::optional<RosterSettings> edit_export_settings(QWidget& parent,
                                                     const RosterSettings& current) override;
  void tell(QWidget& parent, const std::string& message) override;
  void exported(QWidget& parent, const std::filesystem::path& folder,
                const std::string& message) override;
  bool confirm_discard_edits(QWidget& parent, const std::string& question) override;
  bool confirm_edit(QWidget& parent, const std::string& question) override;
  std::optional<std::size_t> choose_from(QWidget& parent, const std::string& title,
                                         const std::vector<std::string>& items) override;
  std::optional<std::filesystem::path> choose_locks_file(QWidget& parent, bool for_export) override;

 private:
  QString last_folder_;  // empty: Qt's own choice
};

}  // namespace tessivane
