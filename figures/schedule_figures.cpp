#include "figures/schedule_figures.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/code_lookups.h"
#include "model/codes.h"
#include "model/render.h"
#include "model/settings.h"

namespace tessivane {

namespace {

double percent_of(std::int64_t part, std::int64_t whole) {
  if (whole == 0) return 100.0;
  return 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

// A class's seats: the largest capacity among its rows; 0 when none has one.
std::int64_t capacity_of(const RunState& state, const ClassRowsByCode& rows_by_code,
                         const std::string& code) {
  double capacity = 0;
  for (std::size_t row : rows_by_code.rows_of(code))
    capacity = std::max(capacity, state.class_list[row].capacity.number().value_or(0));
  return static_cast<std::int64_t>(std::ceil(capacity));
}

// How many entries each teacher has in each cell, teachers told apart by
// their plain forms; the teachers that never clash are left out.
class EntriesByCell {
 public:
  explicit EntriesByCell(const ScheduleGrid& grid) : teacher_of_(grid.sections.size(), -1) {
    std::unordered_map<std::string, int> numbers;
    for (std::size_t index = 0; index < grid.sections.size(); ++index) {
      const std::string teacher = plain_form(grid.sections[index].teacher);
      if (never_clashes(teacher)) continue;
      teacher_of_[index] =
          numbers.try_emplace(teacher, static_cast<int>(numbers.size())).first->second;
    }
    counts_.assign(numbers.size() * ScheduleGrid::kCells, 0);
    grid.for_each_placement([&](int trimester, int period, std::size_t index) {
      if (teacher_of_[index] >= 0) ++count(index, ScheduleGrid::cell_number(trimester, period));
    });
  }

  // Entries of the section's teacher in the cell; 0 for a section that
  // never clashes.
  int entries(std::size_t section, int cell) const {
    return teacher_of_[section] < 0 ? 0 : counts_[place(section, cell)];
  }

  std::int64_t clashes() const {
    std::int64_t clashes = 0;
    for (int entries : counts_) clashes += std::max(0, entries - 1);
    return clashes;
  }

 private:
  std::size_t place(std::size_t section, int cell) const {
    return static_cast<std::size_t>(teacher_of_[section] * ScheduleGrid::kCells + cell);
  }
  int& count(std::size_t section, int cell) { return counts_[place(section, cell)]; }

  std::vector<int> teacher_of_;
  std::vector<int> counts_;
};

std::vector<bool> taught_by_entries(const ScheduleGrid& grid, const EntriesByCell& entries) {
  std::vector<bool> taught(grid.sections.size(), true);
  std::vector<bool> placed(grid.sections.size(), false);
  grid.for_each_placement([&](int trimester, int period, std::size_t index) {
    placed[index] = true;
    if (entries.entries(index, ScheduleGrid::cell_number(trimester, period)) > 1)
      taught[index] = false;
  });
  for (std::size_t index = 0; index < grid.sections.size(); ++index) {
    const Section& section = grid.sections[index];
    if (needs_no_teacher(code_text(section.code))) {
      taught[index] = placed[index];
      continue;
    }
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
  if (real_requests == 0) return 0.0;
  return percent_of(unmet(), real_requests);
}

double ScheduleFigures::fill_percent() const { return percent_of(seats_taken, seats_offered); }

int real_request_count(const RunState& state, std::size_t student) {
  const auto served = static_cast<int>(
      std::min(state.student_list[student].size(), static_cast<std::size_t>(settings::class_max)));
  if (student >= state.named_request_counts.size()) return served;
  return std::min(served, static_cast<int>(state.named_request_counts[student]));
}

bool never_clashes(const std::string& teacher_text) {
  return teacher_text == kNoTeacher || teacher_text == kAcademicTutorTeacher;
}

bool needs_no_teacher(const std::string& code) {
  return is_off_roll_code(code) || code == std::to_string(kAcademicTutorCode);
}

bool period_fixed_by_code(const std::string& code) {
  if (is_prep_code(code)) return code_slice(code, 4, 5) != "6";
  return needs_no_teacher(code);
}

std::vector<bool> taught_sections(const ScheduleGrid& grid) {
  return taught_by_entries(grid, EntriesByCell(grid));
}

std::vector<bool> sections_needing_teacher(const ScheduleGrid& grid) {
  std::vector<bool> needing(grid.sections.size(), false);
  std::unordered_map<std::string, std::vector<std::size_t>> by_place;
  grid.for_each_placement([&](int trimester, int period, std::size_t index) {
    const Section& section = grid.sections[index];
    const std::string code = code_text(section.code);
    const std::string teacher = plain_form(section.teacher);
    if (needs_no_teacher(code) && never_clashes(teacher)) return;
    if (teacher == kNoTeacher) {
      needing[index] = !is_prep_code(code);
      return;
    }
    if (never_clashes(teacher)) return;
    by_place[teacher + '\n' + std::to_string(ScheduleGrid::cell_number(trimester, period))]
        .push_back(index);
  });
  for (const auto& [place, entries] : by_place) {
    if (entries.size() < 2) continue;
    auto keeps_teacher = [&](std::size_t index) {
      const std::string code = code_text(grid.sections[index].code);
      return is_prep_code(code) || needs_no_teacher(code);
    };
    const bool held = std::any_of(entries.begin(), entries.end(), keeps_teacher);
    std::size_t kept = entries.front();
    for (std::size_t index : entries) {
      const auto seated = grid.sections[index].students.size();
      const auto best = grid.sections[kept].students.size();
      if (seated > best || (seated == best && index < kept)) kept = index;
    }
    for (std::size_t index : entries) {
      if (keeps_teacher(index) || (!held && index == kept)) continue;
      needing[index] = true;
    }
  }
  return needing;
}

std::int64_t count_teacher_clashes(const ScheduleGrid& grid) {
  return EntriesByCell(grid).clashes();
}

ScheduleFigures schedule_figures(const RunState& state, const ScheduleGrid& grid) {
  ScheduleFigures figures;
  const EntriesByCell entries(grid);
  const std::vector<bool> taught = taught_by_entries(grid, entries);
  std::vector<bool> placed(grid.sections.size(), false);
  grid.for_each_placement([&](int, int, std::size_t index) { placed[index] = true; });

  // Codes as small numbers, so a student's seats are compared as integers.
  std::unordered_map<std::string, int> number_of_code;
  auto code_number = [&](const std::string& code) {
    return number_of_code.try_emplace(code, static_cast<int>(number_of_code.size())).first->second;
  };
  const ClassRowsByCode rows_by_code(state.class_list);
  std::unordered_map<std::string, std::int64_t> capacity_by_code;
  const std::size_t student_count = state.student_list.size();
  std::vector<std::vector<Seat>> seats(student_count);
  for (std::size_t index = 0; index < grid.sections.size(); ++index) {
    if (!placed[index]) continue;
    const Section& section = grid.sections[index];
    const std::string code = code_text(section.code);
    if (is_prep_code(code)) continue;
    ++figures.sections;
    figures.no_teacher_sections += plain_form(section.teacher) == kNoTeacher;
    auto [capacity, added] = capacity_by_code.try_emplace(code, 0);
    if (added) capacity->second = capacity_of(state, rows_by_code, code);
    const auto taken = static_cast<std::int64_t>(section.students.size());
    if (capacity->second > 0) {
      figures.seats_offered += capacity->second;
      figures.seats_taken += taken;
      figures.sections_over_capacity += taken > capacity->second;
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
      seat->code = -1;
    }
    figures.students_complete += complete;
  }
  figures.teacher_clashes = entries.clashes();
  return figures;
}

}  // namespace tessivane
