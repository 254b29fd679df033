/*
 * Backs the window's version actions with the last run's records, the records now shown and their
 * locks. start makes the keeper ready and forget clears it. Every action needs a finished run,
 * holds the folder lock while it works and goes through VersionStore. open changes the shown
 * records and locks only after the version has been loaded, checked against the run and written.
 */
#include "versions/version_keeper.h"

#include "model/folder_lock.h"
#include "model/input_error.h"
#include "versions/version_comparison.h"
#include "versions/version_files.h"
#include "versions/version_store.h"

namespace tessivane {

namespace {

void require(bool ready) {
  if (!ready) throw InputError("Run the scheduler first: there is no schedule to keep yet");
}

}  // namespace

void VersionKeeper::start(const RunState& run, const std::filesystem::path& folder) {
  folder_ = folder;
  run_ = run;
  shown_ = run;
  locks_.clear();
}

void VersionKeeper::forget() {
  run_.reset();
  shown_.reset();
  locks_.clear();
}

std::vector<std::string> VersionKeeper::names() const {
  if (!ready()) return {};
  const FolderLock lock(folder_);
  // With no database there are no names, whereas opening a read-mode store would throw.
  if (!VersionStore::exists_in(folder_)) return {};
  std::vector<std::string> names;
  for (const auto& version : VersionStore(folder_, VersionStore::Mode::kRead).list())
    names.push_back(version.name);
  return names;
}

void VersionKeeper::save(const std::string& name, bool replace) {
  require(ready());
  // Saves what the viewer shows, with its locks, which may differ from the run's own schedule.
  const Version version = make_version(*shown_, shown_->chosen_grid_with_preps, locks_, name);
  const FolderLock lock(folder_);
  VersionStore(folder_, VersionStore::Mode::kWrite).save(version, replace);
}

const RunState& VersionKeeper::open(const std::string& name) {
  require(ready());
  const FolderLock lock(folder_);
  const Version version = VersionStore(folder_, VersionStore::Mode::kRead).load(name);
  // The version is checked against the run before anything is written, and shown_ and locks_
  // change only after both steps succeed, so a failure leaves the keeper showing what it showed
  // before.
  RunState shown = run_state_with_version(*run_, version);
  write_version_beside_run(version, *run_, folder_);
  shown_ = std::move(shown);
  locks_ = version.locks;
  return *shown_;
}

std::vector<std::string> VersionKeeper::compare(const std::string& before,
                                                const std::string& after) const {
  require(ready());
  const FolderLock lock(folder_);
  const VersionStore store(folder_, VersionStore::Mode::kRead);
  const Version first = store.load(before);
  const Version second = store.load(after);
  return comparison_lines(first, second, compare_versions(first, second));
}

}  // namespace tessivane
