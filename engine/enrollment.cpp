#include "engine/enrollment.h"

#include <algorithm>
#include <array>

#include "engine/student_slots.h"
#include "model/codes.h"
#include "model/render.h"
#include "model/settings.h"

namespace tessivane {

namespace {

// The cells a student is busy in, one bit per cell.
using CellMask = std::uint16_t;
static_assert(ScheduleGrid::kCells <= 16);

CellMask cell_bit(int cell) { return static_cast<CellMask>(1U << cell); }

// The cells each student is busy in, and the credits of the slots that
// already name students.
std::vector<CellMask> busy_cells(const ScheduleGrid& grid, const RequestIndex& requests,
                                 SlotCredits& credits) {
  std::vector<CellMask> busy(requests.student_count(), 0);
  const std::vector<int> section_codes = requests.section_numbers(grid);
  for_each_student_slot(grid, requests.student_count(),
                        [&](int trimester, int period, std::size_t index, int student) {
                          busy[student] |= cell_bit(ScheduleGrid::cell_number(trimester, period));
                          credits.credit(student, section_codes[index]);
                        });
  return busy;
}

// Draw options by cell.
using CellOptions = std::array<std::int64_t, ScheduleGrid::kCells>;

// The open seats of the grid by requested code and cell, kept up to date as
// students are enrolled, so that a request costs a walk over fifteen cells
// instead of a walk over every section of its course.
class OpenSeats {
 public:
  OpenSeats(const ScheduleGrid& grid, const RunState& state, const RequestIndex& requests)
      : capacities_(requests.code_count()), seats_(requests.code_count()) {
    for (const auto& row : state.class_list) {
      const int code = requests.number_of(row.code);
      if (code != RequestIndex::kNotRequested)
        capacities_[code].push_back(row.capacity.number().value_or(0.0));
    }
    section_codes_ = requests.section_numbers(grid);
    sections_.resize(grid.sections.size());
    for (std::size_t index = 0; index < grid.sections.size(); ++index)
      sections_[index].enrolled = static_cast<std::uint32_t>(grid.sections[index].students.size());
    index_placements(grid);
    enrollments_.reserve(requests.student_count() * settings::class_max);
  }

  // The options of a request of the code in each cell, none in the busy
  // cells; returns their sum.
  std::int64_t free_options(int code, CellMask busy, CellOptions& options) const {
    std::int64_t count = 0;
    const auto& open = seats_[code].options;
    for (int cell = 0; cell < ScheduleGrid::kCells; ++cell) {
      const std::int64_t free = ((busy >> cell) & 1) - 1;  // all ones when free
      options[cell] = open[cell] & free;
      count += options[cell];
    }
    return count;
  }

  // The section of option `option`, counted in grid order over the cells'
  // free options. The cell is found without branches: it is the number of
  // cells whose running sum does not pass the option.
  std::size_t section_of_option(int code, const CellOptions& options, std::int64_t option) const {
    const CodeSeats& seats = seats_[code];
    int cell = 0;
    std::int64_t running = 0;
    std::int64_t before = 0;
    for (int c = 0; c < ScheduleGrid::kCells; ++c) {
      running += options[c];
      const bool passed = running <= option;
      cell += passed ? 1 : 0;
      before = passed ? running : before;
    }
    option -= before;
    const auto& open = seats.open[cell];
    // With one class row every open section is one option.
    if (capacities_[code].size() == 1) return open[static_cast<std::size_t>(option)];
    for (std::uint32_t index : open) {
      option -= options_of(code, sections_[index].enrolled);
      if (option < 0) return index;
    }
    return open.back();
  }

  // Seats the student in a section of the code; a section's options change
  // only when one more student passes one of its capacities.
  void enroll(std::size_t section, int code, int student) {
    enrollments_.push_back({static_cast<std::uint32_t>(section), student});
    SectionSeats& seated = sections_[section];
    const std::int64_t before = options_of(code, seated.enrolled);
    const std::int64_t after = options_of(code, ++seated.enrolled);
    if (before == after) return;
    CodeSeats& seats = seats_[code];
    for (int cell : cells_of(section)) {
      seats.options[cell] -= before - after;
      if (after == 0) std::erase(seats.open[cell], static_cast<std::uint32_t>(section));
    }
  }

  // The cells a section stands in, and in how many places.
  CellMask cell_mask(std::size_t section) const { return sections_[section].cells; }
  int places(std::size_t section) const { return sections_[section].places; }

  // Appends the pass's enrollments to the sections' student lists, in
  // enrollment order. They are held back until here because the sections
  // are large records scattered over memory.
  // The enrollments are first gathered by section into one compact list, so
  // that each section is then visited once, in table order.
  void seat_students(ScheduleGrid& grid) const {
    const std::size_t section_count = grid.sections.size();
    std::vector<std::uint32_t> starts(section_count + 1, 0);
    for (const Enrollment& enrollment : enrollments_) ++starts[enrollment.section + 1];
    for (std::size_t index = 0; index < section_count; ++index) starts[index + 1] += starts[index];
    std::vector<int> gathered(enrollments_.size());
    std::vector<std::uint32_t> filled(starts.begin(), starts.end() - 1);
    for (const Enrollment& enrollment : enrollments_)
      gathered[filled[enrollment.section]++] = enrollment.student;
    for (std::size_t index = 0; index < section_count; ++index) {
      if (starts[index] == starts[index + 1]) continue;
      auto& students = grid.sections[index].students;
      students.insert(students.end(), gathered.begin() + starts[index],
                      gathered.begin() + starts[index + 1]);
    }
  }

