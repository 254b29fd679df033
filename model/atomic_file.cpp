#include "model/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>

#include "model/input_error.h"

namespace tessivane {

namespace {

[[noreturn]] void fail(const std::filesystem::path& file, int error) {
  throw InputError(file.filename().string() + ": cannot write the file (" + std::strerror(error) +
                   ")");
}

std::filesystem::path temporary_beside(const std::filesystem::path& file) {
  static std::random_device entropy;
  std::string name = ".";
  name += file.filename().string();
  name += ".tmp";
  name += std::to_string(entropy());
  return file.parent_path() / name;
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

}  // namespace

void write_file_atomically(const std::filesystem::path& file, std::string_view content) {
  const std::filesystem::path temporary = temporary_beside(file);
  const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (descriptor < 0) fail(file, errno);
  const bool written = write_all(descriptor, content) && ::fsync(descriptor) == 0;
  const int write_error = errno;
  if (::close(descriptor) != 0 || !written) {
    ::unlink(temporary.c_str());
    fail(file, written ? errno : write_error);
  }
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    const int rename_error = errno;
    ::unlink(temporary.c_str());
    fail(file, rename_error);
  }
}

}  // namespace tessivane
