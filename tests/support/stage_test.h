// The fixture of a stage test: a run's records, a console to read back and
// scripted draws.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/run_state.h"
#include "tests/support/scripted_random.h"

namespace tessivane::testing {

class StageTest : public ::testing::Test {
 protected:
  // How many console lines begin with the prefix.
  std::size_t lines_starting(const std::string& prefix) const {
    std::size_t count = 0;
    std::istringstream lines(console_.str());
    for (std::string line; std::getline(lines, line);) count += line.rfind(prefix, 0) == 0;
    return count;
  }

  std::ostringstream console_;
  ScriptedRandom random_;
  StageContext context_{console_, random_};
  RunState state_;
};

}  // namespace tessivane::testing
