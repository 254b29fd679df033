// The window's versions: the schedule the viewer shows can be saved under a
// name, a saved one opened in its place (writing both schedule files with
// the run's pair kept as _plain), and two saved ones compared. It holds the
// records of the last run, the schedule shown and the working folder, and
// takes the folder's lock for each action.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/run_state.h"
#include "improvement/section_locks.h"

namespace tessivane {

class VersionKeeper {
 public:
  // A run finished: its records and folder, and its schedule is shown.
  void start(const RunState& run, const std::filesystem::path& folder);
  // A run began: nothing to save until it finishes.
  void forget();
  bool ready() const { return run_.has_value(); }
  // The schedule now shown (the run's, an improved one, an opened version
  // or an edited one) and its locked sections, which a save keeps.
  void show(const RunState& shown, std::vector<LockedPlacement> locks = {}) {
    shown_ = shown;
    locks_ = std::move(locks);
  }
  // The locks of the schedule shown: those of the version last opened.
  const std::vector<LockedPlacement>& shown_locks() const { return locks_; }

  // The saved names, oldest first; none when the folder has no database.
  std::vector<std::string> names() const;
  // Saves the schedule shown. Raises an InputError when the name is taken
  // and `replace` is not set, or the database cannot be used.
  void save(const std::string& name, bool replace);
  // Opens a saved version: writes its files and shows it. Returns the
  // records showing it. The files stay untouched when it cannot be read.
  const RunState& open(const std::string& name);
  std::vector<std::string> compare(const std::string& before, const std::string& after) const;

 private:
  std::filesystem::path folder_;
  std::optional<RunState> run_;
  std::optional<RunState> shown_;
  std::vector<LockedPlacement> locks_;
};

}  // namespace tessivane
