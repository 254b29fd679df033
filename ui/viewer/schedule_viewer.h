// The schedule viewer: a normal, resizable window beside the wizard that
// shows the current schedule the way a scheduler reads it. Its tabs hold the
// master board, the timetable of one student or teacher picked from a
// searchable list, the unmet requests (filterable by course and student),
// the dropped requests, the course summary and the staffing report (the
// sections that still need a teacher, course by course and per department). It prints or saves the
// current timetable as a PDF and exports the whole set into a folder; the
// OneRoster bundle of that set takes its school name and trimester dates
// from the export settings file of the working folder, which the export
// settings dialog writes. Given the window's versions, it also saves the
// schedule shown as a version, opens a saved one in its place and compares
// two in a tab of their own. Given a run's schedule to edit, the master
// board becomes the scheduler's workbench (see board_page.h), and every tab
// follows each edit.
#pragma once

#include <QWidget>
#include <filesystem>
#include <memory>
#include <optional>

#include "reports/master_board.h"
#include "reports/schedule_report.h"
#include "ui/viewer/board_page.h"
#include "ui/viewer/viewer_dialogs.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace tessivane {

class HandlerGuard;
class VersionKeeper;

class ScheduleViewer : public QWidget {
 public:
  ScheduleViewer(ViewerDialogs& dialogs, const HandlerGuard& guard);

  // Shows a new schedule in every tab; the picked person stays picked when
  // the new schedule has someone of that name.
  void show_report(ScheduleReport report);
  // The folder whose schedules are shown; it stays locked while an export
  // of them is written, and its export settings file gives the OneRoster
  // bundle's school name and trimester dates. "." until set.
  void set_working_folder(const std::filesystem::path& folder) {
    working_folder_ = folder;
    board_page_->set_working_folder(folder);
  }
  // The schedule shown from now on, to be edited on the board: the run's
  // records, its schedule with its prep entries (the run's own, an improved
  // one or a version's) and the sections of it that are locked. Called
  // whenever the schedule shown changes; edits not written are dropped.
  void edit_schedule(const RunState& run, const ScheduleGrid& grid_with_preps,
                     std::vector<std::size_t> locked = {});
  bool has_unwritten_edits() const { return board_page_->has_unwritten_edits(); }
  // True when there are no unwritten edits or the user agrees to lose them.
  bool confirm_discarding_edits();
  // Null until a schedule is given to edit.
  const ScheduleWorkbench* workbench() const { return board_page_->workbench(); }

  // Handlers, one per user action.
  void pick_person();
  void filter_people();
  void filter_unmet();
  void print_timetable();
  void save_timetable();
  void export_all_files();
  void save_version();
  void open_version();
  void compare_versions();
  void edit_export_settings();

  // Shows the version buttons and the comparison tab, working on `keeper`.
  void use_versions(VersionKeeper& keeper);

  QTableWidget& board() { return board_page_->board(); }
  BoardPage& board_page() { return *board_page_; }
  QTableWidget& timetable() { return *timetable_; }
  QTableWidget& unmet() { return *unmet_; }
  QTableWidget& dropped() { return *dropped_; }
  QTableWidget& courses() { return *courses_; }
  QTableWidget& staffing() { return *staffing_; }
  QLabel& staffing_note() { return *staffing_note_; }
  QListWidget& people() { return *people_; }
  QLineEdit& people_search() { return *people_search_; }
  QLineEdit& course_filter() { return *course_filter_; }
  QLineEdit& student_filter() { return *student_filter_; }
  QRadioButton& show_teachers() { return *show_teachers_; }
  QTabWidget& tabs() { return *tabs_; }
  QProgressBar& progress() { return *progress_; }
  QPushButton& export_all_button() { return *export_all_; }
  QPushButton& save_version_button() { return *save_version_; }
  QPushButton& open_version_button() { return *open_version_; }
  QPushButton& compare_button() { return *compare_; }
  QPlainTextEdit& comparison() { return *comparison_; }
  QPushButton& export_settings_button() { return *export_settings_; }
  // What the last export has to say: names it could not split.
  QLabel& export_notes() { return *export_notes_; }
  QLabel& export_note() { return *export_note_; }

 protected:
  // Asks before unwritten edits are lost; when the user agrees they are.
  void closeEvent(QCloseEvent* event) override;

 private:
  void createWidgets();
  void layOut();
  void connectHandlers();
  void show_edited(const RunState& shown);
  void fill_other_tabs();
  void fill_people();
  // The timetable now shown, or nothing when nobody is picked.
  const Timetable* current_timetable() const;
  std::string current_heading() const;
  void set_working(bool working);
  void show_export_notes(const std::vector<std::string>& warnings);

  ViewerDialogs& dialogs_;
  const HandlerGuard& guard_;
  ScheduleReport report_;
  // The schedule last edited, until report_ is made from it in full.
  std::optional<RunState> edited_;
  // The tabs besides the board still show the schedule before the last edit.
  bool other_tabs_stale_ = false;
  std::filesystem::path working_folder_ = ".";
  QTabWidget* tabs_ = nullptr;
  BoardPage* board_page_ = nullptr;
  QRadioButton* show_students_ = nullptr;
  QRadioButton* show_teachers_ = nullptr;
  QLineEdit* people_search_ = nullptr;
  QListWidget* people_ = nullptr;
  QTableWidget* timetable_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* save_pdf_ = nullptr;
  QLineEdit* course_filter_ = nullptr;
  QLineEdit* student_filter_ = nullptr;
  QTableWidget* unmet_ = nullptr;
  QTableWidget* dropped_ = nullptr;
  QTableWidget* courses_ = nullptr;
  QTableWidget* staffing_ = nullptr;
  QLabel* staffing_note_ = nullptr;
  QPushButton* export_all_ = nullptr;
  QPushButton* export_settings_ = nullptr;
  QLabel* export_notes_ = nullptr;
  QProgressBar* progress_ = nullptr;
  VersionKeeper* versions_ = nullptr;
  QPushButton* save_version_ = nullptr;
  QPushButton* open_version_ = nullptr;
  QPushButton* compare_ = nullptr;
  QPlainTextEdit* comparison_ = nullptr;
  QLabel* export_note_ = nullptr;  // what the last export wrote
};

}  // namespace tessivane
