/*
 * Reads a whole file into a string through a POSIX descriptor. Directories, non-regular files and
 * files over the limit are refused. Every failure becomes an InputError that begins with the
 * caller's source name. Descriptor closes the descriptor on every exit, including the throws from
 * fail and fail_too_large.
 */
#include "model/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "model/input_error.h"

namespace tessivane {

namespace {

[[noreturn]] void fail(const std::string& source_name, std::string_view cannot_text, int error) {
  throw InputError(source_name + ": " + std::string(cannot_text) + " (" +
                   std::generic_category().message(error) + ")");
}

// "256 MB", "64 KB": a limit below a megabyte is not "0 MB".
std::string size_text(std::size_t bytes) {
  // Example: 300 KB is 307200 bytes, below 1 << 20, so the text is 307200 >> 10 = "300 KB".
  // kLargestInputFile gives "256 MB".
  return bytes >= (std::size_t{1} << 20) ? std::to_string(bytes >> 20) + " MB"
                                         : std::to_string(bytes >> 10) + " KB";
}

[[noreturn]] void fail_too_large(const std::string& source_name, std::size_t largest,
                                 std::string_view kind) {
  throw InputError(source_name + " is larger than " + size_text(largest) + ", far larger than " +
                   std::string(kind) + "; check that the right file was chosen");
}

// Owns one descriptor and closes it in its destructor. It cannot be copied, so the close happens
// exactly once.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  ~Descriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

}  // namespace

std::string read_file_bytes(const std::filesystem::path& file, const std::string& source_name,
                            std::string_view cannot_text, std::size_t largest,
                            std::string_view kind) {
  // Non-blocking, so that opening a pipe with no writer returns at once; the
  // type check below then refuses it.
  Descriptor descriptor(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (descriptor.get() < 0) fail(source_name, cannot_text, errno);
  struct stat status {};
  if (::fstat(descriptor.get(), &status) != 0) fail(source_name, cannot_text, errno);
  // A directory is reported with the caller's cannot_text and the EISDIR reason, not as a
  // non-regular file.
  if (S_ISDIR(status.st_mode)) fail(source_name, cannot_text, EISDIR);
  if (!S_ISREG(status.st_mode)) {
    throw InputError(source_name +
                     " is not a regular file (it is a pipe, a device or a socket); choose the "
                     "CSV file itself");
  }
  // The size reported by fstat is checked before any byte is read, so an oversized file is refused
  // without being loaded.
  if (static_cast<std::size_t>(status.st_size) > largest)
    fail_too_large(source_name, largest, kind);

  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(status.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t count = ::read(descriptor.get(), buffer, sizeof buffer);
    // A read interrupted by a signal is retried instead of failing.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) fail(source_name, cannot_text, errno);
    // A read count of zero is end of file.
    if (count == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(count));
    // The file may grow while it is read.
    if (bytes.size() > largest) fail_too_large(source_name, largest, kind);
  }
  return bytes;
}

}  // namespace tessivane
