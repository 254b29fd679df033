/*
 * Copies report tables into Qt table widgets whose cells can be selected but not edited.
 * fill_text_table is the shared step: it clears old cells and spans, sets the header and makes one
 * row per text row. fill_board builds on it, spanning and bolding heading rows and colouring clash
 * cells. fill_timetable builds its fixed period-by-trimester grid directly.
 */
#include "ui/report_tables.h"

#include <QHeaderView>
#include <QTableWidget>

#include "ui/schedule_viewer.h"

namespace tessivane {

namespace {

// Leaving out Qt::ItemIsEditable keeps the cell read-only while it stays selectable.
QTableWidgetItem* read_only_item(const std::string& text) {
  auto* item = new QTableWidgetItem(QString::fromStdString(text));
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  return item;
}

void set_header(QTableWidget& table, const std::vector<std::string>& header) {
  QStringList labels;
  for (const auto& label : header) labels << QString::fromStdString(label);
  table.setColumnCount(static_cast<int>(labels.size()));
  table.setHorizontalHeaderLabels(labels);
}

}  // namespace

void fill_text_table(QTableWidget& table, const TextTable& text) {
  // Repaints are held off while the table is rebuilt. Clearing spans stops a previous board's
  // heading spans from lying over the new rows.
  table.setUpdatesEnabled(false);
  table.clearContents();
  table.clearSpans();
  set_header(table, text.header);
  table.setRowCount(static_cast<int>(text.rows.size()));
  for (int row = 0; row < table.rowCount(); ++row) {
    const auto& cells = text.rows[row];
    // A row shorter than the header leaves its last cells without items.
    for (int column = 0; column < static_cast<int>(cells.size()); ++column)
      table.setItem(row, column, read_only_item(cells[column]));
  }
  table.resizeColumnsToContents();
  table.setUpdatesEnabled(true);
}

void fill_board(QTableWidget& table, const std::vector<BoardRow>& board) {
  const TextTable text = master_table(board);
  fill_text_table(table, text);
  for (int row = 0; row < table.rowCount(); ++row) {
    // Relies on master_table giving one text row per board row, in the same order.
    const BoardRow& board_row = board[row];
    if (board_row.kind == BoardRow::Kind::kHeading) {
      // A heading row spans every column, and only its first item is bolded because the span shows
      // that item alone.
      table.setSpan(row, 0, 1, table.columnCount());
      QFont bold = table.item(row, 0)->font();
      bold.setBold(true);
      table.item(row, 0)->setFont(bold);
      continue;
    }
    for (int cell = 0; cell < ScheduleGrid::kCells; ++cell) {
      // Grid cell n is shown in table column n + 1, so cell 0 sits in column 1.
      if (board_row.clashes(cell)) table.item(row, cell + 1)->setBackground(QColor(kClashColour));
    }
  }
  table.resizeRowsToContents();
}

void fill_timetable(QTableWidget& table, const Timetable* timetable) {
  table.clearContents();
  table.setRowCount(ScheduleGrid::kPeriods);
  table.setColumnCount(ScheduleGrid::kTrimesters);
  table.setHorizontalHeaderLabels({"Trimester 1", "Trimester 2", "Trimester 3"});
  table.setVerticalHeaderLabels({"P1", "P2", "P3", "P4", "P5"});
  for (int trimester = 0; trimester < ScheduleGrid::kTrimesters; ++trimester) {
    for (int period = 0; period < ScheduleGrid::kPeriods; ++period) {
      std::string text;
      if (timetable != nullptr) {
        // Sections sharing a cell are stacked: each gives its course label and then its detail
        // line, with a line break between sections.
        for (const auto& entry : timetable->cells[ScheduleGrid::cell_number(trimester, period)]) {
          if (!text.empty()) text += "\n";
          text += course_label(entry.code, entry.course) + "\n" + detail_with_room(entry);
        }
      }
      table.setItem(period, trimester, read_only_item(text));
    }
  }
  // Columns stretch to fill the width instead of fitting their text.
  table.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table.resizeRowsToContents();
}

}  // namespace tessivane
