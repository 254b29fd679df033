// A console that formats everything it is given and keeps none of it, so a
// fuzz target runs the trace's code without paying for the trace.
#pragma once

#include <array>
#include <ostream>
#include <streambuf>

namespace tessivane::fuzzing {

class DiscardingBuffer : public std::streambuf {
 public:
  DiscardingBuffer() { setp(space_.data(), space_.data() + space_.size()); }

 protected:
  int_type overflow(int_type ch) override {
    setp(space_.data(), space_.data() + space_.size());
    return traits_type::not_eof(ch);
  }
  std::streamsize xsputn(const char_type*, std::streamsize count) override { return count; }

 private:
  std::array<char, 256> space_{};
};

class DiscardingStream : public std::ostream {
 public:
  DiscardingStream() : std::ostream(&buffer_) {}

 private:
  DiscardingBuffer buffer_;
};

}  // namespace tessivane::fuzzing
