// The requests the chosen schedule did not meet, each with the reason a
// scheduler can act on. Only real requests count: entries the student named
// and cleaning kept, not the fillers that the repair added. Reasons are
// decided from the final schedule, so they describe what a scheduler sees
// there, not the order in which the enrollment happened to fill seats.
#pragma once

#include <string>
#include <vector>

#include "engine/run_state.h"
#include "reports/schedule_index.h"

namespace tessivane {

struct UnmetRequest {
  int student = 0;
  std::string code;
  std::string course;
  std::string reason;
};

// One row per real request the student is not enrolled in, students in
// order and each student's requests in list order. A student enrolled in n
// sections of a code has the first n requests for it met.
std::vector<UnmetRequest> unmet_requests(const RunState& state, const ScheduleIndex& index);

// The reason texts that name no class; the others name the class in the way.
inline constexpr std::string_view kNotEnrolledAtAll =
    "not enrolled at all: fewer than 15 requests after the repair";
inline constexpr std::string_view kRepeatedRequest =
    "repeated request: the student already has a section of this course";
inline constexpr std::string_view kNoClassRow = "no class with this code in the class list";
inline constexpr std::string_view kRunsInNoTrimester =
    "no section placed: the class runs in no trimester";
inline constexpr std::string_view kNoTeacherTeachesIt =
    "no section placed: no teacher teaches the class";
inline constexpr std::string_view kGivenUpInConflictPlacement =
    "no section placed: its sections were given up in conflict placement";
inline constexpr std::string_view kAllSectionsFull = "every section is full";
inline constexpr std::string_view kBusyPrefix =
    "every section with a free seat meets when the student already has ";
inline constexpr std::string_view kNotPlacedByEnrollment = "not placed by the enrollment";

}  // namespace tessivane
