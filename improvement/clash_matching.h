// Where each section can stand so that no teacher is in two places. Every
// section that has a teacher needs a (teacher, cell) place of its own: a
// teacher whose row lists its course, and a cell of a trimester its class
// runs in; prep entries keep their teacher, and fixed entries (preps with a
// period digit, off-roll sections) keep their place. A maximum matching of
// sections to places leaves unmatched exactly as many sections as no
// sequence of moves and teacher swaps can free. Sections that need a
// teacher can join the matching after all the others, so the free places
// left go to them, the fullest first.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "improvement/working_schedule.h"

namespace tessivane {

// One place a section with a teacher stands in (a section in two cells is
// two entries).
struct ClashEntry {
  int section = 0;
  int cell = 0;
  bool fixed = false;
  // A section that needs a teacher, seeking one: it is matched only where
  // no section with a teacher loses its place for it.
  bool needy = false;
};

struct ClashMatching {
  std::vector<ClashEntry> entries;
  // Per entry: its place, teacher * 15 + cell, or kNoCell when unmatched.
  std::vector<int> place_of_entry;
  // Per place: the entry holding it, or kNoSection.
  std::vector<int> entry_of_place;
};

// (section, place) pairs a move was tried to and taken back.
using RefusedPlaces = std::set<std::pair<int, int>>;

// A maximum matching that keeps each section at its own place where it can,
// then its own teacher in another cell (cells where most of its students are
// free first), then another teacher who listed the course and may take one
// more section. Refused places are left out. With `with_needy`, sections
// that need a teacher are matched afterwards too, the fullest first, to
// places of teachers who listed their course (their own cell first).
ClashMatching match_sections_to_places(const WorkingSchedule& schedule,
                                       const RefusedPlaces& refused = {}, bool with_needy = false);

}  // namespace tessivane
