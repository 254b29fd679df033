/*
 * Hosts the master board and, once edit() is called, a ScheduleWorkbench for the schedule with the
 * controls around it. edit() copies the run, builds the workbench and keeps the given grid and
 * locks as the written baseline. Each change (a board edit through make_edit, undo, redo, re-seat,
 * a lock import) ends in refresh. refresh recomputes marks_, calls schedule_changed_, rebuilds the
 * problem list and updates the buttons. write_schedule moves the baseline to what it wrote, and
 * discard_edits starts editing again from that baseline. Every path after edit() assumes
 * workbench_ is set.
 */
#include "ui/viewer/board_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "model/atomic_file.h"
#include "model/codes.h"
#include "model/folder_lock.h"
#include "model/input_error.h"
#include "model/locks_file.h"
#include "model/render.h"
#include "reports/schedule_files.h"
#include "reports/schedules_beside_plain.h"
#include "ui/viewer/figures_bar.h"
#include "ui/viewer/report_tables.h"
#include "ui/viewer/viewer_dialogs.h"
#include "ui/widgets/handler_guard.h"
#include "versions/version.h"
#include "versions/version_files.h"
#include "workbench/workbench_locks.h"

namespace tessivane {

namespace {

// The most lines the problem list shows before it scrolls.
constexpr int kProblemLines = 4;

// Gathers the sections of the clash problems (clashes true) or of all other problems. A section
// named by several problems appears more than once, which the any_of lookups in mark_board
// tolerate.
std::vector<std::size_t> sections_of(const std::vector<ScheduleProblem>& problems, bool clashes) {
  std::vector<std::size_t> sections;
  for (const ScheduleProblem& problem : problems) {
    if ((problem.kind == ScheduleProblem::Kind::kClash) != clashes) continue;
    sections.insert(sections.end(), problem.sections.begin(), problem.sections.end());
  }
  return sections;
}

// count_text(1, "lock") gives "1 lock"; count_text(0, "lock") gives "0 locks".
std::string count_text(std::size_t count, const std::string& what) {
  return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

}  // namespace

BoardPage::BoardPage(QWidget& parent, ViewerDialogs& dialogs, const HandlerGuard& guard,
                     ScheduleChanged schedule_changed)
    : QWidget(&parent),
      dialogs_(dialogs),
      guard_(guard),
      schedule_changed_(std::move(schedule_changed)) {
  // layOut places the widgets createWidgets made, and connectHandlers needs them too, so this
  // order is required.
  createWidgets();
  layOut();
  connectHandlers();
}

BoardPage::~BoardPage() = default;

void BoardPage::createWidgets() {
  board_ = new QTableWidget(this);
  board_->setObjectName("board");
  board_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  board_->setWordWrap(true);
  // This page is its own editing host through the private BoardEditHost base.
  editing_ = new BoardEditing(*board_, *this, dialogs_);
  figures_ = new FiguresBar(*this);
  problems_title_ = new QLabel(this);
  problems_title_->setObjectName("problems_title");
  problems_ = new QListWidget(this);
  problems_->setObjectName("problems");
  edit_note_ = new QLabel(this);
  edit_note_->setObjectName("edit_note");
  const auto button = [this](const char* name, const char* text) {
    auto* made = new QPushButton(text, this);
    made->setObjectName(name);
    return made;
  };
  undo_ = button("undo", "Undo");
  redo_ = button("redo", "Redo");
  reseat_ = button("reseat", "Re-seat students");
  write_ = button("write_schedule", "Write schedule");
  import_locks_ = button("import_locks", "Import locks…");
  export_locks_ = button("export_locks", "Export locks…");
  // Every control but the table stays hidden until edit(), so a page that only shows a schedule
  // has just the board.
  for (QWidget* widget :
       std::initializer_list<QWidget*>{figures_, problems_title_, problems_, edit_note_, undo_,
                                       redo_, reseat_, write_, import_locks_, export_locks_})
    widget->hide();
}

void BoardPage::layOut() {
  auto* buttons = new QHBoxLayout;
  for (QWidget* widget : std::initializer_list<QWidget*>{undo_, redo_, reseat_})
    buttons->addWidget(widget);
  buttons->addWidget(edit_note_, 1);
  for (QWidget* widget : std::initializer_list<QWidget*>{import_locks_, export_locks_, write_})
    buttons->addWidget(widget);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->addWidget(figures_);
  page->addWidget(board_, 1);
  page->addWidget(problems_title_);
  page->addWidget(problems_);
  page->addLayout(buttons);
}

void BoardPage::connectHandlers() {
  guard_.connect_alerting(*undo_, [this] { undo_edit(); });
  guard_.connect_alerting(*redo_, [this] { redo_edit(); });
  guard_.connect_alerting(*reseat_, [this] { reseat(); });
  guard_.connect_alerting(*write_, [this] { write_schedule(); });
  guard_.connect_alerting(*import_locks_, [this] { import_locks(); });
  guard_.connect_alerting(*export_locks_, [this] { export_locks(); });
  // fill_problems blocks this signal while it rebuilds the list, so show_problem never sees a
  // half-filled listed_problems_.
  connect(problems_, &QListWidget::currentRowChanged, this, [this] { show_problem(); });
}

// The board scrolls to the first section of the problem picked in the list.
void BoardPage::show_problem() {
  const int row = problems_->currentRow();
  // currentRow is -1 when nothing is picked; listed_problems_ runs parallel to the list's rows.
  if (row < 0 || row >= static_cast<int>(listed_problems_.size())) return;
  // The sections are tried in turn, and the first one the board shows is selected; e.g. if only
  // the second is on the board, it is chosen. If none is shown, nothing moves.
  for (std::size_t section : listed_problems_[row].sections) {
    const auto [board_row, column] = place_of(*board_, section);
    if (board_row < 0) continue;
    board_->setCurrentCell(board_row, column);
    board_->scrollToItem(board_->item(board_row, column));
    return;
  }
}

void BoardPage::show_board(const std::vector<BoardRow>& rows) {
  // rows_ is kept because board_rows() hands BoardEditing a reference to it.
  rows_ = rows;
  fill_board(*board_, rows_);
  // The marks are drawn only once a schedule is being edited.
  if (workbench_) mark_board(*board_, rows_, marks_);
}

void BoardPage::edit(const RunState& run, const ScheduleGrid& grid_with_preps,
                     std::vector<std::size_t> locked) {
  // The workbench is built before any member changes, so if its construction throws, the page
  // keeps its former state.
  auto workbench = std::make_unique<ScheduleWorkbench>(run, grid_with_preps, locked);
  run_ = run;
  workbench_ = std::move(workbench);
  written_grid_ = grid_with_preps;
  written_locked_ = std::move(locked);
  for (QWidget* widget :
       std::initializer_list<QWidget*>{figures_, problems_title_, problems_, edit_note_, undo_,
                                       redo_, reseat_, write_, import_locks_, export_locks_})
    widget->show();
  figures_->start(workbench_->figures());
  // Nothing is touched and no problem is new yet.
  refresh({}, "");
}

void BoardPage::discard_edits() {
  if (!run_ || !has_unwritten_edits()) return;
  // The copies come first: edit() reassigns run_, written_grid_ and written_locked_, and passing
  // the members themselves would hand edit() values it overwrites as it goes.
  const RunState run = *run_;
  const ScheduleGrid grid = written_grid_;
  edit(run, grid, written_locked_);
}

bool BoardPage::has_unwritten_edits() const {
  return workbench_ && workbench_->has_unwritten_edits();
}

bool BoardPage::confirm_discarding_edits(const std::string& question) {
  // The dialog opens only when there are unwritten edits.
  return !has_unwritten_edits() || dialogs_.confirm_discard_edits(*this, question);
}

ScheduleWorkbench& BoardPage::require_workbench() {
  if (!workbench_) throw InputError("Run the scheduler first: there is no schedule to edit yet");
  return *workbench_;
}

void BoardPage::make_edit(const WorkbenchEdit& edit) {
  // If require_workbench or the edit throws, control leaves before refresh, so the board is not
  // redrawn for a failed edit.
  guard_.run_alerting([&] {
    const EditOutcome outcome = edit(require_workbench());
    refresh(outcome.touched, outcome.description, outcome.new_problems);
  });
}

void BoardPage::refuse(const std::string& why) {
  // A refusal is thrown inside run_alerting, so it takes the same route as a failed edit.
  guard_.run_alerting([&] { throw InputError(why); });
}

void BoardPage::undo_edit() {
  ScheduleWorkbench& workbench = require_workbench();
  if (!workbench.can_undo()) return;
  // The name is read before undo() moves the history; the same holds for redo below.
  const std::string undone = workbench.undo_description();
  // undo() returns the sections it touched, which the board then marks.
  refresh(workbench.undo(), "Undone: " + undone);
}

void BoardPage::redo_edit() {
  ScheduleWorkbench& workbench = require_workbench();
  if (!workbench.can_redo()) return;
  const std::string redone = workbench.redo_description();
  refresh(workbench.redo(), "Redone: " + redone);
}

void BoardPage::reseat() {
  const EditOutcome outcome = require_workbench().reseat();
  refresh(outcome.touched, outcome.description, outcome.new_problems);
}

// The files are written as opening a version writes them, so the run's
// pair is kept as _plain however often the scheduler writes.
void BoardPage::write_schedule() {
  ScheduleWorkbench& workbench = require_workbench();
  const Version version =
      make_version(workbench.state(), workbench.grid(), locked_placements(*workbench_), "");
  {
    // The folder lock lives only for the write and is released at the closing brace. If the write
    // throws, mark_written is never reached and the edits stay unwritten.
    const FolderLock lock(working_folder_);
    write_version_beside_run(version, *run_, working_folder_);
  }
  // Only after a successful write does the baseline for discard_edits move to what was written.
  workbench.mark_written();
  written_grid_ = workbench.grid();
  written_locked_ = workbench.locked();
  // With no unwritten edits left, this disables Write.
  update_buttons();
  edit_note_->setText(QString::fromStdString(
      "Wrote " + kStudentScheduleFile + " and " + kMasterScheduleFile + "; the run's pair is " +
      kPlainStudentScheduleFile + " and " + kPlainMasterScheduleFile + "."));
}

// Each lock is an edit of its own (a move into its cell where it stands
// elsewhere, then the lock), so undo takes them back one by one. The file is
// matched again after each edit, as a move may renumber the sections.
void BoardPage::import_locks() {
  ScheduleWorkbench& workbench = require_workbench();
  const auto file = dialogs_.choose_locks_file(*this, false);
  if (!file) return;
  const auto lines = read_locks_file(*file);
  const std::string name = file->filename().string();
  std::vector<MatchedLock> matched = match_locks(workbench.state(), workbench.grid(), lines, name);
  std::vector<ScheduleProblem> new_problems;
  // Each line may need two edits, a move and then a lock, so the loop runs at most 2·lines+1
  // rounds; e.g. 3 lines give at most 7. The cap also ends a lock that never settles.
  for (std::size_t round = 0; round <= 2 * lines.size(); ++round) {
    // Finds the first matched lock whose section is unlocked or not in its cell.
    const auto pending = std::find_if(matched.begin(), matched.end(), [&](const MatchedLock& m) {
      return !workbench.is_locked(m.section) ||
             section_cell(workbench.grid(), m.section) != m.cell();
    });
    if (pending == matched.end()) break;
    // A section standing elsewhere is moved first; a later round finds it in place and locks it.
    const EditOutcome outcome = section_cell(workbench.grid(), pending->section) != pending->cell()
                                    ? workbench.move(pending->section, pending->cell())
                                    : workbench.lock(pending->section);
    // New problems are collected across all the edits so the list can bold every one of them.
    new_problems.insert(new_problems.end(), outcome.new_problems.begin(),
                        outcome.new_problems.end());
    // Matched again because a move may renumber sections, which would leave the earlier match
    // stale.
    matched = match_locks(workbench.state(), workbench.grid(), lines, name);
  }
  std::vector<std::size_t> touched;
  for (const MatchedLock& lock : matched) touched.push_back(lock.section);
  // The count is the lines read, not how many matched or were applied.
  refresh(touched, "Imported " + count_text(lines.size(), "lock") + " from " + name, new_problems);
}

void BoardPage::export_locks() {
  const ScheduleWorkbench& workbench = require_workbench();
  const auto file = dialogs_.choose_locks_file(*this, true);
  if (!file) return;
  const std::vector<LockLine> lines = lock_lines(workbench);
  // The file is written in one piece, and the workbench is unchanged, so no refresh follows.
  write_file_atomically(*file, locks_file_text(lines));
  edit_note_->setText(QString::fromStdString("Exported " + count_text(lines.size(), "lock") +
                                             " to " + file->filename().string()));
}

void BoardPage::refresh(const std::vector<std::size_t>& touched, const std::string& note,
                        const std::vector<ScheduleProblem>& new_problems) {
  // The figures first, painted at once: the scheduler reads them while the
  // board is drawn again.
  figures_->show_figures(workbench_->figures());
  figures_->repaint();
  const auto problems = workbench_->problems();
  // Until the first edit the board shows the schedule as it always has.
  const bool edited = workbench_->can_undo() || workbench_->can_redo();
  // marks_ must be set before schedule_changed_, because the board redraw it leads to reads
  // marks_.
  marks_ = {workbench_->locked(), touched, sections_of(problems, true),
            edited ? sections_of(problems, false) : std::vector<std::size_t>{}};
  schedule_changed_(workbench_->state(), locked_placements(*workbench_));
  fill_problems(problems, new_problems);
  edit_note_->setText(QString::fromStdString(note));
  update_buttons();
}

void BoardPage::fill_problems(const std::vector<ScheduleProblem>& problems,
                              const std::vector<ScheduleProblem>& new_problems) {
  problems_->blockSignals(true);
  problems_->clear();
  listed_problems_.clear();
  // New problems are recognised by their text, so an older problem with the same text also counts
  // as new.
  std::vector<std::string> fresh;
  for (const ScheduleProblem& problem : new_problems) fresh.push_back(problem.text);
  const auto is_new = [&](const std::string& text) {
    return std::find(fresh.begin(), fresh.end(), text) != fresh.end();
  };
  // Two passes: first the new problems in bold, then the rest. listed_problems_ is filled in the
  // same order, so a row number finds its problem.
  for (bool first_new : {true, false}) {
    for (const ScheduleProblem& problem : problems) {
      if (is_new(problem.text) != first_new) continue;
      listed_problems_.push_back(problem);
      auto* item = new QListWidgetItem(QString::fromStdString(problem.text), problems_);
      QFont font = item->font();
      font.setBold(first_new);
      item->setFont(font);
    }
  }
  problems_title_->setText(
      problems.empty() ? "The schedule breaks nothing."
                       : QString::fromStdString(
                             "What the schedule breaks: " + count_text(problems.size(), "problem") +
                             (fresh.empty() ? "" : ", the last edit's in bold")));
  problems_->blockSignals(false);
  problems_->setVisible(!problems.empty());
  // Up to kProblemLines whole lines; the list scrolls for the rest.
  if (!problems.empty()) {
    const int lines = std::min(problems_->count(), kProblemLines);
    // The height is the first row's height times min(count, 4) plus two frame widths. E.g. with 10
    // problems, 20-pixel rows and a 1-pixel frame, the list is 82 pixels high.
    problems_->setFixedHeight(problems_->sizeHintForRow(0) * lines + 2 * problems_->frameWidth());
  }
}

// Requires workbench_, like refresh.
void BoardPage::update_buttons() {
  undo_->setEnabled(workbench_->can_undo());
  redo_->setEnabled(workbench_->can_redo());
  undo_->setToolTip(QString::fromStdString(
      workbench_->can_undo() ? "Undo " + workbench_->undo_description() : ""));
  redo_->setToolTip(QString::fromStdString(
      workbench_->can_redo() ? "Redo " + workbench_->redo_description() : ""));
  write_->setEnabled(workbench_->has_unwritten_edits());
}

}  // namespace tessivane
