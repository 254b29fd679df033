/*
 * Builds the viewer window's widgets, places them in tabs over a bottom bar and wires each user
 * action to one handler. show_report replaces report_ whole. show_edited, which the board page
 * calls back after each edit, rebuilds only the board and sets edited_ and other_tabs_stale_, so
 * fill_other_tabs makes the full report later, on a tab change or before an export. Version
 * actions work only after use_versions has set versions_. set_working disables the buttons and
 * shows progress around an export.
 */
#include "ui/viewer/schedule_viewer.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "model/folder_lock.h"
#include "model/input_error.h"
#include "model/render.h"
#include "printing/export_all.h"
#include "printing/page_size.h"
#include "printing/timetable_pdf.h"
#include "reports/schedule_index.h"
#include "ui/viewer/report_tables.h"
#include "ui/viewer/search_text.h"
#include "ui/widgets/handler_guard.h"
#include "versions/version_keeper.h"

namespace tessivane {

namespace {

constexpr int kWidth = 1100;
constexpr int kHeight = 700;
constexpr int kPeopleListWidth = 260;
// Columns of the unmet table that filter_unmet searches: student, course code and course name, so
// these must match the layout of unmet_table.
constexpr int kCourseColumn = 2;
constexpr int kCodeColumn = 1;
constexpr int kStudentColumn = 0;
// Warnings of an export shown under the tabs; the rest are counted.
constexpr std::size_t kNotesShown = 5;

QTableWidget* make_table(QWidget& parent, const char* name) {
  auto* table = new QTableWidget(&parent);
  table->setObjectName(name);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setWordWrap(true);
  return table;
}

// An empty search matches every row, even one with no item in that column; otherwise the cell text
// goes through search_matches.
bool contains(const QTableWidgetItem* item, const QString& text) {
  return text.isEmpty() || (item != nullptr && search_matches(item->text(), text));
}

constexpr const char* kPickSomeone =
    "Pick a student or a teacher first: choose Students or Teachers above the list, then "
    "click a name (type in the search box to find it).";

// "Wrote 6 files into /home/ann/exports: Student_Timetables.pdf, …"
std::string export_written_text(const std::filesystem::path& folder) {
  // The count and the names come from export_file_names rather than from reading the folder.
  return "Wrote " + std::to_string(export_file_names().size()) + " files into " + folder.string() +
         ": " + word_list(export_file_names(), " and ") + ".";
}

}  // namespace

ScheduleViewer::ScheduleViewer(ViewerDialogs& dialogs, const HandlerGuard& guard)
    : QWidget(nullptr, Qt::Window), dialogs_(dialogs), guard_(guard) {
  // The widgets must exist before layOut places them and connectHandlers wires them; show_report
  // with an empty report then fills every tab.
  createWidgets();
  layOut();
  connectHandlers();
  show_report({});
}

void ScheduleViewer::createWidgets() {
  setObjectName("schedule_viewer");
  setWindowTitle("Tessivane: schedule");
  resize(kWidth, kHeight);
  tabs_ = new QTabWidget(this);
  // The board page calls this back after each edit with the schedule it now shows and its locks:
  // the versions get them first, then show_edited updates the tabs.
  board_page_ = new BoardPage(*this, dialogs_, guard_,
                              [this](const RunState& shown, std::vector<LockedPlacement> locks) {
                                if (versions_ != nullptr) versions_->show(shown, std::move(locks));
                                show_edited(shown);
                              });
  show_students_ = new QRadioButton("Students", this);
  show_students_->setChecked(true);
  show_teachers_ = new QRadioButton("Teachers", this);
  people_search_ = new QLineEdit(this);
  people_search_->setPlaceholderText("Search names");
  people_ = new QListWidget(this);
  people_->setObjectName("people");
  timetable_ = make_table(*this, "timetable");
  print_ = new QPushButton("Print…", this);
  save_pdf_ = new QPushButton("Save as PDF…", this);
  course_filter_ = new QLineEdit(this);
  course_filter_->setPlaceholderText("Course code or name");
  student_filter_ = new QLineEdit(this);
  student_filter_->setPlaceholderText("Student name");
  unmet_ = make_table(*this, "unmet");
  dropped_ = make_table(*this, "dropped");
  courses_ = make_table(*this, "courses");
  courses_->setSortingEnabled(true);
  staffing_ = make_table(*this, "staffing");
  staffing_->setSortingEnabled(true);
  staffing_note_ = new QLabel(this);
  staffing_note_->setObjectName("staffing_note");
  staffing_note_->setWordWrap(true);
  export_all_ = new QPushButton("Export all…", this);
  export_all_->setObjectName("export_all");
  export_settings_ = new QPushButton("Export settings…", this);
  export_settings_->setObjectName("export_settings");
  export_notes_ = new QLabel(this);
  export_notes_->setObjectName("export_notes");
  export_notes_->setWordWrap(true);
  export_notes_->hide();
  progress_ = new QProgressBar(this);
  progress_->hide();
  save_version_ = new QPushButton("Save version…", this);
  save_version_->setObjectName("save_version");
  open_version_ = new QPushButton("Open version…", this);
  open_version_->setObjectName("open_version");
  compare_ = new QPushButton("Compare…", this);
  compare_->setObjectName("compare_versions");
  comparison_ = new QPlainTextEdit(this);
  comparison_->setObjectName("comparison");
  comparison_->setReadOnly(true);
  comparison_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The version widgets start hidden, and use_versions shows them; export_note_ stays hidden until
  // an export is written.
  for (QWidget* widget :
       {static_cast<QWidget*>(save_version_), static_cast<QWidget*>(open_version_),
        static_cast<QWidget*>(compare_), static_cast<QWidget*>(comparison_)})
    widget->hide();
  export_note_ = new QLabel(this);
  export_note_->setObjectName("export_note");
  export_note_->setWordWrap(true);
  export_note_->hide();
}

void ScheduleViewer::layOut() {
  auto* people_side = new QVBoxLayout;
  auto* which = new QHBoxLayout;
  which->addWidget(show_students_);
  which->addWidget(show_teachers_);
  people_side->addLayout(which);
  people_side->addWidget(people_search_);
  people_side->addWidget(people_);
  people_->setMaximumWidth(kPeopleListWidth);
  people_search_->setMaximumWidth(kPeopleListWidth);
  auto* timetable_side = new QVBoxLayout;
  timetable_side->addWidget(timetable_);
  auto* timetable_buttons = new QHBoxLayout;
  timetable_buttons->addStretch();
  timetable_buttons->addWidget(print_);
  timetable_buttons->addWidget(save_pdf_);
  timetable_side->addLayout(timetable_buttons);
  // The page widgets are made without a parent and are reparented when addTab puts them into the
  // tab widget.
  auto* timetables = new QWidget;
  auto* timetables_layout = new QHBoxLayout(timetables);
  timetables_layout->addLayout(people_side);
  timetables_layout->addLayout(timetable_side, 1);

  auto* unmet = new QWidget;
  auto* filters = new QHBoxLayout;
  filters->addWidget(new QLabel("Course:"));
  filters->addWidget(course_filter_);
  filters->addWidget(new QLabel("Student:"));
  filters->addWidget(student_filter_);
  auto* unmet_layout = new QVBoxLayout(unmet);
  unmet_layout->addLayout(filters);
  unmet_layout->addWidget(unmet_);

  tabs_->addTab(board_page_, "Master board");
  tabs_->addTab(timetables, "Timetables");
  tabs_->addTab(unmet, "Unmet requests");
  tabs_->addTab(dropped_, "Dropped requests");
  tabs_->addTab(courses_, "Courses");
  auto* staffing = new QWidget;
  auto* staffing_layout = new QVBoxLayout(staffing);
  staffing_layout->addWidget(staffing_note_);
  staffing_layout->addWidget(staffing_, 1);
  tabs_->addTab(staffing, "Staffing");

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(progress_, 1);
  bottom->addWidget(save_version_);
  bottom->addWidget(open_version_);
  bottom->addWidget(compare_);
  bottom->addWidget(export_note_, 1);
  bottom->addStretch();
  bottom->addWidget(export_settings_);
  bottom->addWidget(export_all_);
  auto* whole = new QVBoxLayout(this);
  whole->addWidget(tabs_, 1);
  whole->addWidget(export_notes_);
  whole->addLayout(bottom);
}

void ScheduleViewer::connectHandlers() {
  // Changing tab is what brings the other tabs up to date after an edit; the board is already
  // current.
  connect(tabs_, &QTabWidget::currentChanged, this, [this] {
    if (other_tabs_stale_) fill_other_tabs();
  });
  connect(people_, &QListWidget::currentRowChanged, this, [this] { pick_person(); });
  connect(people_search_, &QLineEdit::textChanged, this, [this] { filter_people(); });
  connect(show_teachers_, &QRadioButton::toggled, this, [this] { fill_people(); });
  connect(course_filter_, &QLineEdit::textChanged, this, [this] { filter_unmet(); });
  connect(student_filter_, &QLineEdit::textChanged, this, [this] { filter_unmet(); });
  // Only the unmet and dropped tables wrap their last column, so only they refit their rows when
  // resized.
  for (QTableWidget* table : {unmet_, dropped_}) keep_rows_fitted(*table);
  guard_.connect_alerting(*print_, [this] { print_timetable(); });
  guard_.connect_alerting(*save_pdf_, [this] { save_timetable(); });
  guard_.connect_alerting(*export_all_, [this] { export_all_files(); });
  guard_.connect_alerting(*save_version_, [this] { save_version(); });
  guard_.connect_alerting(*open_version_, [this] { open_version(); });
  guard_.connect_alerting(*compare_, [this] { compare_versions(); });
  guard_.connect_alerting(*export_settings_, [this] { edit_export_settings(); });
}

void ScheduleViewer::show_report(ScheduleReport report) {
  // Dropping the pending edited schedule keeps fill_other_tabs from overwriting the new report_
  // with it.
  edited_.reset();
  report_ = std::move(report);
  board_page_->show_board(report_.board);
  fill_other_tabs();
}

// After an edit the board shows at once; the rest of the report and the
// other tabs, which take longer at thousands of students, when they are next
// shown or the export needs them.
void ScheduleViewer::show_edited(const RunState& shown) {
  edited_ = shown;
  // Only the board is rebuilt from the edited state here; the full report waits in edited_.
  report_.board = master_board(shown, ScheduleIndex(shown, final_grid(shown)));
  board_page_->show_board(report_.board);
  other_tabs_stale_ = true;
  // When another tab is in view it would show the old schedule, so everything is refilled at once.
  if (tabs_->currentWidget() != board_page_) fill_other_tabs();
}

void ScheduleViewer::fill_other_tabs() {
  // The flag is cleared first, so a call from any path counts as bringing the tabs up to date.
  other_tabs_stale_ = false;
  // The full report is made once from the edited schedule, and edited_ is cleared, so later calls
  // reuse report_.
  if (edited_) {
    report_ = make_schedule_report(*edited_);
    edited_.reset();
  }
  fill_text_table(*unmet_, unmet_table(report_.unmet));
  fit_to_wrapped_last_column(*unmet_);
  fill_text_table(*dropped_, dropped_table(report_.dropped));
  fit_to_wrapped_last_column(*dropped_);
  fill_text_table(*courses_, courses_table(report_.courses));
  fill_text_table(*staffing_, staffing_table(report_.staffing));
  staffing_note_->setText(QString::fromStdString(tessivane::staffing_note(report_.staffing)));
  // The unmet filters are applied again because fill_text_table unhid every row.
  filter_unmet();
  fill_people();
}

void ScheduleViewer::edit_schedule(const RunState& run, const ScheduleGrid& grid_with_preps,
                                   std::vector<std::size_t> locked) {
  board_page_->edit(run, grid_with_preps, std::move(locked));
}

namespace {

constexpr const char* kEditsWouldBeLost =
    "The schedule has edits that are not written yet; they will be lost. Discard them?";

}  // namespace

bool ScheduleViewer::confirm_discarding_edits() {
  return board_page_->confirm_discarding_edits(kEditsWouldBeLost);
}

void ScheduleViewer::closeEvent(QCloseEvent* event) {
  if (!confirm_discarding_edits()) {
    event->ignore();
    return;
  }
  board_page_->discard_edits();
  event->accept();
}

void ScheduleViewer::fill_people() {
  // The picked person is kept by name and found again by exact match. For example, if "Ann Lee" is
  // picked and the new list has her at row 4, row 4 is picked; if she is missing, or the list
  // changed between students and teachers, row -1 leaves nobody picked.
  const QString picked = people_->currentItem() ? people_->currentItem()->text() : QString();
  const auto& timetables =
      show_teachers_->isChecked() ? report_.teacher_timetables : report_.student_timetables;
  // Signals are blocked so that clearing and reselecting do not call pick_person each time; it
  // runs once at the end.
  people_->blockSignals(true);
  people_->clear();
  for (const auto& timetable : timetables)
    people_->addItem(QString::fromStdString(timetable.owner));
  const auto same = people_->findItems(picked, Qt::MatchExactly);
  people_->setCurrentRow(picked.isEmpty() || same.isEmpty() ? -1 : people_->row(same.front()));
  people_->blockSignals(false);
  filter_people();
  pick_person();
}

void ScheduleViewer::pick_person() { fill_timetable(*timetable_, current_timetable()); }

void ScheduleViewer::filter_people() {
  const QString text = people_search_->text();
  for (int row = 0; row < people_->count(); ++row) {
    QListWidgetItem* item = people_->item(row);
    item->setHidden(!search_matches(item->text(), text));
  }
}

void ScheduleViewer::filter_unmet() {
  const QString course = course_filter_->text();
  const QString student = student_filter_->text();
  for (int row = 0; row < unmet_->rowCount(); ++row) {
    const bool course_fits = contains(unmet_->item(row, kCodeColumn), course) ||
                             contains(unmet_->item(row, kCourseColumn), course);
    const bool student_fits = contains(unmet_->item(row, kStudentColumn), student);
    unmet_->setRowHidden(row, !(course_fits && student_fits));
  }
}

const Timetable* ScheduleViewer::current_timetable() const {
  const int row = people_->currentRow();
  const auto& timetables =
      show_teachers_->isChecked() ? report_.teacher_timetables : report_.student_timetables;
  // List rows match the timetables vector index by index, because fill_people adds one item per
  // timetable in order and filtering only hides items. Row -1 or a row past the end gives null.
  if (row < 0 || static_cast<std::size_t>(row) >= timetables.size()) return nullptr;
  return &timetables[static_cast<std::size_t>(row)];
}

std::string ScheduleViewer::current_heading() const {
  return show_teachers_->isChecked() ? "Teacher timetable" : "Student timetable";
}

void ScheduleViewer::print_timetable() {
  const Timetable* timetable = current_timetable();
  if (timetable == nullptr) {
    dialogs_.tell(*this, kPickSomeone);
    return;
  }
  dialogs_.print(*this, *timetable, current_heading());
}

void ScheduleViewer::save_timetable() {
  const Timetable* timetable = current_timetable();
  if (timetable == nullptr) {
    dialogs_.tell(*this, kPickSomeone);
    return;
  }
  // The suggested file name is the owner's name plus .pdf; if the chooser is cancelled it returns
  // nothing and this ends.
  const auto file = dialogs_.choose_pdf_file(*this, timetable->owner + ".pdf");
  if (!file) return;
  write_timetables_pdf(*file, {*timetable}, QString::fromStdString(current_heading()),
                       system_page_size());
}

void ScheduleViewer::export_all_files() {
  // Stale tabs are refilled first, so report_ holds the edited schedule that is exported.
  if (other_tabs_stale_) fill_other_tabs();
  const auto folder = dialogs_.choose_export_folder(*this);
  if (!folder) return;
  // The user is asked only when files with the export's names already exist; saying no ends before
  // anything is locked or written.
  const auto earlier = existing_files(*folder, export_file_names());
  if (!earlier.empty() && !dialogs_.confirm_replace(*this, earlier)) return;
  // The settings are read before the buttons are disabled, so an error from a faulty settings file
  // passes out of this method with the window unchanged.
  const RosterSettings settings = read_roster_settings(working_folder_, local_today());
  set_working(true);
  std::vector<std::string> warnings;
  // The catch only re-enables the buttons and rethrows, so a failed export leaves the window
  // usable and passes the error on.
  try {
    // The working folder stays locked for as long as lock lives, which covers the whole export;
    // the lock is also handed to export_all.
    const FolderLock lock(working_folder_);
    warnings =
        export_all(*folder, report_, settings, lock, [this](std::size_t done, std::size_t total) {
          progress_->setMaximum(static_cast<int>(total));
          progress_->setValue(static_cast<int>(done));
          // processEvents repaints the progress bar while user input stays queued, so clicks are
          // not handled in the middle of the export.
          QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
  } catch (...) {
    set_working(false);
    throw;
  }
  set_working(false);
  show_export_notes(warnings);
  const std::string message = export_written_text(*folder);
  export_note_->setText(QString::fromStdString(message));
  export_note_->show();
  // One box says what was written and what to note about it.
  std::string told = message;
  if (!warnings.empty()) told += "\n\nPlease note:";
  for (const auto& warning : warnings) told += "\n" + warning;
  dialogs_.exported(*this, *folder, told);
}

void ScheduleViewer::use_versions(VersionKeeper& keeper) {
  versions_ = &keeper;
  for (QWidget* widget : {static_cast<QWidget*>(save_version_),
                          static_cast<QWidget*>(open_version_), static_cast<QWidget*>(compare_)})
    widget->show();
  // The tab is added only once, however often use_versions is called.
  if (tabs_->indexOf(comparison_) < 0) tabs_->addTab(comparison_, "Comparison");
}

void ScheduleViewer::save_version() {
  if (versions_ == nullptr) return;
  const auto name = dialogs_.ask_version_name(*this);
  if (!name) return;
  const auto names = versions_->names();
  // A name already in use needs confirmation, and taken is passed on to save.
  const bool taken = std::find(names.begin(), names.end(), *name) != names.end();
  if (taken && !dialogs_.confirm_replace_version(*this, *name)) return;
  versions_->save(*name, taken);
}

void ScheduleViewer::open_version() {
  if (versions_ == nullptr) return;
  const auto name = dialogs_.choose_version(*this, versions_->names(), "Open version");
  // The version is chosen before the user is asked about unwritten edits, so cancelling either
  // step keeps the current schedule.
  if (!name || !confirm_discarding_edits()) return;
  const RunState& opened = versions_->open(*name);
  // While a schedule is being edited, the opened version's grid goes onto the board with the
  // current run's records and the locks the versions now show; otherwise the version is shown as a
  // plain report.
  if (const RunState* run = board_page_->run()) {
    std::vector<std::size_t> locked;
    for (const LockedPlacement& lock : versions_->shown_locks()) locked.push_back(lock.section);
    // Editing shows the schedule to the versions anew, which replaces `opened`.
    const RunState records = *run;
    // The grid is copied before edit_schedule for the same reason as the records.
    const ScheduleGrid grid = opened.chosen_grid_with_preps;
    edit_schedule(records, grid, std::move(locked));
  } else {
    show_report(make_schedule_report(opened));
  }
  tabs_->setCurrentWidget(board_page_);
}

void ScheduleViewer::compare_versions() {
  if (versions_ == nullptr) return;
  const auto names = versions_->names();
  // Two picks are made from the same list; cancelling either ends the comparison, and nothing
  // forbids picking one version twice.
  const auto before = dialogs_.choose_version(*this, names, "Compare: the earlier version");
  if (!before) return;
  const auto after = dialogs_.choose_version(*this, names, "Compare with");
  if (!after) return;
  QString text;
  for (const auto& line : versions_->compare(*before, *after))
    text += QString::fromStdString(line) + '\n';
  comparison_->setPlainText(text);
  tabs_->setCurrentWidget(comparison_);
}

void ScheduleViewer::show_export_notes(const std::vector<std::string>& warnings) {
  QStringList lines;
  // For example, 8 warnings show the first 5 and then "… and 3 more"; with no warnings the label
  // is hidden.
  for (std::size_t w = 0; w < warnings.size() && w < kNotesShown; ++w)
    lines << QString::fromStdString(warnings[w]);
  if (warnings.size() > kNotesShown)
    lines << QString("… and %1 more").arg(warnings.size() - kNotesShown);
  export_notes_->setText(lines.join('\n'));
  export_notes_->setVisible(!warnings.empty());
}

// A faulty settings file is replaced by what the user accepts; the dialog
// then starts from the defaults.
void ScheduleViewer::edit_export_settings() {
  // Today's defaults are the fallback: a settings file that fails with InputError leaves them in
  // place, and any other exception passes on.
  RosterSettings current = default_roster_settings(local_today());
  try {
    current = read_roster_settings(working_folder_, local_today());
  } catch (const InputError&) {
  }
  const auto chosen = dialogs_.edit_export_settings(*this, current);
  // Nothing is written when the dialog is cancelled.
  if (chosen) save_roster_settings(working_folder_, *chosen);
}

void ScheduleViewer::set_working(bool working) {
  // The version buttons are disabled too, even while hidden; progress resets to 0 both when work
  // starts and when it ends.
  for (QPushButton* button :
       {export_all_, export_settings_, print_, save_pdf_, save_version_, open_version_, compare_})
    button->setEnabled(!working);
  progress_->setValue(0);
  progress_->setVisible(working);
  // Processing events here lets the disabled buttons and the progress bar paint before the export
  // blocks the event loop.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace tessivane
