// Per course of the class file: how many asked for it, how many sections
// and seats it got, how many students sit in them and how many real
// requests for it were not met.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reports/schedule_index.h"
#include "reports/unmet_requests.h"

namespace tessivane {

struct CourseSummaryRow {
  std::string code;
  std::string course;
  // Entries of the repaired request lists, fillers included.
  std::int64_t requests = 0;
  std::int64_t sections = 0;
  std::int64_t seats = 0;
  std::int64_t enrolled = 0;
  std::int64_t unmet = 0;
};

// One row per course code of the class file, in class-file order; prep
// codes and department headings have none.
std::vector<CourseSummaryRow> course_summary(const RunState& state, const ScheduleIndex& index,
                                             const std::vector<UnmetRequest>& unmet);

}  // namespace tessivane