  std::span<const int> cells_of(std::size_t section) const {
    return {section_cells_.data() + cell_starts_[section],
            section_cells_.data() + cell_starts_[section + 1]};
  }

 private:
  // Small, so that the seat counts of a big school stay in the cache.
  struct SectionSeats {
    std::uint32_t enrolled = 0;
    CellMask cells = 0;
    std::uint16_t places = 0;
  };
  struct CodeSeats {
    std::array<std::int64_t, ScheduleGrid::kCells> options{};
    std::array<std::vector<std::uint32_t>, ScheduleGrid::kCells> open;
  };

  // One option per class row of the code whose capacity admits one more.
  std::int64_t options_of(int code, std::size_t enrolled) const {
    const auto seated = static_cast<double>(enrolled);
    const auto& capacities = capacities_[code];
    if (capacities.size() == 1) return seated < capacities.front() ? 1 : 0;
    std::int64_t options = 0;
    for (double capacity : capacities) options += seated < capacity ? 1 : 0;
    return options;
  }

  void index_placements(const ScheduleGrid& grid) {
    cell_starts_.assign(grid.sections.size() + 1, 0);
    grid.for_each_placement([&](int, int, std::size_t index) { ++cell_starts_[index + 1]; });
    for (std::size_t index = 0; index < grid.sections.size(); ++index)
      cell_starts_[index + 1] += cell_starts_[index];
    section_cells_.resize(cell_starts_.back());
    std::vector<std::size_t> filled(cell_starts_.begin(), cell_starts_.end() - 1);
    grid.for_each_placement([&](int trimester, int period, std::size_t index) {
      const int cell = ScheduleGrid::cell_number(trimester, period);
      section_cells_[filled[index]++] = cell;
      sections_[index].cells |= cell_bit(cell);
      ++sections_[index].places;
      const int code = section_codes_[index];
      if (code == RequestIndex::kNotRequested) return;
      const std::int64_t options = options_of(code, sections_[index].enrolled);
      if (options == 0) return;
      seats_[code].options[cell] += options;
      seats_[code].open[cell].push_back(static_cast<std::uint32_t>(index));
    });
  }

  std::vector<std::vector<double>> capacities_;
  std::vector<CodeSeats> seats_;
  std::vector<int> section_codes_;
  std::vector<SectionSeats> sections_;
  std::vector<std::size_t> cell_starts_;
  std::vector<int> section_cells_;
  struct Enrollment {
    std::uint32_t section;
    int student;
  };
  std::vector<Enrollment> enrollments_;
};

// The failure records of one pass, found by request number.
class Failures {
 public:
  Failures(RunState& state, const RequestIndex& requests)
      : state_(state),
        requests_(requests),
        filler_(requests.number_of(kFillerCode)),
        record_of_code_(requests.code_count(), kNone) {}

  void record(int code, int student) {
    if (code == filler_) return;
    std::size_t& record = record_of_code_[code];
    if (record == kNone) {
      record = state_.list_of_failures.size();
      state_.list_of_failures.push_back(FailureRecord{requests_.code(code), 1, {student}});
      return;
    }
    FailureRecord& failure = state_.list_of_failures[record];
    ++failure.count;
    failure.students.push_back(student);
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  RunState& state_;
  const RequestIndex& requests_;
  int filler_;
  std::vector<std::size_t> record_of_code_;
};

}  // namespace

bool check_student_avalibility(const ScheduleGrid& grid, int trimester, int period, int student) {
  const std::string index = std::to_string(student);
  for (std::size_t section_index : grid.cell(trimester, period)) {
    const Section& section = grid.sections[section_index];
    for (const auto& text : section.fixed_texts()) {
      if (text == index) return false;
    }
    for (int enrolled : section.students) {
      if (enrolled == student) return false;
    }
  }
  return true;
}

SlotCredits add_students(ScheduleGrid& grid, RunState& state, StageContext& context,
                         const RequestIndex& requests) {
  const std::size_t student_count = requests.student_count();
  OpenSeats seats(grid, state, requests);
  SlotCredits credits(requests);
  std::vector<CellMask> busy = busy_cells(grid, requests, credits);
  Failures failures(state, requests);
  CellOptions options{};

  for (int position = 0; position < settings::class_max; ++position) {
    for (std::size_t s = 0; s < student_count; ++s) {
      const auto wanted = requests.requests_of(s);
      const int student = static_cast<int>(s);
      if (wanted.size() < static_cast<std::size_t>(settings::class_max)) {
        console_line(
            context.console,
            "This student has requested too little classes, and so they shall be terminated.");
        continue;
      }
      const int code = wanted[static_cast<std::size_t>(position)];
      const std::int64_t total = seats.free_options(code, busy[s], options);
      if (total == 0) {
        failures.record(code, student);
        continue;
      }
      const std::int64_t option = context.random.uniform_int(0, total - 1);
      const std::size_t chosen = seats.section_of_option(code, options, option);
      seats.enroll(chosen, code, student);
      busy[s] |= seats.cell_mask(chosen);
      credits.credit(student, code, seats.places(chosen));
    }
  }
  seats.seat_students(grid);
  return credits;
}

void add_students(ScheduleGrid& grid, RunState& state, StageContext& context) {
  add_students(grid, state, context, RequestIndex(state.student_list));
}

}  // namespace tessivane
