// The viewer's master board page. It shows the board; once it is given a
// schedule to edit, it also holds the workbench of that schedule and shows
// over the board the figures bar, under it what the schedule breaks (one
// line per problem, those the last edit added first and in bold; picking
// one selects its section on the board), the last edit, and the buttons Undo and Redo (the edit's
// name as tooltip), "Re-seat students", "Write schedule", "Import locks…" and "Export locks…". The
// board marks locked sections, the sections the last edit touched and, once the schedule is edited,
// the sections a problem concerns; until then it shows what it always has. Its own edits come from
// BoardEditing.
//
// "Write schedule" writes both schedule files of the edited schedule as
// opening a version does: through the same safe writing as a run, the
// run's pair kept as the _plain pair. The locks files are the runner's.
#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/run_state.h"
#include "improvement/section_locks.h"
#include "reports/master_board.h"
#include "ui/viewer/board_editing.h"
#include "ui/viewer/board_marks.h"
#include "workbench/schedule_workbench.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace tessivane {

class FiguresBar;
class HandlerGuard;
class ViewerDialogs;

class BoardPage : public QWidget, private BoardEditHost {
 public:
  // `schedule_changed` redraws every tab from the records showing the
  // schedule as it now stands (calling show_board for the board) and keeps
  // the schedule and its locks for "Save version".
  using ScheduleChanged =
      std::function<void(const RunState& shown, std::vector<LockedPlacement> locks)>;
  BoardPage(QWidget& parent, ViewerDialogs& dialogs, const HandlerGuard& guard,
            ScheduleChanged schedule_changed);
  ~BoardPage() override;

  // Fills the board, marked while the schedule is edited.
  void show_board(const std::vector<BoardRow>& rows);
  // From now on the page edits this schedule of the run (with its prep
  // entries; `locked` are sections of it), which has no unwritten edits.
  void edit(const RunState& run, const ScheduleGrid& grid_with_preps,
            std::vector<std::size_t> locked = {});
  // Takes back the edits not written yet: the schedule last written or
  // given to edit() stands again.
  void discard_edits();
  void set_working_folder(const std::filesystem::path& folder) { working_folder_ = folder; }

  bool has_unwritten_edits() const;
  // True when there are no unwritten edits or the user agrees to lose them.
  bool confirm_discarding_edits(const std::string& question);
  const ScheduleWorkbench* workbench() const override { return workbench_.get(); }
  // The run given to edit(); null before.
  const RunState* run() const { return run_ ? &*run_ : nullptr; }

  // Handlers, one per user action.
  void undo_edit() override;
  void redo_edit() override;
  void reseat();
  void write_schedule();
  void import_locks();
  void export_locks();

  QTableWidget& board() { return *board_; }
  BoardEditing& editing() { return *editing_; }
  FiguresBar& figures() { return *figures_; }
  QListWidget& problems() { return *problems_; }
  QLabel& problems_title() { return *problems_title_; }
  QLabel& edit_note() { return *edit_note_; }
  QPushButton& undo_button() { return *undo_; }
  QPushButton& redo_button() { return *redo_; }
  QPushButton& reseat_button() { return *reseat_; }
  QPushButton& write_button() { return *write_; }
  QPushButton& import_locks_button() { return *import_locks_; }
  QPushButton& export_locks_button() { return *export_locks_; }

 private:
  void createWidgets();
  void layOut();
  void connectHandlers();
  // BoardEditHost
  const std::vector<BoardRow>& board_rows() const override { return rows_; }
  const RunState& edited_run() const override { return *run_; }
  void make_edit(const WorkbenchEdit& edit) override;
  void refuse(const std::string& why) override;

  // Shows the schedule as it stands after a change that touched `touched`.
  void refresh(const std::vector<std::size_t>& touched, const std::string& note,
               const std::vector<ScheduleProblem>& new_problems = {});
  void fill_problems(const std::vector<ScheduleProblem>& problems,
                     const std::vector<ScheduleProblem>& new_problems);
  void update_buttons();
  void show_problem();
  ScheduleWorkbench& require_workbench();

  ViewerDialogs& dialogs_;
  const HandlerGuard& guard_;
  ScheduleChanged schedule_changed_;
  std::filesystem::path working_folder_ = ".";
  std::optional<RunState> run_;
  std::unique_ptr<ScheduleWorkbench> workbench_;
  // The schedule last written (or given to edit), for discard_edits.
  ScheduleGrid written_grid_;
  std::vector<std::size_t> written_locked_;
  std::vector<BoardRow> rows_;
  BoardMarks marks_;
  // The problems in the order the list shows them.
  std::vector<ScheduleProblem> listed_problems_;
  QTableWidget* board_ = nullptr;
  BoardEditing* editing_ = nullptr;
  FiguresBar* figures_ = nullptr;
  QLabel* problems_title_ = nullptr;
  QListWidget* problems_ = nullptr;
  QLabel* edit_note_ = nullptr;
  QPushButton* undo_ = nullptr;
  QPushButton* redo_ = nullptr;
  QPushButton* reseat_ = nullptr;
  QPushButton* write_ = nullptr;
  QPushButton* import_locks_ = nullptr;
  QPushButton* export_locks_ = nullptr;
};

}  // namespace tessivane
