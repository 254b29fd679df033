/*
 * Writes files whole. A single file is written to its partial name, synced there and then renamed
 * over the target. A set of files is handed to write_file_set, with one writer per file.
 */
#include "model/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "model/input_error.h"

namespace tessivane {

void write_file_atomically(const std::filesystem::path& file, std::string_view content) {
  check_replaceable(file);
  const std::filesystem::path partial = partial_file_of(file);
  std::error_code ignored;
  // A symbolic link at the partial name is removed first, so the write that follows makes its own
  // file there instead of going through an old link.
  if (std::filesystem::is_symlink(partial, ignored)) std::filesystem::remove(partial, ignored);
  write_file_synced(partial, content, file.filename().string());
  if (std::rename(partial.c_str(), file.c_str()) != 0) {
    // errno is saved before remove, which may change it.
    const int error = errno;
    std::filesystem::remove(partial, ignored);
    throw InputError(file.filename().string() + ": cannot write the file (" + std::strerror(error) +
                     ")");
  }
}

void write_files_together(const std::filesystem::path& record_folder,
                          const std::vector<PendingFile>& files, const FileSetFault& fault) {
  std::vector<FileSetMember> members;
  for (const auto& file : files) {
    // The lambda holds a reference into `files`, which outlives the local `members` it is stored
    // in.
    members.push_back({file.file, [&file](const std::filesystem::path& partial) {
                         write_file_synced(partial, file.content, file.file.filename().string());
                       }});
  }
  write_file_set(record_folder, members, {}, fault);
}

}  // namespace tessivane
