// Which teacher clashes a schedule cannot lose. Every section that has a
// teacher needs a (teacher, cell) place of its own: a teacher whose row lists
// its course, and a cell of a trimester its class runs in; prep entries keep
// their teacher, and fixed entries (preps with a period digit, off-roll
// sections) keep their place. A maximum matching of sections to places
// leaves unmatched exactly as many sections as no sequence of moves and
// teacher swaps can free, and Hall's condition gives the words why: a group
// of sections with fewer places than members.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/working_schedule.h"

namespace tessivane {

// One place a section with a teacher stands in (a section in two cells is
// two entries).
struct ClashEntry {
  int section = 0;
  int cell = 0;
  bool fixed = false;
};

struct ClashMatching {
  std::vector<ClashEntry> entries;
  // Per entry: its place, teacher * 15 + cell, or kNoCell when unmatched.
  std::vector<int> place_of_entry;
  std::vector<int> entry_of_place;
  // The places each entry may take, best first.
  std::vector<std::vector<int>> places;

  // Sections that keep a clash whatever is moved.
  std::int64_t deficit() const;
};

// (section, place) pairs a move was tried to and taken back.
using RefusedPlaces = std::set<std::pair<int, int>>;

// A maximum matching that keeps each section at its own place where it can,
// then its own teacher in another cell (cells where most of its students are
// free first), then another teacher who listed the course and may take one
// more section. Refused places are left out.
ClashMatching match_sections_to_places(const WorkingSchedule& schedule,
                                       const RefusedPlaces& refused = {});

// Moves every matched section to its place; unmatched ones stay.
void apply_matching(WorkingSchedule& schedule, const ClashMatching& matching);

// One line per unmatched entry, in words a scheduler can act on; identical
// reasons are given once, with how many clashes they explain.
std::vector<std::string> clash_reasons(const WorkingSchedule& schedule,
                                       const ClashMatching& matching);

}  // namespace tessivane
