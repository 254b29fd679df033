/*
 * Carries out the runner's version commands and prints their outcome to the console. Each one
 * reads or writes the folder's version database through VersionStore. Listing, opening and
 * comparing take the folder lock themselves, while checking and saving use a lock the caller
 * already holds. check_version_can_be_saved makes a save's name and duplicate checks without
 * writing anything, so they can happen before a run.
 */
#include "versions/version_commands.h"

#include "model/folder_lock.h"
#include "model/input_error.h"
#include "reports/schedule_figures_text.h"
#include "versions/version_comparison.h"
#include "versions/version_files.h"
#include "versions/version_store.h"

namespace tessivane {

void check_version_can_be_saved(const FolderLock& lock, const std::string& name, bool replace) {
  check_version_name(name);
  const std::filesystem::path& folder = lock.folder();
  // With no database yet, any valid name is free. The store is not opened here because a read-mode
  // store throws when the file is missing.
  if (!VersionStore::exists_in(folder)) return;
  // Even in read mode, opening checks the file: damage, a newer schema, or views and triggers
  // raise an InputError here.
  const VersionStore store(folder, VersionStore::Mode::kRead);
  if (!replace && store.contains(name)) {
    throw InputError("A version named \"" + name +
                     "\" is saved already; choose another name, or add --replace");
  }
}

void save_version(const Version& version, const FolderLock& lock, bool replace,
                  std::ostream& console) {
  const std::filesystem::path& folder = lock.folder();
  // Write mode creates the database, or its tables in an empty file, and upgrades a schema-1 file
  // before the save.
  VersionStore store(folder, VersionStore::Mode::kWrite);
  store.save(version, replace);
  console << "Saved the version \"" << version.name << "\" in " << kVersionsFile << '\n';
}

void list_versions(const std::filesystem::path& folder, std::ostream& console) {
  const FolderLock lock(folder);
  if (!VersionStore::exists_in(folder)) {
    console << "No version is saved in this folder\n";
    return;
  }
  const VersionStore store(folder, VersionStore::Mode::kRead);
  const auto versions = store.list();
  // The file can exist yet hold no version: an empty file reads as schema 0, and list returns
  // nothing for it.
  if (versions.empty()) console << "No version is saved in this folder\n";
  for (const auto& version : versions) {
    console << '"' << version.name << "\" saved " << version.saved_at << '\n';
    for (const auto& figure : figure_texts(version.figures))
      console << "  " << figure.label << ": " << figure.value << '\n';
  }
}

void open_version(const std::filesystem::path& folder, const std::string& name,
                  std::ostream& console) {
  const FolderLock lock(folder);
  // The version is loaded completely before anything is written, so a missing or damaged version
  // throws while both schedule files are still untouched.
  const Version version = VersionStore(folder, VersionStore::Mode::kRead).load(name);
  write_version_schedules(version, folder);
  console << "Opened the version \"" << name << "\" (saved " << version.saved_at
          << "): Student_Schedule.csv and Master_Schedule.csv hold it now\n";
}

void compare_saved_versions(const std::filesystem::path& folder, const std::string& before,
                            const std::string& after, std::ostream& console) {
  const FolderLock lock(folder);
  const VersionStore store(folder, VersionStore::Mode::kRead);
  const Version first = store.load(before);
  const Version second = store.load(after);
  for (const auto& line : comparison_lines(first, second, compare_versions(first, second)))
    console << line << '\n';
}

}  // namespace tessivane
