// One run at a time in a working folder: the window and the runner, or two
// windows, scheduling in the same folder would interleave their files.
#pragma once

#include <filesystem>

namespace tessivane {

// Holds an exclusive lock on the folder (on its hidden file ".tessivane.lock")
// for its lifetime. The operating system releases it when the program ends,
// even when it is killed, so a stale lock never blocks the next run.
class FolderLock {
 public:
  // Raises an InputError when the folder does not exist, when the lock file
  // cannot be created there, or when another run holds the lock.
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int descriptor_ = -1;
};

}  // namespace tessivane
