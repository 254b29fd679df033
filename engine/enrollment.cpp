#include "engine/enrollment.h"

#include <unordered_map>

#include "engine/student_slots.h"
#include "model/codes.h"
#include "model/render.h"
#include "model/settings.h"

namespace tessivane {

namespace {

// Which students are busy in each cell, kept up to date as students are
// enrolled, so that no request compares a student against a whole cell.
class BusyStudents {
 public:
  BusyStudents(const ScheduleGrid& grid, std::size_t student_count)
      : words_((student_count + 63) / 64), bits_(ScheduleGrid::kCells * words_, 0) {
    for_each_student_slot(grid, student_count,
                          [&](int trimester, int period, std::size_t, int student) {
                            mark(ScheduleGrid::cell_number(trimester, period), student);
                          });
  }

  bool busy(int cell, int student) const {
    return (bits_[cell * words_ + student / 64] >> (student % 64)) & 1U;
  }
  void mark(int cell, int student) {
    bits_[cell * words_ + student / 64] |= std::uint64_t{1} << (student % 64);
  }

 private:
  std::size_t words_;
  std::vector<std::uint64_t> bits_;
};

struct Placement {
  int cell;
  std::size_t section;
};

// Every place of the grid where a section of a code stands, in grid order,
// and the cells each section stands in.
struct GridIndex {
  std::unordered_map<std::string, std::vector<Placement>> placements_by_code;
  std::vector<std::vector<int>> cells_of_section;

  explicit GridIndex(const ScheduleGrid& grid) : cells_of_section(grid.sections.size()) {
    std::vector<std::string> codes(grid.sections.size());
    for (std::size_t index = 0; index < grid.sections.size(); ++index) {
      codes[index] = code_text(grid.sections[index].code);
    }
    grid.for_each_placement([&](int trimester, int period, std::size_t index) {
      const int cell = ScheduleGrid::cell_number(trimester, period);
      placements_by_code[codes[index]].push_back({cell, index});
      cells_of_section[index].push_back(cell);
    });
  }
};

// The capacities of the class rows of each code, in class-list order.
std::unordered_map<std::string, std::vector<double>> capacities_by_code(const RunState& state) {
  std::unordered_map<std::string, std::vector<double>> capacities;
  for (const auto& row : state.class_list) {
    capacities[code_text(row.code)].push_back(row.capacity.number().value_or(0.0));
  }
  return capacities;
}

void record_failure(RunState& state, std::unordered_map<std::string, std::size_t>& records,
                    const std::string& code, int student) {
  if (code == kFillerCode) return;
  const auto [found, added] = records.emplace(code, state.list_of_failures.size());
  if (added) {
    state.list_of_failures.push_back(FailureRecord{code, 1, {student}});
    return;
  }
  FailureRecord& record = state.list_of_failures[found->second];
  ++record.count;
  record.students.push_back(student);
}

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

void add_students(ScheduleGrid& grid, RunState& state, StageContext& context) {
  const std::size_t student_count = state.student_list.size();
  const GridIndex index(grid);
  const auto capacities = capacities_by_code(state);
  BusyStudents busy(grid, student_count);
  std::unordered_map<std::string, std::size_t> failure_records;
  const std::vector<Placement> no_placements;
  const std::vector<double> no_capacities;
  std::vector<std::size_t> options;

  for (int position = 0; position < settings::class_max; ++position) {
    for (std::size_t s = 0; s < student_count; ++s) {
      const auto& requests = state.student_list[s];
      const int student = static_cast<int>(s);
      if (requests.size() < static_cast<std::size_t>(settings::class_max)) {
        console_line(
            context.console,
            "This student has requested too little classes, and so they shall be terminated.");
        continue;
      }
      const std::string& request = requests[position];
      const auto placements = index.placements_by_code.find(request);
      const auto seats = capacities.find(request);
      const auto& here =
          placements == index.placements_by_code.end() ? no_placements : placements->second;
      const auto& limits = seats == capacities.end() ? no_capacities : seats->second;

      options.clear();
      for (const auto& placement : here) {
        if (busy.busy(placement.cell, student)) continue;
        const auto enrolled = static_cast<double>(grid.sections[placement.section].students.size());
        for (double capacity : limits) {
          if (enrolled < capacity) options.push_back(placement.section);
        }
      }
      if (options.empty()) {
        record_failure(state, failure_records, request, student);
        continue;
      }
      const auto last = static_cast<std::int64_t>(options.size()) - 1;
      const std::size_t chosen =
          options[static_cast<std::size_t>(context.random.uniform_int(0, last))];
      grid.sections[chosen].students.push_back(student);
      for (int cell : index.cells_of_section[chosen]) busy.mark(cell, student);
    }
  }
}

}  // namespace tessivane
