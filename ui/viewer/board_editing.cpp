/*
 * Lets the user edit the schedule directly on the master board table, by context menu, keyboard
 * and drag and drop. BoardEditing is a QObject child of the board. It filters the board's key
 * events and its viewport's mouse and drag events. Every action goes back through BoardEditHost,
 * which supplies the workbench, board rows and edited run, applies each edit as a lambda over a
 * ScheduleWorkbench through make_edit, and reports refusals. sections_in finds the sections in a
 * cell's item, and ViewerDialogs asks for confirmations and choices. With no workbench, key and
 * mouse events pass through untouched.
 */
#include "ui/viewer/board_editing.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTableWidget>
#include <algorithm>

#include "model/codes.h"
#include "model/render.h"
#include "reports/schedule_index.h"
#include "ui/viewer/board_marks.h"
#include "ui/viewer/viewer_dialogs.h"
#include "workbench/section_text.h"

namespace tessivane {

namespace {

// True when some class-list row with this code is offered in the cell's trimester. Cells run
// period by period within a trimester, so with five periods cell 7 gives 7 / 5 = trimester 1.
bool runs_in(const RunState& run, const std::string& code, int cell) {
  const int trimester = cell / ScheduleGrid::kPeriods;
  return std::any_of(run.class_list.begin(), run.class_list.end(), [&](const ClassRow& row) {
    return code_text(row.code) == code && row.offered_in(trimester);
  });
}

// A teacher counts only when their entry also has listed_course set; a name that appears without
// it gives false.
bool listed(const std::vector<TeacherChoice>& choices, const std::string& teacher) {
  return std::any_of(choices.begin(), choices.end(), [&](const TeacherChoice& choice) {
    return choice.name == teacher && choice.listed_course;
  });
}

// "section,row,column" of a drag.
QByteArray drag_data(std::size_t section, int row, int column) {
  // Holds the section index, source row and source column. drag_event splits this text on commas
  // and passes the first two parts to drop.
  return QString("%1,%2,%3").arg(section).arg(row).arg(column).toUtf8();
}

}  // namespace

BoardEditing::BoardEditing(QTableWidget& board, BoardEditHost& host, ViewerDialogs& dialogs)
    : QObject(&board), board_(board), host_(host), dialogs_(dialogs) {
  // Drops are accepted on both the table and its viewport, where item views receive drag events.
  board_.setAcceptDrops(true);
  board_.viewport()->setAcceptDrops(true);
  board_.setSelectionMode(QAbstractItemView::SingleSelection);
  board_.setContextMenuPolicy(Qt::CustomContextMenu);
  // There are two filters: the board itself for key presses, and its viewport for mouse and drag
  // events, as sorted out in eventFilter.
  board_.viewport()->installEventFilter(this);
  board_.installEventFilter(this);
  connect(&board_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const QModelIndex index = board_.indexAt(at);
    // A right-click off any cell opens nothing; the viewport point is mapped to the screen for the
    // menu.
    if (index.isValid()) show_menu(index.row(), index.column(), board_.viewport()->mapToGlobal(at));
  });
}

// Builds the course text followed, in brackets, by the teacher and, when section_cell gives a
// non-negative cell, that cell's label.
std::string BoardEditing::describe(std::size_t section) const {
  const ScheduleGrid& grid = host_.workbench()->grid();
  const Section& shown = grid.sections[section];
  const int cell = section_cell(grid, section);
  return course_text(shown) + " (" + plain_form(shown.teacher) +
         (cell < 0 ? "" : ", " + cell_label(cell)) + ")";
}

// Returns an empty menu, which show_menu then skips, when there is no workbench or the position
// falls outside the board rows or grid cells.
std::unique_ptr<QMenu> BoardEditing::menu_for(int row, int column) {
  auto menu = std::make_unique<QMenu>(&board_);
  const ScheduleWorkbench* bench = host_.workbench();
  const auto& rows = host_.board_rows();
  if (bench == nullptr || row < 0 || row >= static_cast<int>(rows.size()) || column < 0 ||
      column >= ScheduleGrid::kCells)
    return menu;
  const auto sections = sections_in(board_.item(row, column));
  for (std::size_t section : sections) {
    QMenu* target = menu.get();
    // A cell with several sections gets one submenu per section, named by describe; a single
    // section's actions go straight into the top menu.
    if (sections.size() > 1) target = menu->addMenu(QString::fromStdString(describe(section)));
    add_section_actions(*target, section, column);
  }
  // Only an empty cell on a teacher row offers to open a new section.
  if (sections.empty() && rows[row].kind == BoardRow::Kind::kTeacher)
    add_open_action(*menu, row, column);
  return menu;
}

