/*
 * Paints the edit marks onto a board table that is already filled, and reads back which sections
 * each cell holds. mark_board walks the rows both the table and the board rows have and passes
 * each filled cell to mark_cell. mark_cell rewrites the text of cells with locked sections, makes
 * touched cells bold and picks a background. Only rows whose text or font changed are fitted
 * again. sections_in reads the section list stored on an item under kSectionsRole, and place_of
 * scans the whole table for the first cell that lists a given section.
 */
#include "ui/viewer/board_marks.h"

#include <QTableWidget>
#include <algorithm>

#include "reports/export_tables.h"
#include "ui/viewer/figures_bar.h"
#include "ui/viewer/report_tables.h"

namespace tessivane {

namespace {

// A linear search, since the mark lists are plain vectors; each test costs the length of the list.
bool holds(const std::vector<std::size_t>& sections, std::size_t section) {
  return std::find(sections.begin(), sections.end(), section) != sections.end();
}

// One marked entry is enough to mark the whole cell, even when the cell holds several sections.
bool any_of(const std::vector<BoardEntry>& entries, const std::vector<std::size_t>& sections) {
  return std::any_of(entries.begin(), entries.end(),
                     [&](const BoardEntry& entry) { return holds(sections, entry.section); });
}

// Rebuilds the text one line per entry, each through board_cell_text on its own, so the mark
// follows only the locked entries; e.g. two entries with the second locked give "A" and "B
// [locked]" on two lines.
QString entries_text(const std::vector<BoardEntry>& entries, const BoardMarks& marks) {
  QStringList lines;
  for (const BoardEntry& entry : entries) {
    QString line = QString::fromStdString(board_cell_text({entry}));
    if (holds(marks.locked, entry.section)) line += QString(" ") + kLockedMark;
    lines << line;
  }
  return lines.join('\n');
}

// True when the cell's text or font changed, so its row may need to grow.
bool mark_cell(QTableWidgetItem& item, const std::vector<BoardEntry>& entries,
               const BoardMarks& marks) {
  bool resized = false;
  // Without a locked entry the text is left as the fill drew it.
  if (any_of(entries, marks.locked)) {
    item.setText(entries_text(entries, marks));
    item.setToolTip("Locked: keeps its code, teacher and cell; it is never closed.");
    resized = true;
  }
  if (any_of(entries, marks.touched)) {
    QFont bold = item.font();
    bold.setBold(true);
    item.setFont(bold);
    item.setBackground(QColor(kChangedColour));
    resized = true;
  }
  // The backgrounds are set in turn and the last one set wins: clash over problem over changed. A
  // touched cell that clashes stays bold but takes the clash colour.
  if (any_of(entries, marks.troubled)) item.setBackground(QColor(kProblemColour));
  if (any_of(entries, marks.clashing)) item.setBackground(QColor(kClashColour));
  return resized;
}

}  // namespace

void mark_board(QTableWidget& table, const std::vector<BoardRow>& board, const BoardMarks& marks) {
  // Fitting every row again is slow at thousands of sections; only the
  // marked rows can have grown.
  for (int row = 0; row < table.rowCount() && row < static_cast<int>(board.size()); ++row) {
    bool resized = false;
    for (int cell = 0; cell < ScheduleGrid::kCells; ++cell) {
      const auto& entries = board[row].cells[cell];
      QTableWidgetItem* item = table.item(row, cell);
      // Null items and empty cells are skipped, so headings and blank cells keep their look.
      if (item != nullptr && !entries.empty())
        resized = mark_cell(*item, entries, marks) || resized;
    }
    // Only a row where some cell changed its text or font is fitted again.
    if (resized) table.resizeRowToContents(row);
  }
}

std::vector<std::size_t> sections_in(const QTableWidgetItem* item) {
  std::vector<std::size_t> sections;
  if (item == nullptr) return sections;
  // Each value of the stored list is read as an unsigned long long and kept in the order stored.
  for (const QVariant& section : item->data(kSectionsRole).toList())
    sections.push_back(section.toULongLong());
  return sections;
}

std::pair<int, int> place_of(const QTableWidget& table, std::size_t section) {
  // Scans row by row, so "first" means the topmost cell, then the leftmost in that row; each call
  // reads every cell's list.
  for (int row = 0; row < table.rowCount(); ++row) {
    for (int column = 0; column < table.columnCount(); ++column) {
      if (holds(sections_in(table.item(row, column)), section)) return {row, column};
    }
  }
  return {-1, -1};
}

}  // namespace tessivane
