// The versions a scheduler saved in a working folder, kept in one SQLite
// database there, Tessivane_Versions.sqlite (docs/versions.md describes its
// tables). Every change is one transaction, so a version is saved whole or
// not at all. A database written by a newer program, or a damaged one, is
// refused before anything is read from it or written to it.
//
// The store takes no lock itself: the caller holds the folder's lock for as
// long as the store is open, as a run does, so two programs never write the
// database or the schedule files at once.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "versions/version.h"

struct sqlite3;

namespace tessivane {

inline const std::string kVersionsFile = "Tessivane_Versions.sqlite";
// The schema this program writes (PRAGMA user_version). It reads every
// older one too, and brings a file up to date when it opens it for writing.
inline constexpr int kVersionsSchema = 2;

// What a listing shows of a version.
struct VersionSummary {
  std::string name;
  std::string saved_at;
  ScheduleFigures figures;
};

class VersionStore {
 public:
  enum class Mode { kRead, kWrite };

  // Opens the folder's database. In kWrite mode a missing or empty database
  // is created; in kRead mode a missing one raises an InputError saying that
  // no version was saved in the folder, and an empty one holds no version.
  // Either mode takes back a save a kill left half done (a read-only folder
  // with one is refused, saying so), and waits a few seconds for another
  // program that holds the database. Raises an InputError naming the file
  // when it cannot be opened, is not a regular file (a link, a folder), is
  // damaged, is not a version database (one holding views or triggers is
  // not), or was written by a newer program.
  VersionStore(const std::filesystem::path& folder, Mode mode);
  ~VersionStore();
  VersionStore(const VersionStore&) = delete;
  VersionStore& operator=(const VersionStore&) = delete;

  // True when a database file is in the folder.
  static bool exists_in(const std::filesystem::path& folder);

  // Saved versions, oldest first.
  std::vector<VersionSummary> list() const;
  bool contains(const std::string& name) const;
  // Saves the version in one transaction. A version of the same name is
  // replaced when `replace` is set, and refused with an InputError otherwise.
  void save(const Version& version, bool replace);
  // Raises an InputError when no version has that name.
  Version load(const std::string& name) const;

 private:
  std::filesystem::path file_;
  // The file as messages name it.
  std::string file_name_;
  sqlite3* database_ = nullptr;
  // The schema of the file as opened: an older one when only read, 0 for
  // an empty file.
  int schema_ = kVersionsSchema;

  const char* figure_columns() const;
  // Opens file_ with these flags (never following a link); false on failure,
  // with database_ holding SQLite's message when it could say one.
  bool open_database(int flags);
};

// Refuses a name that cannot label a version: empty, longer than 200
// characters, or holding a line break or another control character.
void check_version_name(const std::string& name);

}  // namespace tessivane
