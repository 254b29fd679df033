/*
 * A QIODevice that gathers the PDF writer's small writes and passes them to a POSIX file
 * descriptor, keeping the reason for the first failed call as text. The constructor creates or
 * empties the file. writeData appends to the buffer and flushes it once it reaches kBufferBytes.
 * finish must be called to flush the remainder and close the file. After any failure, every later
 * write is refused.
 */
#include "printing/file_sink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tessivane {

namespace {

// The writer hands over a few bytes at a time; they go to the file in
// pieces of this size.
constexpr std::size_t kBufferBytes = 1 << 16;

}  // namespace

FileSink::FileSink(const std::filesystem::path& file) {
  descriptor_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (descriptor_ < 0) {
    fail_with(errno);
    return;
  }
  buffer_.reserve(kBufferBytes);
  QIODevice::open(QIODevice::WriteOnly);
}

FileSink::~FileSink() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

bool FileSink::finish() {
  if (descriptor_ < 0) return false;
  write_out();
  QIODevice::close();
  if (::close(descriptor_) != 0 && failure_.empty()) fail_with(errno);
  descriptor_ = -1;
  return failure_.empty();
}

qint64 FileSink::readData(char*, qint64) { return -1; }

qint64 FileSink::writeData(const char* data, qint64 size) {
  if (!failure_.empty()) return -1;
  buffer_.append(data, static_cast<std::size_t>(size));
  // Bytes below the threshold are reported as written even though they are only buffered; a
  // failure in writing them out surfaces later, at the next flush or in finish.
  if (buffer_.size() >= kBufferBytes && !write_out()) return -1;
  return size;
}

bool FileSink::write_out() {
  std::size_t done = 0;
  while (failure_.empty() && done < buffer_.size()) {
    const ssize_t count = ::write(descriptor_, buffer_.data() + done, buffer_.size() - done);
    // A write interrupted by a signal is retried. A write that returns zero is taken as a full
    // disk, so the loop cannot spin without progress.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) fail_with(errno);
    if (count == 0) fail_with(ENOSPC);
    if (count > 0) done += static_cast<std::size_t>(count);
  }
  buffer_.clear();
  return failure_.empty();
}

void FileSink::fail_with(int error_number) {
  // Only the first error's reason is kept; later failures just set the Qt error string to that
  // same text again.
  if (failure_.empty()) failure_ = std::strerror(error_number);
  setErrorString(QString::fromStdString(failure_));
}

}  // namespace tessivane
