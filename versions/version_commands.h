// What the runner does with versions, under the folder's lock (saving takes
// the run's held lock, the other commands take it themselves) and printing to the console: save the
// schedule it just made, list the saved versions, open one (writing its schedule files) and compare
// two.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "model/folder_lock.h"
#include "versions/version.h"

namespace tessivane {

// Refuses, before a run, a save that would fail after it: a name that cannot
// label a version, a name already saved (unless `replace`), a database that
// is damaged or from a newer program. Raises an InputError saying which.
void check_version_can_be_saved(const FolderLock& lock, const std::string& name, bool replace);

// Saves the version and prints one line saying so.
void save_version(const Version& version, const FolderLock& lock, bool replace,
                  std::ostream& console);

// One line per version, oldest first, with its figures beneath.
void list_versions(const std::filesystem::path& folder, std::ostream& console);

// Writes the version's schedule files (keeping the run's pair as _plain) and
// prints one line saying so. The files stay untouched when the version
// cannot be read.
void open_version(const std::filesystem::path& folder, const std::string& name,
                  std::ostream& console);

void compare_saved_versions(const std::filesystem::path& folder, const std::string& before,
                            const std::string& after, std::ostream& console);

}  // namespace tessivane
