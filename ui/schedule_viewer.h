// The schedule viewer: a normal, resizable window beside the wizard that
// shows the current schedule the way a scheduler reads it. Its tabs hold the
// master board, the timetable of one student or teacher picked from a
// searchable list, the unmet requests (filterable by course and student),
// the dropped requests and the course summary. It prints or saves the
// current timetable as a PDF and exports the whole set into a folder; the
// OneRoster bundle of that set takes its school name and trimester dates
// from the export settings file of the working folder, which the export
// settings dialog writes.
#pragma once

#include <QWidget>
#include <filesystem>
#include <memory>

#include "reports/schedule_report.h"
#include "ui/viewer_dialogs.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace tessivane {

class HandlerGuard;

class ScheduleViewer : public QWidget {
 public:
  ScheduleViewer(ViewerDialogs& dialogs, const HandlerGuard& guard);

  // Shows a new schedule in every tab; the picked person stays picked when
  // the new schedule has someone of that name.
  void show_report(ScheduleReport report);
  // Where the export settings file is read and written; "." until set.
  void set_settings_folder(std::filesystem::path folder) { settings_folder_ = std::move(folder); }

  // Handlers, one per user action.
  void pick_person();
  void filter_people();
  void filter_unmet();
  void print_timetable();
  void save_timetable();
  void export_all_files();
  void edit_export_settings();

  QTableWidget& board() { return *board_; }
  QTableWidget& timetable() { return *timetable_; }
  QTableWidget& unmet() { return *unmet_; }
  QTableWidget& dropped() { return *dropped_; }
  QTableWidget& courses() { return *courses_; }
  QListWidget& people() { return *people_; }
  QLineEdit& people_search() { return *people_search_; }
  QLineEdit& course_filter() { return *course_filter_; }
  QLineEdit& student_filter() { return *student_filter_; }
  QRadioButton& show_teachers() { return *show_teachers_; }
  QTabWidget& tabs() { return *tabs_; }
  QProgressBar& progress() { return *progress_; }
  QPushButton& export_all_button() { return *export_all_; }
  QPushButton& export_settings_button() { return *export_settings_; }
  // What the last export has to say: names it could not split.
  QLabel& export_notes() { return *export_notes_; }

 private:
  void createWidgets();
  void layOut();
  void connectHandlers();
  void fill_people();
  // The timetable now shown, or nothing when nobody is picked.
  const Timetable* current_timetable() const;
  std::string current_heading() const;
  void set_working(bool working);
  void show_export_notes(const std::vector<std::string>& warnings);

  ViewerDialogs& dialogs_;
  const HandlerGuard& guard_;
  ScheduleReport report_;
  std::filesystem::path settings_folder_ = ".";
  QTabWidget* tabs_ = nullptr;
  QTableWidget* board_ = nullptr;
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
  QPushButton* export_all_ = nullptr;
  QPushButton* export_settings_ = nullptr;
  QLabel* export_notes_ = nullptr;
  QProgressBar* progress_ = nullptr;
};

// The background of a teacher's board cell with two or more sections.
inline constexpr const char* kClashColour = "#F28B82";

}  // namespace tessivane
