/*
 * Takes an exclusive, non-blocking flock on a hidden lock file in a working folder and holds it
 * until the FolderLock is destroyed. The constructor checks the folder and opens the lock file,
 * falling back to read-only when it cannot open it for writing. It takes the lock and only then
 * runs finish_interrupted_file_set, so recovery never runs in two processes at once. The
 * destructor closes the descriptor, which releases the lock.
 */
#include "model/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "model/file_set.h"
#include "model/input_error.h"

namespace tessivane {

namespace {

// Used in messages only: the absolute, normalised path, or the path as given when it cannot be
// made absolute.
std::string folder_name(const std::filesystem::path& folder) {
  std::error_code ignored;
  const std::filesystem::path absolute = std::filesystem::absolute(folder, ignored);
  return (absolute.empty() ? folder : absolute.lexically_normal()).string();
}

// Errors meaning the user may not write here, including a read-only file system.
bool not_allowed(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// flock needs no write access, so a lock file another user made (and this
// user may only read) locks as well as one's own. When there is none to read
// either, the reason is that the folder cannot be written, not that the
// file is missing.
int open_lock_file(const std::filesystem::path& lock_file) {
  const int descriptor = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (descriptor >= 0 || !not_allowed(errno)) return descriptor;
  const int refused = errno;
  const int read_only = ::open(lock_file.c_str(), O_RDONLY | O_CLOEXEC);
  if (read_only < 0 && errno == ENOENT) errno = refused;
  return read_only;
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) : folder_(folder) {
  std::error_code ignored;
  if (!std::filesystem::is_directory(folder, ignored)) {
    throw InputError("The folder " + folder_name(folder) +
                     " does not exist; name the folder that holds Teacher_Data.csv, "
                     "Class_Data.csv and Student_Data.csv");
  }
  const std::filesystem::path lock_file = folder / ".tessivane.lock";
  const std::string lock_name = folder_name(lock_file);
  // A folder at the lock path gets its own message, checked before open is tried.
  if (std::filesystem::is_directory(lock_file, ignored)) {
    throw InputError("Cannot lock the folder " + folder_name(folder) + ": " + lock_name +
                     " is a folder; remove it and try again");
  }
  descriptor_ = open_lock_file(lock_file);
  if (descriptor_ < 0 && not_allowed(errno)) {
    throw InputError("Cannot work in the folder " + folder_name(folder) +
                     ": it cannot be written (" + std::strerror(errno) +
                     "); copy its files to a folder you may write in, or ask for the right to "
                     "write in this one");
  }
  if (descriptor_ < 0) {
    throw InputError("Cannot work in the folder " + folder_name(folder) + ": cannot open " +
                     lock_name + " (" + std::strerror(errno) + ")");
  }
  // With LOCK_NB a lock held by another run fails at once with EWOULDBLOCK instead of waiting; an
  // interrupted call is retried.
  while (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int error = errno;
    ::close(descriptor_);
    if (error == EWOULDBLOCK) {
      throw InputError("The folder " + folder_name(folder) +
                       " is busy: another Tessivane run is scheduling there. Wait until it has "
                       "finished, then run again");
    }
    throw InputError("Cannot lock the folder " + folder_name(folder) + " with " + lock_name + " (" +
                     std::strerror(error) + ")");
  }
  try {
    // Recovery runs only once the lock is held; if it throws, the descriptor is closed here for
    // the same reason as above.
    recovery_note_ = finish_interrupted_file_set(folder);
  } catch (...) {
    ::close(descriptor_);
    throw;
  }
}

FolderLock::~FolderLock() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace tessivane
