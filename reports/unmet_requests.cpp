/*
 * Lists, for each student, the named requests that the final schedule leaves unmet, each with a
 * reason. unmet_requests counts the sections the ScheduleIndex gives the student per code. It then
 * walks the named entries in list order, and each one uses up one held section; a request that
 * finds none left becomes a row. reason_for tries the causes in a fixed order, from a short list
 * and a repeated request through a code with no placed section to full or blocked sections, and
 * the first cause that holds is the reason.
 */
#include "reports/unmet_requests.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "model/codes.h"
#include "model/render.h"
#include "model/settings.h"
#include "reports/display_names.h"

namespace tessivane {

namespace {

constexpr auto kClassMax = static_cast<std::size_t>(settings::class_max);

// How many entries at the front of the student's list the student named.
std::size_t named_count(const RunState& state, std::size_t student) {
  const std::size_t size = state.student_list[student].size();
  // A student with no recorded count is taken to have named the whole list, and the min keeps a
  // count larger than the list inside it. For a list of 15 with 11 named, entries 0 to 10 count
  // and the last 4 are skipped.
  if (student >= state.named_request_counts.size()) return size;
  return std::min(size, state.named_request_counts[student]);
}

bool some_teacher_lists(const RunState& state, const std::string& code) {
  return std::any_of(
      state.teacher_list.begin(), state.teacher_list.end(), [&](const TeacherRow& teacher) {
        return std::find(teacher.codes.begin(), teacher.codes.end(), code) != teacher.codes.end();
      });
}

std::string why_no_section(const RunState& state, const ScheduleIndex& index,
                           const std::string& code) {
  // The checks run from the most basic cause to the least, and the first that fails is the reason.
  // Only a code that has a class row, runs in some trimester and has a teacher is put down to
  // conflict placement.
  if (!index.has_class_row(code)) return std::string(kNoClassRow);
  if (!index.runs_in_some_trimester(code)) return std::string(kRunsInNoTrimester);
  if (!some_teacher_lists(state, code)) return std::string(kNoTeacherTeachesIt);
  return std::string(kGivenUpInConflictPlacement);
}

// The classes that keep the student out of every place where a section of
// the code has a free seat; empty when some such place is free.
std::vector<std::string> classes_in_the_way(const ScheduleIndex& index, int student,
                                            const std::vector<SectionPlace>& open_places) {
  std::vector<std::string> blockers;
  for (const auto& place : open_places) {
    const auto in_cell = index.student_sections_in(student, place.cell);
    // A place whose cell holds none of the student's sections could have taken the student, so
    // nothing blocks the request and the caller gets an empty list.
    if (in_cell.empty()) return {};
    for (std::size_t section : in_cell) {
      const Section& other = index.grid().sections[section];
      const std::string code = code_text(other.code);
      const std::string text = course_label(code, course_display_name(code, other.course_name)) +
                               " (" + cell_label(place.cell) + ")";
      // The label includes the cell, so it repeats only for the same class in the same cell; the
      // first order seen is kept.
      if (std::find(blockers.begin(), blockers.end(), text) == blockers.end())
        blockers.push_back(text);
    }
  }
  return blockers;
}

std::string reason_for(const RunState& state, const ScheduleIndex& index, int student,
                       const std::string& code, bool already_has) {
  if (state.student_list[student].size() < kClassMax) return std::string(kNotEnrolledAtAll);
  if (already_has) return std::string(kRepeatedRequest);
  const auto& places = index.places_of(code);
  if (places.empty()) return why_no_section(state, index, code);
  // The limit is a double because capacities can be fractional. A section is open while its
  // enrollment is below the limit, so with a limit of 30 a section of 29 is open and one of 30 is
  // full.
  const double limit = index.seat_limit(code);
  std::vector<SectionPlace> open;
  for (const auto& place : places) {
    if (static_cast<double>(index.enrolled(place.section)) < limit) open.push_back(place);
  }
  if (open.empty()) return std::string(kAllSectionsFull);
  const auto blockers = classes_in_the_way(index, student, open);
  if (blockers.empty()) return std::string(kNotPlacedByEnrollment);
  return std::string(kBusyPrefix) + word_list(blockers, " or ");
}

}  // namespace

std::vector<UnmetRequest> unmet_requests(const RunState& state, const ScheduleIndex& index) {
  std::vector<UnmetRequest> unmet;
  for (std::size_t s = 0; s < state.student_list.size(); ++s) {
    const int student = static_cast<int>(s);
    std::unordered_map<std::string, std::size_t> sections_held;
    for (std::size_t section : index.sections_of_student(student))
      ++sections_held[code_text(index.grid().sections[section].code)];
    std::unordered_map<std::string, std::size_t> unused = sections_held;

    const auto& requests = state.student_list[s];
    for (std::size_t e = 0; e < named_count(state, s); ++e) {
      const std::string& code = requests[e];
      auto& left = unused[code];
      if (left > 0) {
        --left;
        continue;
      }
      // With one section of 60144 and two requests for it, the first request uses the section and
      // the second lands here with already_has true, so it is reported as a repeated request.
      const bool already_has = sections_held[code] > 0;
      unmet.push_back({student, code, index.course_name(code),
                       reason_for(state, index, student, code, already_has)});
    }
  }
  return unmet;
}

}  // namespace tessivane
