// One run at a time in a working folder: the window and the runner, or two
// windows, scheduling in the same folder would interleave their files.
#pragma once

#include <filesystem>
#include <string>

namespace tessivane {

// Holds an exclusive lock on the folder (on its hidden file ".tessivane.lock")
// for its lifetime. The operating system releases it when the program ends,
// even when it is killed, so a stale lock never blocks the next run. Taking
// the lock completes or removes a set of files that a killed program left
// half replaced (see file_set.h), so whoever holds it sees whole sets only.
class FolderLock {
 public:
  // Raises an InputError when the folder does not exist, when the lock file
  // can be neither created nor opened there (naming it), or when another run
  // holds the lock. A lock file that this user may only read still locks.
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  // One line saying what was done to an interrupted set, or empty. Meant
  // for standard error: standard output carries the run's trace.
  const std::string& recovery_note() const { return recovery_note_; }

 private:
  std::filesystem::path folder_;
  int descriptor_ = -1;
  std::string recovery_note_;
};

}  // namespace tessivane
