// Running the headless runner as a separate program, as a school's batch job
// would, and reading what it printed (standard output and error together).
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace tessivane::testing {

struct Outcome {
  int status;
  std::string output;
};

// Runs a shell command line and reads its standard output.
inline Outcome run_runner_command(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  std::array<char, 4096> buffer;
  while (const std::size_t read = fread(buffer.data(), 1, buffer.size(), pipe)) {
    output.append(buffer.data(), read);
  }
  const int status = pclose(pipe);
  return {WEXITSTATUS(status), output};
}

// `TESSIVANE_RUNNER` is the runner's path, set by the test's build.
inline Outcome run_runner(const std::string& arguments) {
  return run_runner_command(std::string(TESSIVANE_RUNNER) + " " + arguments + " 2>&1");
}

}  // namespace tessivane::testing
