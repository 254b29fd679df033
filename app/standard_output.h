// Standard output for a program whose output is its result: std::cout
// writes through a buffer that keeps the reason of the first write that
// failed, so that a trace lost to a full disk or a closed file is reported
// and fails the program instead of passing for a finished run.
#pragma once

#include <array>
#include <streambuf>
#include <string>

namespace tessivane {

class StandardOutput : public std::streambuf {
 public:
  // Takes the place of std::cout's buffer until destroyed; `program` names
  // the program in the message.
  explicit StandardOutput(std::string program);
  ~StandardOutput() override;
  StandardOutput(const StandardOutput&) = delete;
  StandardOutput& operator=(const StandardOutput&) = delete;

  // Flushes std::cout. When some of its output could not be written, says so
  // and why on standard error ("tessivane-run: could not write to standard
  // output: No space left on device") and returns false.
  bool finish();

 protected:
  int_type overflow(int_type character) override;
  int sync() override;

 private:
  std::string program_;
  std::streambuf* previous_;
  int failure_ = 0;  // the errno of the first failed write
  std::array<char, 1 << 16> buffer_;
};

}  // namespace tessivane
