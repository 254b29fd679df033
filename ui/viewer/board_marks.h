// What the master board marks while the schedule is edited: a locked
// section says "[locked]" after its entry, the cells of the sections the
// last edit touched are bold on the changed colour, and the cells of the
// sections a problem concerns take the clash colour (a clash) or the
// problem colour (anything else the schedule breaks). Every cell also
// knows the sections it shows, for the board's edits.
#pragma once

#include <cstddef>
#include <vector>

#include "reports/master_board.h"

class QTableWidget;
class QTableWidgetItem;

namespace tessivane {

// The background of a section that breaks something other than a clash:
// students who lose the course, a teacher over the limit, too many seats.
inline constexpr const char* kProblemColour = "#FFC078";
inline constexpr const char* kLockedMark = "[locked]";

struct BoardMarks {
  std::vector<std::size_t> locked;
  std::vector<std::size_t> touched;
  std::vector<std::size_t> clashing;
  std::vector<std::size_t> troubled;
};

// Marks the board `fill_board` filled from `board`.
void mark_board(QTableWidget& table, const std::vector<BoardRow>& board, const BoardMarks& marks);

// The sections a board cell shows, in the order shown; none for an empty
// cell or a heading.
std::vector<std::size_t> sections_in(const QTableWidgetItem* item);
// Where the board shows the section first, as (row, column); (-1, -1) when
// it does not show it.
std::pair<int, int> place_of(const QTableWidget& table, std::size_t section);

}  // namespace tessivane
