/*
 * Turns report text tables into read-only QTableWidget contents and keeps their sizes fitted.
 * fill_text_table is the common filler: fill_board reuses it after moving the first column into
 * row labels, then adds section indexes and clash colours to each cell, while fill_timetable
 * builds its fixed grid directly. Row heights are fitted on zero-delay timers, once after
 * fit_to_wrapped_last_column or, through RowFitter, after each viewport resize.
 */
#include "ui/viewer/report_tables.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <set>

#include "ui/viewer/schedule_viewer.h"

namespace tessivane {

namespace {

// No column but the last, which wraps, is wider than this.
constexpr int kWidestColumn = 320;

// Items are selectable and enabled but not editable, because ItemIsEditable is left out of the
// flags.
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

// A whole number sorts as a number; any other text as text.
QTableWidgetItem* number_or_text_item(const std::string& text) {
  // For example, "31" parses as 31 and is stored as a number, while "3.5" or "31a" fail toLongLong
  // and stay text, so one column can hold both kinds.
  bool whole = false;
  const qlonglong number = QString::fromStdString(text).toLongLong(&whole);
  if (!whole) return read_only_item(text);
  // Set on an empty item: Qt takes "31" and 31 for the same value.
  QTableWidgetItem* item = read_only_item("");
  item->setData(Qt::DisplayRole, number);
  return item;
}

}  // namespace

void fill_text_table(QTableWidget& table, const TextTable& text) {
  table.setUpdatesEnabled(false);
  // Sorting while filling would move rows under the loop.
  const bool sorting = table.isSortingEnabled();
  table.setSortingEnabled(false);
  table.clearContents();
  table.clearSpans();
  set_header(table, text.header);
  table.setRowCount(static_cast<int>(text.rows.size()));
  const std::set<std::size_t> numbers(text.number_columns.begin(), text.number_columns.end());
  for (int row = 0; row < table.rowCount(); ++row) {
    // A filter of the last refresh must not size the columns of this one.
    table.setRowHidden(row, false);
    const auto& cells = text.rows[row];
    for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
      const std::string& cell = cells[column];
      table.setItem(row, column,
                    numbers.contains(column) ? number_or_text_item(cell) : read_only_item(cell));
    }
  }
  // Columns are sized while every row is visible, and sorting comes back on only afterwards, when
  // it may reorder the filled rows.
  table.resizeColumnsToContents();
  table.setSortingEnabled(sorting);
  table.setUpdatesEnabled(true);
}

void fit_to_wrapped_last_column(QTableWidget& table) {
  QHeaderView& header = *table.horizontalHeader();
  // Only columns wider than kWidestColumn shrink; narrower ones keep the width that
  // resizeColumnsToContents gave them.
  for (int column = 0; column + 1 < table.columnCount(); ++column) {
    header.resizeSection(column, std::min(header.sectionSize(column), kWidestColumn));
  }
  header.setStretchLastSection(true);
  table.setWordWrap(true);
  // The header stretches its last section once it has laid out.
  QTimer::singleShot(0, &table, [&table] { table.resizeRowsToContents(); });
}

namespace {

// Fits the rows again whenever the table's visible width changes.
class RowFitter : public QObject {
 public:
  // Parented to the table, so the filter is deleted with it.
  explicit RowFitter(QTableWidget& table) : QObject(&table), table_(table) {}

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) {
      // Deferred as in fit_to_wrapped_last_column, so row heights are measured against the column
      // widths the header settles on after the resize.
      QTimer::singleShot(0, &table_, [table = &table_] { table->resizeRowsToContents(); });
    }
    // Returning false lets the viewport handle the resize as usual.
    return false;
  }

 private:
  QTableWidget& table_;
};

}  // namespace

void keep_rows_fitted(QTableWidget& table) {
  table.viewport()->installEventFilter(new RowFitter(table));
}

// The teachers and headings stand in the row header, which stays in view
// when the board scrolls right.
void fill_board(QTableWidget& table, const std::vector<BoardRow>& board) {
  // The first column of master_table becomes the row labels; labels, board and table rows are all
  // read by the same row index, so this relies on master_table giving one row per board row, in
  // board order.
  TextTable text = master_table(board);
  std::vector<std::string> labels;
  text.header.erase(text.header.begin());
  for (auto& row : text.rows) {
    labels.push_back(row.front());
    row.erase(row.begin());
  }
  fill_text_table(table, text);
  table.verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  for (int row = 0; row < table.rowCount(); ++row) {
    auto* label = new QTableWidgetItem(QString::fromStdString(labels[row]));
    const BoardRow& board_row = board[row];
    if (board_row.kind == BoardRow::Kind::kHeading) {
      QFont bold = label->font();
      bold.setBold(true);
      label->setFont(bold);
      // A heading spans the whole row and gets no section data below.
      table.setSpan(row, 0, 1, table.columnCount());
    }
    table.setVerticalHeaderItem(row, label);
    // Cell numbers are used directly as column numbers, so the columns left after the label must
    // be the grid's cells in order.
    for (int cell = 0; cell < ScheduleGrid::kCells; ++cell) {
      if (board_row.kind == BoardRow::Kind::kHeading) continue;
      QVariantList sections;
      for (const BoardEntry& entry : board_row.cells[cell])
        sections << QVariant::fromValue<qulonglong>(entry.section);
      // Each section index is stored as a qulonglong in a QVariantList.
      table.item(row, cell)->setData(kSectionsRole, sections);
      if (board_row.clashes(cell)) table.item(row, cell)->setBackground(QColor(kClashColour));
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
      // Each entry adds a course label line and a detail line, with a newline between entries; two
      // entries in one cell make four lines.
      std::string text;
      if (timetable != nullptr) {
        for (const auto& entry : timetable->cells[ScheduleGrid::cell_number(trimester, period)]) {
          if (!text.empty()) text += "\n";
          text += course_label(entry.code, entry.course) + "\n" + detail_with_room(entry);
        }
      }
      table.setItem(period, trimester, read_only_item(text));
    }
  }
  // Trimester columns share the width equally, and rows then grow to fit the text.
  table.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table.resizeRowsToContents();
}

}  // namespace tessivane