void BoardEditing::add_section_actions(QMenu& menu, std::size_t section, int column) {
  const ScheduleWorkbench& bench = *host_.workbench();
  const bool locked = bench.is_locked(section);
  QMenu* move = menu.addMenu("Move to");
  // Lists each cell the workbench allows except the current column; the submenu is greyed out when
  // none remain.
  for (int cell : bench.cells_for(section)) {
    if (cell == column) continue;
    move->addAction(QString::fromStdString(cell_label(cell)), this, [this, section, cell] {
      // The lambda captures the section and cell by value, so it holds no reference into the menu.
      host_.make_edit([=](ScheduleWorkbench& edited) { return edited.move(section, cell); });
    });
  }
  move->setEnabled(!move->isEmpty());
  add_teacher_actions(menu, section);
  menu.addAction("Close section…", this, [this, section] { close_section(section); })
      ->setEnabled(!locked);
  menu.addAction(locked ? "Unlock" : "Lock", this, [this, section] { toggle_lock(section); });
}

void BoardEditing::add_teacher_actions(QMenu& menu, std::size_t section) {
  const ScheduleWorkbench& bench = *host_.workbench();
  const std::string current = plain_form(bench.grid().sections[section].teacher);
  QMenu* teachers = menu.addMenu("Give to teacher");
  for (const TeacherChoice& choice : bench.teachers_for(section)) {
    // Only teachers who listed the course and do not hold it now are offered directly; the others
    // are reached through Other teacher.
    if (!choice.listed_course || choice.name == current) continue;
    teachers->addAction(QString::fromStdString(choice.name), this,
                        [this, section, name = choice.name] { give_to(section, name); });
  }
  teachers->addSeparator();
  teachers->addAction("Other teacher…", this, [this, section] { give_to_other_teacher(section); });
  // A locked section's teacher cannot be changed from this submenu.
  teachers->setEnabled(!bench.is_locked(section));
}

void BoardEditing::add_open_action(QMenu& menu, int row, int column) {
  const std::string teacher = host_.board_rows()[row].teacher;
  menu.addAction("Open a section here…", this,
                 [this, teacher, column] { open_section(teacher, column); });
}

void BoardEditing::give_to(std::size_t section, const std::string& teacher) {
  const ScheduleWorkbench& bench = *host_.workbench();
  // An unlisted teacher needs a yes from confirm_edit before the edit is made; listed teachers go
  // through without a question.
  if (!listed(bench.teachers_for(section), teacher) &&
      !dialogs_.confirm_edit(board_, teacher + " did not list the course of " + describe(section) +
                                         ". Give the section to " + teacher + " all the same?"))
    return;
  host_.make_edit(
      [=](ScheduleWorkbench& edited) { return edited.change_teacher(section, teacher); });
}

void BoardEditing::give_to_other_teacher(std::size_t section) {
  std::vector<std::string> names;
  // Offers only the unlisted teachers, since the listed ones already have their own entries. With
  // none, the host refuses instead of showing an empty choice.
  for (const TeacherChoice& choice : host_.workbench()->teachers_for(section))
    if (!choice.listed_course) names.push_back(choice.name);
  if (names.empty()) {
    host_.refuse("Every teacher who may take " + describe(section) + " listed its course.");
    return;
  }
  const auto chosen = dialogs_.choose_from(board_, "Give the section to", names);
  // A cancelled choice or an out-of-range index does nothing.
  if (chosen && *chosen < names.size()) give_to(section, names[*chosen]);
}

void BoardEditing::close_section(std::size_t section) {
  const ScheduleWorkbench& bench = *host_.workbench();
  if (bench.is_locked(section)) {
    host_.refuse(describe(section) + " is locked: unlock it before closing it.");
    return;
  }
  const auto students = bench.grid().sections[section].students.size();
  if (!dialogs_.confirm_edit(board_, "Close " + describe(section) + "? Its " +
                                         std::to_string(students) +
                                         " students lose the course until they are re-seated."))
    return;
  host_.make_edit([=](ScheduleWorkbench& edited) { return edited.close(section); });
}

void BoardEditing::toggle_lock(std::size_t section) {
  // The lock state is read now, so the edit flips the state as it was when the action was chosen.
  const bool locked = host_.workbench()->is_locked(section);
  host_.make_edit([=](ScheduleWorkbench& edited) {
    return locked ? edited.unlock(section) : edited.lock(section);
  });
}

