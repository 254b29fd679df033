// Options for improvement tests: bounded by work alone, so that a busy
// machine cannot change what a test sees.
#pragma once

#include <cstdint>

#include "improvement/improvement.h"

namespace tessivane::testing {

inline ImprovementOptions budget_only(std::int64_t work) {
  ImprovementOptions options;
  options.work_budget = work;
  options.seconds_cap = 1e9;
  return options;
}

}  // namespace tessivane::testing
