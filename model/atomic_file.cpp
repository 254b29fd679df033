#include "model/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "model/input_error.h"

namespace tessivane {

namespace {

[[noreturn]] void fail(const std::filesystem::path& file, int error) {
  throw InputError(file.filename().string() + ": cannot write the file (" + std::strerror(error) +
                   ")");
}

bool write_all(int descriptor, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(descriptor, content.data(), content.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Writes and flushes the partial file of `pending`; on failure removes it and
// returns the error number, otherwise 0.
int write_partial(const PendingFile& pending) {
  const std::filesystem::path partial = partial_file_of(pending.file);
  const int descriptor = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (descriptor < 0) return errno;
  const bool written = write_all(descriptor, pending.content) && ::fsync(descriptor) == 0;
  const int write_error = errno;
  if (::close(descriptor) != 0 || !written) {
    const int error = written ? errno : write_error;
    ::unlink(partial.c_str());
    return error != 0 ? error : EIO;
  }
  return 0;
}

// Makes the renames themselves durable; a folder that cannot be opened or
// synced loses nothing but that guarantee.
void sync_folder(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

}  // namespace

std::filesystem::path partial_file_of(const std::filesystem::path& file) {
  std::string name = ".";
  name += file.filename().string();
  name += ".partial";
  return file.parent_path() / name;
}

void write_file_atomically(const std::filesystem::path& file, std::string_view content) {
  write_files_together({PendingFile{file, content}});
}

namespace {

// Writes the partial file of each, its text made in turn by `text_of(i)`,
// then renames them all into place.
template <class TextOf>
void write_together(const std::vector<std::filesystem::path>& targets, TextOf text_of) {
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const auto text = text_of(i);
    const int error = write_partial(PendingFile{targets[i], text});
    if (error == 0) continue;
    for (std::size_t written = 0; written < i; ++written) {
      ::unlink(partial_file_of(targets[written]).c_str());
    }
    fail(targets[i], error);
  }
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const std::filesystem::path partial = partial_file_of(targets[i]);
    if (::rename(partial.c_str(), targets[i].c_str()) == 0) continue;
    const int rename_error = errno;
    for (std::size_t left = i; left < targets.size(); ++left) {
      ::unlink(partial_file_of(targets[left]).c_str());
    }
    fail(targets[i], rename_error);
  }
  if (!targets.empty()) sync_folder(targets.front());
}

}  // namespace

void write_files_together(const std::vector<PendingFile>& files) {
  std::vector<std::filesystem::path> targets;
  for (const auto& pending : files) targets.push_back(pending.file);
  write_together(targets, [&](std::size_t i) { return files[i].content; });
}

void make_files_together(const std::vector<FileToMake>& files) {
  std::vector<std::filesystem::path> targets;
  for (const auto& file : files) targets.push_back(file.file);
  write_together(targets, [&](std::size_t i) { return files[i].make(); });
}

void remove_leftover_partial_files(const std::filesystem::path& file) {
  std::error_code ignored;
  const std::filesystem::path partial = partial_file_of(file);
  if (std::filesystem::is_regular_file(partial, ignored)) std::filesystem::remove(partial, ignored);
  const std::string numbered_prefix = "." + file.filename().string() + ".tmp";
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    const std::string name = entry.path().filename().string();
    const std::string_view number = std::string_view(name).substr(
        name.starts_with(numbered_prefix) ? numbered_prefix.size() : name.size());
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) {
      continue;
    }
    if (entry.is_regular_file(ignored)) std::filesystem::remove(entry.path(), ignored);
  }
}

}  // namespace tessivane
