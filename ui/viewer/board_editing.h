// The edits a scheduler makes on the master board itself. A section is
// dragged to another cell of its row (a move) or to another teacher's row
// in its column (a new teacher). Its context menu moves it, gives it to a
// teacher (those who listed its course first, any other after a
// confirmation), closes it (after a confirmation) or locks and unlocks it;
// an empty cell of a teacher opens a section of a course there. Keys:
// Alt+Left / Alt+Right move the selected section to the nearest cell it may
// take, Delete closes it (after a confirmation), Ctrl+L locks or unlocks it,
// Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo, the menu key and Shift+F10
// open the context menu. A cell holding several sections (a clash) offers
// each in the menu; a drag or a key takes its first section.
//
// The board only asks; its host makes the edit, shows what it did or why it
// could not be made, and draws the board again.
#pragma once

#include <QObject>
#include <QPoint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/run_state.h"
#include "reports/master_board.h"
#include "workbench/schedule_workbench.h"
#include "workbench/workbench_locks.h"

class QKeyEvent;
class QMenu;
class QTableWidget;

namespace tessivane {

class ViewerDialogs;

using WorkbenchEdit = std::function<EditOutcome(ScheduleWorkbench&)>;

class BoardEditHost {
 public:
  virtual ~BoardEditHost() = default;
  // Null while the board only shows a schedule.
  virtual const ScheduleWorkbench* workbench() const = 0;
  // The board as drawn, row for row.
  virtual const std::vector<BoardRow>& board_rows() const = 0;
  // The run's records of the schedule edited (its class list above all).
  virtual const RunState& edited_run() const = 0;
  // Makes the edit, then shows what it did or why it could not be made.
  virtual void make_edit(const WorkbenchEdit& edit) = 0;
  // Says why an edit asked for on the board is not made.
  virtual void refuse(const std::string& why) = 0;
  virtual void undo_edit() = 0;
  virtual void redo_edit() = 0;
};

// The drag's data: the section and the board cell it left.
inline constexpr const char* kSectionMimeType = "application/x-tessivane-section";

class BoardEditing : public QObject {
 public:
  BoardEditing(QTableWidget& board, BoardEditHost& host, ViewerDialogs& dialogs);

  // The context menu of a board cell; empty when the cell offers nothing.
  std::unique_ptr<QMenu> menu_for(int row, int column);
  // A section dropped on a cell: a move in its own row, a new teacher in
  // its own column. Refused otherwise.
  void drop(std::size_t section, int from_row, int row, int column);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void add_section_actions(QMenu& menu, std::size_t section, int column);
  void add_teacher_actions(QMenu& menu, std::size_t section);
  void add_open_action(QMenu& menu, int row, int column);
  void give_to(std::size_t section, const std::string& teacher);
  void give_to_other_teacher(std::size_t section);
  void close_section(std::size_t section);
  void toggle_lock(std::size_t section);
  void move_by_key(int step);
  void open_section(const std::string& teacher, int cell);
  void show_menu(int row, int column, const QPoint& where);
  bool key_pressed(const QKeyEvent& key);
  bool mouse_event(QEvent& event);
  bool drag_event(QEvent& event);
  void start_drag();
  // The selected cell's first section, or nothing.
  std::optional<std::size_t> selected_section() const;
  std::string describe(std::size_t section) const;

  QTableWidget& board_;
  BoardEditHost& host_;
  ViewerDialogs& dialogs_;
  QPoint press_;
  bool pressed_ = false;
};

}  // namespace tessivane
