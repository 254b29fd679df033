/*
 * Routes std::cout through a fixed 64 KiB buffer that is emptied with write() on standard output.
 * The constructor swaps this buffer into std::cout, and the destructor flushes it and restores the
 * previous one. overflow and sync drain the buffer, with sync recording the errno of the first
 * failed write, and finish reports that errno once std::cout has gone bad.
 */
#include "app/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <utility>

namespace tessivane {

StandardOutput::StandardOutput(std::string program)
    : program_(std::move(program)), previous_(std::cout.rdbuf(this)) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

StandardOutput::~StandardOutput() {
  sync();
  std::cout.rdbuf(previous_);
}

bool StandardOutput::finish() {
  std::cout.flush();
  if (std::cout) return true;
  std::cerr << program_ << ": could not write to standard output";
  if (failure_ != 0) std::cerr << ": " << std::strerror(failure_);
  std::cerr << '\n';
  return false;
}

StandardOutput::int_type StandardOutput::overflow(int_type character) {
  // When a full buffer cannot be drained, returning eof makes std::cout set badbit, which finish
  // then sees.
  if (sync() != 0) return traits_type::eof();
  if (traits_type::eq_int_type(character, traits_type::eof()))
    return traits_type::not_eof(character);
  *pptr() = traits_type::to_char_type(character);
  pbump(1);
  return character;
}

// What could not be written is dropped: the stream is bad from then on and
// writes nothing more, as std::cout's own buffer does.
int StandardOutput::sync() {
  const char* next = pbase();
  while (next < pptr()) {
    const ssize_t written = ::write(STDOUT_FILENO, next, static_cast<std::size_t>(pptr() - next));
    // A write interrupted by a signal before it wrote anything is retried.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written < 0 && failure_ == 0) failure_ = errno;
      break;
    }
    next += written;
  }
  const bool all_written = next == pptr();
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return all_written ? 0 : -1;
}

}  // namespace tessivane