// The teacher's own courses come first; another needs a confirmation.
void BoardEditing::open_section(const std::string& teacher, int cell) {
  const ScheduleWorkbench& bench = *host_.workbench();
  std::vector<std::pair<ScheduleWorkbench::Course, bool>> courses;
  for (const auto& course : bench.courses_to_open()) {
    // Keeps only the courses that the edited run's class list offers in this cell's trimester.
    if (!runs_in(host_.edited_run(), course.code, cell)) continue;
    courses.emplace_back(course, listed(bench.teachers_for_code(course.code), teacher));
  }
  // stable_partition puts the teacher's own courses first and keeps the workbench's order within
  // each group.
  std::stable_partition(courses.begin(), courses.end(),
                        [](const auto& course) { return course.second; });
  if (courses.empty()) {
    host_.refuse("No course runs in " + cell_label(cell) + ".");
    return;
  }
  std::vector<std::string> items;
  for (const auto& [course, own] : courses)
    items.push_back(course_label(course.code, course.name) +
                    (own ? "" : " (not on " + teacher + "'s list)"));
  const auto chosen = dialogs_.choose_from(
      board_, "Open a section for " + teacher + " in " + cell_label(cell), items);
  // Cancel, or an index past the list, does nothing.
  if (!chosen || *chosen >= courses.size()) return;
  const auto& [course, own] = courses[*chosen];
  if (!own && !dialogs_.confirm_edit(
                  board_, teacher + " did not list " + course_label(course.code, course.name) +
                              ". Open a section for " + teacher + " all the same?"))
    return;
  // Captures copies of the code, teacher and cell, so the lambda holds no reference into the local
  // list.
  host_.make_edit([code = course.code, teacher, cell](ScheduleWorkbench& edited) {
    return edited.open(code, teacher, cell);
  });
}

// Handles three cases. A drop back on the source row moves the section to the dropped column. A
// drop in the section's own column on another teacher's row hands the section over through
// give_to, with its confirmation. Anything else is refused with the rule spelled out. A section
// index past the grid is ignored silently.
void BoardEditing::drop(std::size_t section, int from_row, int row, int column) {
  const ScheduleWorkbench* bench = host_.workbench();
  const auto& rows = host_.board_rows();
  if (bench == nullptr || section >= bench->grid().sections.size()) return;
  if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0 ||
      column >= ScheduleGrid::kCells) {
    host_.refuse("Drop a section on a cell of the board.");
    return;
  }
  if (row == from_row) {
    host_.make_edit([=](ScheduleWorkbench& edited) { return edited.move(section, column); });
    return;
  }
  const BoardRow& target = rows[row];
  if (target.kind == BoardRow::Kind::kTeacher && column == section_cell(bench->grid(), section)) {
    give_to(section, target.teacher);
    return;
  }
  host_.refuse("Cannot drop " + describe(section) + " there: drop it in its own row to move it, " +
               "or in its own column on another teacher's row to give it to that teacher.");
}

void BoardEditing::show_menu(int row, int column, const QPoint& where) {
  auto menu = menu_for(row, column);
  if (!menu->isEmpty()) menu->exec(where);
}

// Takes the first section in the current cell, so keyboard actions act on that one when several
// share a cell.
std::optional<std::size_t> BoardEditing::selected_section() const {
  const auto sections = sections_in(board_.currentItem());
  if (host_.workbench() == nullptr || sections.empty()) return std::nullopt;
  return sections.front();
}

// Walks from the current column in the direction of step until it meets a cell from cells_for. For
// example, at column 4 with allowed cells {1, 2, 9}, step -1 checks 3, then 2, and stops at 2.
void BoardEditing::move_by_key(int step) {
  const auto section = selected_section();
  if (!section) return;
  const int row = board_.currentRow();
  const int from = board_.currentColumn();
  const auto cells = host_.workbench()->cells_for(*section);
  int target = -1;
  for (int cell = from + step; cell >= 0 && cell < ScheduleGrid::kCells && target < 0;
       cell += step) {
    if (std::find(cells.begin(), cells.end(), cell) != cells.end()) target = cell;
  }
  if (target < 0) {
    host_.refuse(describe(*section) + " has no cell to take on that side.");
    return;
  }
  host_.make_edit([section = *section, target](ScheduleWorkbench& edited) {
    return edited.move(section, target);
  });
  // The current cell follows the section to its new column, so repeated presses keep moving it.
  board_.setCurrentCell(row, target);
}

