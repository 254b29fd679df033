// Filling the viewer's read-only tables from the schedule report: plain text
// tables, the master board with its department headings and clash colour,
// and one timetable as a grid of five periods by three trimesters.
#pragma once

#include "reports/export_tables.h"
#include "reports/master_board.h"
#include "reports/timetables.h"

class QTableWidget;

namespace tessivane {

void fill_text_table(QTableWidget& table, const TextTable& text);
void fill_board(QTableWidget& table, const std::vector<BoardRow>& board);
// An empty grid when `timetable` is null.
void fill_timetable(QTableWidget& table, const Timetable* timetable);

}  // namespace tessivane
