// Locks: sections a scheduler agreed with staff, which keep their code,
// teacher and cell through the improvement and are never closed.
//
// A lock of the locks file names a code, a teacher and a cell; it matches a
// section of the schedule with that code and teacher (the one standing in
// that cell when there is one). The improvement places the locked sections
// in their cells before it starts and never moves, reassigns or closes them;
// afterwards each lock is checked to stand.
#pragma once

#include <string>
#include <vector>

#include "engine/run_state.h"
#include "model/locks_file.h"

namespace tessivane {

class WorkingSchedule;

// A placement that is locked: the section (its index in the grid's table)
// keeps this cell.
struct LockedPlacement {
  std::size_t section = 0;
  int cell = 0;
  friend bool operator==(const LockedPlacement&, const LockedPlacement&) = default;
};

struct MatchedLock {
  LockLine lock;
  std::size_t section = 0;
  int cell() const { return ScheduleGrid::cell_number(lock.trimester, lock.period); }
};

// "Locks.csv, line 3: the lock of 60144 taught by Ms Avery in T1 P2": how
// every message about a lock begins.
std::string lock_text(const std::string& file_name, const LockLine& lock);

// Matches every lock, in file order, to its own section of the grid (with
// its prep entries). Raises an InputError naming the file and the line of the
// first lock that names no section, or that cannot be kept: its class does
// not run in that trimester, its section's cell is fixed elsewhere, every
// section it could name is locked by earlier lines, or its teacher is locked
// in that cell by an earlier line.
std::vector<MatchedLock> match_locks(const RunState& state, const ScheduleGrid& grid,
                                     const std::vector<LockLine>& locks,
                                     const std::string& file_name);

// Moves each locked section into its cell where it stands elsewhere. Its
// students who sit in another section of the new cell leave it, to be
// seated again by the improvement. Returns how many students left.
std::int64_t place_locked_sections(ScheduleGrid& grid, const std::vector<MatchedLock>& locks);

// The improvement's seam: marks the working sections of these grid sections
// so that no move, change of teacher or closing touches them.
void pin_locked_sections(WorkingSchedule& schedule, const std::vector<std::size_t>& grid_sections);

struct LockCheck {
  // Where each standing lock stands in the checked grid.
  std::vector<LockedPlacement> placements;
  // The locks that do not stand: no section of their code and teacher in
  // their cell is left for them.
  std::vector<LockLine> broken;
};

// Checks that every lock stands in the grid, by code, teacher and cell, so
// the check holds whatever became of the sections' places in the table.
LockCheck check_locks(const ScheduleGrid& grid, const std::vector<MatchedLock>& locks);

}  // namespace tessivane