bool BoardEditing::key_pressed(const QKeyEvent& key) {
  // The keypad flag is masked off so that number-pad keys compare equal to the main ones.
  const auto modifiers = key.modifiers() & ~Qt::KeypadModifier;
  if (key.matches(QKeySequence::Undo)) {
    host_.undo_edit();
  } else if (key.matches(QKeySequence::Redo) ||
             (key.key() == Qt::Key_Y && modifiers == Qt::ControlModifier)) {
    host_.redo_edit();
  } else if (modifiers == Qt::AltModifier &&
             (key.key() == Qt::Key_Left || key.key() == Qt::Key_Right)) {
    move_by_key(key.key() == Qt::Key_Left ? -1 : 1);
  } else if (key.key() == Qt::Key_Delete && modifiers == Qt::NoModifier) {
    if (const auto section = selected_section()) close_section(*section);
  } else if (key.key() == Qt::Key_L && modifiers == Qt::ControlModifier) {
    if (const auto section = selected_section()) toggle_lock(*section);
  } else if (key.key() == Qt::Key_Menu ||
             (key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
    const QRect cell = board_.visualItemRect(board_.currentItem());
    show_menu(board_.currentRow(), board_.currentColumn(),
              board_.viewport()->mapToGlobal(cell.center()));
  } else {
    // Unhandled keys return false so the table still gets them, such as plain arrows for moving
    // the selection.
    return false;
  }
  return true;
}

// Records a left press and starts a drag once the pointer has moved the system drag distance with
// the button held. Only that move is consumed; presses and releases still reach the table, so
// selection keeps working.
bool BoardEditing::mouse_event(QEvent& event) {
  auto& mouse = static_cast<QMouseEvent&>(event);
  if (event.type() == QEvent::MouseButtonPress && mouse.button() == Qt::LeftButton) {
    press_ = mouse.position().toPoint();
    pressed_ = true;
  } else if (event.type() == QEvent::MouseButtonRelease) {
    pressed_ = false;
  } else if (event.type() == QEvent::MouseMove && pressed_ && (mouse.buttons() & Qt::LeftButton) &&
             (mouse.position().toPoint() - press_).manhattanLength() >=
                 QApplication::startDragDistance()) {
    // pressed_ is cleared before dragging, so moves during or after the drag do not start another.
    pressed_ = false;
    start_drag();
    return true;
  }
  return false;
}

void BoardEditing::start_drag() {
  const QModelIndex index = board_.indexAt(press_);
  const auto sections = sections_in(board_.item(index.row(), index.column()));
  const ScheduleWorkbench* bench = host_.workbench();
  if (bench == nullptr || sections.empty()) return;
  // Prefers the first unlocked section in the cell; when all are locked, the first one is dragged
  // anyway.
  const auto movable = std::find_if(sections.begin(), sections.end(),
                                    [bench](std::size_t s) { return !bench->is_locked(s); });
  const std::size_t section = movable == sections.end() ? sections.front() : *movable;
  auto* data = new QMimeData;
  data->setData(kSectionMimeType, drag_data(section, index.row(), index.column()));
  auto* drag = new QDrag(board_.viewport());
  drag->setMimeData(data);
  // exec blocks until the drag ends; the drop itself is handled in drag_event.
  drag->exec(Qt::MoveAction);
}

// Every cell takes a drop, so that a refused one can say why.
bool BoardEditing::drag_event(QEvent& event) {
  auto& drag = static_cast<QDropEvent&>(event);
  // Only drags carrying the section type are taken; others pass on to the table.
  if (!drag.mimeData()->hasFormat(kSectionMimeType)) return false;
  drag.acceptProposedAction();
  // Enter and move events are only accepted; only the drop is parsed.
  if (event.type() != QEvent::Drop) return true;
  const QStringList parts = QString::fromUtf8(drag.mimeData()->data(kSectionMimeType)).split(',');
  // Data that does not split into three parts is swallowed without an edit.
  if (parts.size() != 3) return true;
  const QModelIndex index = board_.indexAt(drag.position().toPoint());
  // A drop outside any cell becomes row and column -1, which drop refuses with its message.
  drop(parts[0].toULongLong(), parts[1].toInt(), index.isValid() ? index.row() : -1,
       index.isValid() ? index.column() : -1);
  return true;
}

bool BoardEditing::eventFilter(QObject* watched, QEvent* event) {
  // Key presses on the board are handled only while a workbench exists; every other board event
  // passes on.
  if (watched == &board_) {
    return event->type() == QEvent::KeyPress && host_.workbench() != nullptr &&
           key_pressed(static_cast<QKeyEvent&>(*event));
  }
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
      return host_.workbench() != nullptr && mouse_event(*event);
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return drag_event(*event);
    default:
      return false;
  }
}

}  // namespace tessivane
