#include "reports/export_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "model/input_error.h"

namespace tessivane {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kProbeFile = ".tessivane-probe";
// Enough to fail on a full disk, which still lets an empty file be made.
constexpr std::size_t kProbeBytes = 64 * 1024;

std::string shown(const fs::path& folder) {
  return folder.empty() ? std::string("(no name)") : folder.string();
}

bool numbered_after(const std::string& name, std::string_view prefix) {
  if (!name.starts_with(prefix) || name.size() == prefix.size()) return false;
  return name.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
}

// Earlier versions moved the old files into ".tessivane-previous-N" before
// moving the new ones in from ".tessivane-export-N". An old file whose name
// is free again is put back; everything else there is removed.
void remove_earlier_leftovers(const fs::path& folder, const std::vector<std::string>& names) {
  std::error_code ignored;
  std::vector<fs::path> leftovers;
  for (const auto& entry : fs::directory_iterator(folder, ignored)) {
    const std::string name = entry.path().filename().string();
    const bool previous = numbered_after(name, ".tessivane-previous-");
    if (!previous && !numbered_after(name, ".tessivane-export-")) continue;
    if (!entry.is_directory(ignored) || entry.is_symlink(ignored)) continue;
    if (previous) {
      for (const auto& kept : fs::directory_iterator(entry.path(), ignored)) {
        const std::string kept_name = kept.path().filename().string();
        if (!kept.is_regular_file(ignored) || kept.is_symlink(ignored)) continue;
        if (!fs::exists(fs::symlink_status(folder / kept_name, ignored))) {
          fs::rename(kept.path(), folder / kept_name, ignored);
        }
      }
    }
    leftovers.push_back(entry.path());
  }
  for (const auto& leftover : leftovers) fs::remove_all(leftover, ignored);
  for (const auto& name : names) remove_leftover_partial_files(folder / name);
}

// Writes and syncs a small file and removes it again; returns the error
// number of the first step that failed, or 0.
// The file has no name where the file system allows (so a kill leaves
// nothing behind); elsewhere it has a hidden one that the next check reuses.
int probe_write(const fs::path& probe) {
  int descriptor = ::open(probe.parent_path().c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0600);
  if (descriptor < 0) {
    descriptor = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  }
  if (descriptor < 0) return errno;
  const std::string filler(kProbeBytes, ' ');
  int error_number = 0;
  const ssize_t written = ::write(descriptor, filler.data(), filler.size());
  if (written != static_cast<ssize_t>(filler.size())) error_number = written < 0 ? errno : ENOSPC;
  if (error_number == 0 && ::fsync(descriptor) != 0) error_number = errno;
  ::close(descriptor);
  ::unlink(probe.c_str());
  return error_number;
}

}  // namespace

void check_export_folder(const fs::path& folder, const std::vector<std::string>& names) {
  if (folder.empty()) {
    throw InputError("The export folder has no name: name the folder for the readable results");
  }
  std::error_code error;
  if (fs::exists(fs::symlink_status(folder, error)) && !fs::is_directory(folder, error)) {
    throw InputError("The export folder " + shown(folder) +
                     " is a file, not a folder: name a folder for the readable results");
  }
  fs::create_directories(folder, error);
  if (!fs::is_directory(folder, error)) {
    throw InputError("Could not create the export folder " + shown(folder) + " (" +
                     (error ? error.message() : std::string("it is not a folder")) + ")");
  }
  // Before its names are checked: a kill can leave the old file of a
  // member under a hidden name, to be put back.
  finish_interrupted_file_set(folder);
  for (const auto& name : names) check_replaceable(folder / name);
  const int error_number = probe_write(folder / kProbeFile);
  if (error_number != 0) {
    throw InputError("Cannot write in the export folder " + shown(folder) + " (" +
                     std::strerror(error_number) + ")");
  }
}

void write_export_set(const fs::path& folder, const std::vector<ExportFile>& files,
                      const FolderLock& working_folder, const ExportProgress& progress,
                      const FileSetFault& fault) {
  prepare_export_set(folder, files, working_folder, progress, fault).commit();
}

PreparedFileSet prepare_export_set(const fs::path& folder, const std::vector<ExportFile>& files,
                                   [[maybe_unused]] const FolderLock& working_folder,
                                   const ExportProgress& progress, const FileSetFault& fault) {
  std::vector<std::string> names;
  for (const auto& file : files) names.push_back(file.name);
  check_export_folder(folder, names);
  remove_earlier_leftovers(folder, names);
  std::vector<FileSetMember> members;
  for (const auto& file : files) members.push_back({folder / file.name, file.write});
  return PreparedFileSet(folder, members, progress, fault);
}

std::vector<fs::path> existing_files(const fs::path& folder,
                                     const std::vector<std::string>& names) {
  std::vector<fs::path> found;
  for (const auto& name : names) {
    std::error_code ignored;
    if (fs::exists(folder / name, ignored)) found.push_back(folder / name);
  }
  return found;
}

}  // namespace tessivane
