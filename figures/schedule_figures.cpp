/*
 * Measures a finished grid: which placed sections count as taught, which need a teacher, how many
 * teacher clashes there are, and the run's figures. schedule_figures gathers each student's seats
 * as code numbers with a taught flag. It then matches each real request, front to back, to one
 * unused seat of the same code, so a seat serves at most one request.
 */
#include "figures/schedule_figures.h"

#include <algorithm>
#include <unordered_map>

#include "engine/course_catalog.h"
#include "model/codes.h"
#include "model/render.h"
#include "model/settings.h"

namespace tessivane {

namespace {

double percent_of(std::int64_t part, std::int64_t whole) {
  // An empty whole reads as 100 percent, so fill is full when no seats are offered.
  if (whole == 0) return 100.0;
  return 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

std::vector<bool> taught_by_entries(const ScheduleGrid& grid, const TeacherEntries& entries,
                                    const std::vector<bool>& placed) {
  // Starts true; a section loses it in any cell it stands in where count_beside reports more than
  // one entry.
  std::vector<bool> taught(grid.sections.size(), true);
  grid.for_each_placement([&](int trimester, int period, std::size_t index) {
    if (entries.count_beside(index, ScheduleGrid::cell_number(trimester, period)) > 1)
      taught[index] = false;
  });
  for (std::size_t index = 0; index < grid.sections.size(); ++index) {
    const Section& section = grid.sections[index];
    // Codes needing no teacher count as taught whenever placed, whatever the clash count.
    if (needs_no_teacher(code_text(section.code))) {
      taught[index] = placed[index];
      continue;
    }
    // Other sections need to be placed, free of clashes, and have a teacher other than kNoTeacher.
    taught[index] = placed[index] && taught[index] && plain_form(section.teacher) != kNoTeacher;
  }
  return taught;
}

// One seat a student holds: the code's number and whether it is taught.
struct Seat {
  int code = 0;
  bool taught = false;
};

}  // namespace

double ScheduleFigures::met_taught_percent() const { return percent_of(met_taught, real_requests); }

double ScheduleFigures::met_needing_teacher_percent() const {
  return percent_of(met_needing_teacher, real_requests);
}

double ScheduleFigures::unmet_percent() const {
  // With no real requests, unmet reads 0 rather than percent_of's 100.
  if (real_requests == 0) return 0.0;
  return percent_of(unmet(), real_requests);
}

double ScheduleFigures::fill_percent() const { return percent_of(seats_taken, seats_offered); }

int real_request_count(const RunState& state, std::size_t student) {
  // Only the first class_max requests are served, and a named count, when the student has one, can
  // lower that further. For example, with 17 requests and a class_max of 15, a named count of 12
  // gives 12; with no named count the result is 15.
  const auto served = static_cast<int>(
      std::min(state.student_list[student].size(), static_cast<std::size_t>(settings::class_max)));
  if (student >= state.named_request_counts.size()) return served;
  return std::min(served, static_cast<int>(state.named_request_counts[student]));
}

std::vector<bool> taught_sections(const ScheduleGrid& grid) {
  return taught_by_entries(grid, TeacherEntries(grid), grid.standing_sections());
}

std::vector<bool> sections_needing_teacher(const ScheduleGrid& grid) {
  std::vector<bool> needing(grid.sections.size(), false);
  grid.for_each_placement([&](int, int, std::size_t index) {
    const Section& section = grid.sections[index];
    const std::string code = code_text(section.code);
    // A placed section without a teacher needs one unless it is a prep or a code needing no
    // teacher.
    if (plain_form(section.teacher) == kNoTeacher)
      needing[index] = !is_prep_code(code) && !needs_no_teacher(code);
  });
  auto keeps_teacher = [&](std::size_t index) {
    const std::string code = code_text(grid.sections[index].code);
    return is_prep_code(code) || needs_no_teacher(code);
  };
  const TeacherEntries entries(grid);
  for (int row = 0; row < entries.rows(); ++row) {
    for (int cell = 0; cell < ScheduleGrid::kCells; ++cell) {
      const auto here = entries.at(row, cell);
      // One entry for the teacher in the cell is no clash.
      if (here.size() < 2) continue;
      // If a prep or needs-no-teacher entry is in the clash, it keeps the teacher and every other
      // entry needs one. Otherwise entry_keeping_teacher picks one entry by student counts, and
      // the rest need a teacher.
      const bool held = std::any_of(here.begin(), here.end(), keeps_teacher);
      const std::size_t kept = entry_keeping_teacher(
          here, [&](std::size_t index) { return grid.sections[index].students.size(); });
      for (std::size_t index : here) {
        if (keeps_teacher(index) || (!held && index == kept)) continue;
        needing[index] = true;
      }
    }
  }
  return needing;
}

std::int64_t count_teacher_clashes(const ScheduleGrid& grid) {
  return TeacherEntries(grid).clashes();
}

ScheduleFigures schedule_figures(const RunState& state, const ScheduleGrid& grid) {
  ScheduleFigures figures;
  const TeacherEntries entries(grid);
  const std::vector<bool> placed = grid.standing_sections();
  const std::vector<bool> taught = taught_by_entries(grid, entries, placed);

  // Codes as small numbers, so a student's seats are compared as integers.
  std::unordered_map<std::string, int> number_of_code;
  auto code_number = [&](const std::string& code) {
    // try_emplace leaves an existing number, so codes are numbered in order of first sight.
    return number_of_code.try_emplace(code, static_cast<int>(number_of_code.size())).first->second;
  };
  const CourseCatalog catalog(state.class_list);
  const std::size_t student_count = state.student_list.size();
  std::vector<std::vector<Seat>> seats(student_count);
  for (std::size_t index = 0; index < grid.sections.size(); ++index) {
    if (!placed[index]) continue;
    const Section& section = grid.sections[index];
    const std::string code = code_text(section.code);
    // Preps count neither as sections nor as seats.
    if (is_prep_code(code)) continue;
    ++figures.sections;
    figures.no_teacher_sections += plain_form(section.teacher) == kNoTeacher;
    const std::int64_t offered = catalog.seats(code);
    const auto taken = static_cast<std::int64_t>(section.students.size());
    // Sections whose code offers no seats stay out of the seat totals and the over-capacity count.
    if (offered > 0) {
      figures.seats_offered += offered;
      figures.seats_taken += taken;
      figures.sections_over_capacity += taken > offered;
    }
    if (taught[index]) figures.taught_seats += taken;
    const Seat seat{code_number(code), taught[index]};
    for (int student : section.students) {
      if (student >= 0 && static_cast<std::size_t>(student) < student_count)
        seats[static_cast<std::size_t>(student)].push_back(seat);
    }
  }

  figures.students = static_cast<std::int64_t>(student_count);
  for (std::size_t s = 0; s < student_count; ++s) {
    auto& held = seats[s];
    // A taught seat serves a request first, so the count of requests met in
    // taught seats does not depend on the order of the seats.
    std::stable_partition(held.begin(), held.end(), [](const Seat& seat) { return seat.taught; });
    const int real = real_request_count(state, s);
    bool complete = true;
    for (int position = 0; position < real; ++position) {
      ++figures.real_requests;
      const auto found =
          number_of_code.find(state.student_list[s][static_cast<std::size_t>(position)]);
      // number_of_code holds only codes of placed non-prep sections, so a request outside it
      // cannot be met anywhere.
      if (found == number_of_code.end()) {
        ++figures.unmeetable;
        complete = false;
        continue;
      }
      const auto seat = std::find_if(held.begin(), held.end(), [&](const Seat& candidate) {
        return candidate.code == found->second;
      });
      if (seat == held.end()) {
        complete = false;
        continue;
      }
      if (seat->taught) {
        ++figures.met_taught;
      } else {
        ++figures.met_needing_teacher;
        complete = false;
      }
      // Marking the seat -1 uses it up. With two requests for one code and a single seat, the
      // second request counts as unmet, not unmeetable.
      seat->code = -1;
    }
    // Complete means every real request was met in a taught seat; a student with no real requests
    // counts as complete.
    figures.students_complete += complete;
  }
  figures.teacher_clashes = entries.clashes();
  return figures;
}

}  // namespace tessivane
