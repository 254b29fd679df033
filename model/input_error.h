// InputError is the one kind of error that bad input raises: a missing or
// malformed working file, a class without a capacity, a school with nobody
// left to schedule. Its message is written for a school scheduler: it names
// the file and, where there is one, the line, the class or the teacher, and
// says what is wrong. It is thrown where the fault is found and caught only at
// the edges of the program (the window's handlers and the runner's main).
#pragma once

#include <stdexcept>
#include <string>

namespace tessivane {

class InputError : public std::runtime_error {
 public:
  explicit InputError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tessivane
