// Filling the viewer's read-only tables from the schedule report: plain text
// tables, the master board with its department headings and clash colour
// (teachers in the row header, which stays in view), and one timetable as a
// grid of five periods by three trimesters.
#pragma once

#include <QtCore/qnamespace.h>

#include "reports/export_tables.h"
#include "reports/master_board.h"
#include "reports/timetables.h"

class QTableWidget;

namespace tessivane {

// Fills the table; the number columns hold numbers, so they sort as numbers.
void fill_text_table(QTableWidget& table, const TextTable& text);
// Columns as wide as their contents (within reason) and the last column,
// which wraps, taking the rest of the width; rows as high as they need.
void fit_to_wrapped_last_column(QTableWidget& table);
// From now on the rows are fitted again whenever the table changes width.
void keep_rows_fitted(QTableWidget& table);
// Each cell of a section keeps the sections it shows (their indexes in
// the grid) under kSectionsRole.
void fill_board(QTableWidget& table, const std::vector<BoardRow>& board);
inline constexpr int kSectionsRole = Qt::UserRole + 1;
// An empty grid when `timetable` is null.
void fill_timetable(QTableWidget& table, const Timetable* timetable);

}  // namespace tessivane
