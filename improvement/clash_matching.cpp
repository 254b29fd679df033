#include "improvement/clash_matching.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "model/render.h"

namespace tessivane {

namespace {

constexpr int kCells = ScheduleGrid::kCells;
// Other teachers of its course a section may go to.
constexpr std::size_t kOtherTeachersOffered = 12;

int place(int teacher, int cell) { return teacher * kCells + cell; }

// How many of the section's students have each cell free: each student's
// seats are read once.
std::array<int, kCells> students_free_by_cell(const WorkingSchedule& schedule,
                                              const WorkingSection& section, int section_number) {
  std::array<int, kCells> free{};
  for (int student : section.students) {
    const auto& seat = schedule.students[static_cast<std::size_t>(student)].seat;
    for (std::size_t cell = 0; cell < free.size(); ++cell)
      free[cell] += seat[cell] == kNoSection || seat[cell] == section_number;
  }
  return free;
}

std::vector<int> places_of(const WorkingSchedule& schedule, const ClashEntry& entry,
                           const RefusedPlaces& refused) {
  const WorkingSection& section = schedule.sections[static_cast<std::size_t>(entry.section)];
  if (entry.fixed) return {place(section.teacher, entry.cell)};

  // A section that needs a teacher has no own teacher to try first.
  const std::size_t own = entry.needy ? 0 : 1;
  std::vector<int> teachers;
  if (!entry.needy) teachers.push_back(section.teacher);
  if (!section.prep) {
    // A section with a teacher moves only to a teacher with room; one that
    // needs a teacher may also take a busy teacher's place, whose section
    // then moves on.
    for (int teacher : schedule.teachers_of_course[static_cast<std::size_t>(section.course)]) {
      if (teacher != section.teacher && (entry.needy || schedule.has_room(teacher)))
        teachers.push_back(teacher);
    }
    // The least loaded few: on a large school a course has a hundred
    // teachers, and fifteen places each would fill memory for nothing.
    auto by_load = [&](int a, int b) {
      const int load_a = schedule.entries_of(a);
      const int load_b = schedule.entries_of(b);
      return load_a != load_b ? load_a < load_b : a < b;
    };
    if (teachers.size() > kOtherTeachersOffered + own) {
      std::partial_sort(teachers.begin() + static_cast<std::ptrdiff_t>(own),
                        teachers.begin() + static_cast<std::ptrdiff_t>(own + kOtherTeachersOffered),
                        teachers.end(), by_load);
      teachers.resize(kOtherTeachersOffered + own);
    }
    std::sort(teachers.begin() + static_cast<std::ptrdiff_t>(own), teachers.end());
  }
  const std::array<int, kCells> free = students_free_by_cell(schedule, section, entry.section);
  std::vector<std::pair<int, int>> cells;  // (-students free, cell)
  for (int cell = 0; cell < kCells; ++cell) {
    if (cell == section.cell || !(section.allowed_cells >> cell & 1U)) continue;
    cells.emplace_back(-free[static_cast<std::size_t>(cell)], cell);
  }
  std::sort(cells.begin(), cells.end());

  std::vector<int> places;
  auto offer = [&](int target) {
    if ((places.empty() && !entry.needy) || !refused.contains({entry.section, target}))
      places.push_back(target);
  };
  // Its own cell under any of the teachers first, since no student has to
  // move for that; then the other cells, its own teacher first.
  for (int teacher : teachers) offer(place(teacher, section.cell));
  for (int teacher : teachers) {
    for (const auto& [unused, cell] : cells) offer(place(teacher, cell));
  }
  return places;
}

class Augmenter {
 public:
  Augmenter(ClashMatching& matching, const WorkingSchedule& schedule, const RefusedPlaces& refused)
      : matching_(matching),
        schedule_(schedule),
        refused_(refused),
        visited_(matching.entry_of_place.size(), 0),
        places_(matching.entries.size()),
        built_(matching.entries.size(), false) {}

  // Serves the entries in passes, their order kept: within a pass no place
  // is visited twice, so a pass costs one walk over the places; a pass that
  // serves nobody proves that no path is left, so the matching is maximum.
  void augment_all(const std::vector<int>& entries) {
    for (bool served = true; served;) {
      served = false;
      ++stamp_;
      for (int entry : entries) {
        if (matching_.place_of_entry[static_cast<std::size_t>(entry)] != kNoCell) continue;
        served = reach(entry) || served;
      }
    }
  }

 private:
  // An entry's places are made when a search first reaches it: most
  // sections keep their own place and are never reached.
  const std::vector<int>& places(int entry) {
    const auto e = static_cast<std::size_t>(entry);
    if (!built_[e]) {
      built_[e] = true;
      places_[e] = places_of(schedule_, matching_.entries[e], refused_);
    }
    return places_[e];
  }

  bool reach(int entry) {
    // A free place is taken before any holder is asked to move: most paths
    // are one step long, and looking ahead keeps the search shallow.
    for (int target : places(entry)) {
      if (visited_[static_cast<std::size_t>(target)] == stamp_) continue;
      if (matching_.entry_of_place[static_cast<std::size_t>(target)] != kNoSection) continue;
      visited_[static_cast<std::size_t>(target)] = stamp_;
      matching_.entry_of_place[static_cast<std::size_t>(target)] = entry;
      matching_.place_of_entry[static_cast<std::size_t>(entry)] = target;
      return true;
    }
    for (int target : places(entry)) {
      auto& seen = visited_[static_cast<std::size_t>(target)];
      if (seen == stamp_) continue;
      seen = stamp_;
      const int holder = matching_.entry_of_place[static_cast<std::size_t>(target)];
      if (holder != kNoSection && !reach(holder)) continue;
      matching_.entry_of_place[static_cast<std::size_t>(target)] = entry;
      matching_.place_of_entry[static_cast<std::size_t>(entry)] = target;
      return true;
    }
    return false;
  }

  ClashMatching& matching_;
  const WorkingSchedule& schedule_;
  const RefusedPlaces& refused_;
  std::vector<int> visited_;
  // The places each entry may take, best first, once a search reached it.
  std::vector<std::vector<int>> places_;
  std::vector<bool> built_;
  int stamp_ = 0;
};

}  // namespace

ClashMatching match_sections_to_places(const WorkingSchedule& schedule,
                                       const RefusedPlaces& refused, bool with_needy) {
  ClashMatching matching;
  std::vector<int> needy;
  for (std::size_t x = 0; x < schedule.sections.size(); ++x) {
    const WorkingSection& section = schedule.sections[x];
    if (section.cell == kNoCell) continue;
    if (section.teacher == kNoTeacherId) {
      if (with_needy && !section.fixed && !section.students.empty() &&
          schedule.needs_teacher(static_cast<int>(x)))
        needy.push_back(static_cast<int>(x));
      continue;
    }
    matching.entries.push_back({static_cast<int>(x), section.cell, section.fixed, false});
    for (int cell : section.extra_cells)
      matching.entries.push_back({static_cast<int>(x), cell, true, false});
  }
  // The fullest first: each gains as many taught seats as it holds.
  std::stable_sort(needy.begin(), needy.end(), [&](int a, int b) {
    return schedule.sections[static_cast<std::size_t>(a)].students.size() >
           schedule.sections[static_cast<std::size_t>(b)].students.size();
  });
  for (int section : needy)
    matching.entries.push_back(
        {section, schedule.sections[static_cast<std::size_t>(section)].cell, false, true});
  const std::size_t place_count = schedule.teacher_names.size() * kCells;
  matching.entry_of_place.assign(place_count, kNoSection);
  matching.place_of_entry.assign(matching.entries.size(), kNoCell);

  // Fixed entries first, then every section at its own place where free.
  for (bool fixed_pass : {true, false}) {
    for (std::size_t e = 0; e < matching.entries.size(); ++e) {
      const ClashEntry& entry = matching.entries[e];
      if (entry.fixed != fixed_pass || entry.needy) continue;
      const int own =
          place(schedule.sections[static_cast<std::size_t>(entry.section)].teacher, entry.cell);
      if (matching.entry_of_place[static_cast<std::size_t>(own)] != kNoSection) continue;
      matching.entry_of_place[static_cast<std::size_t>(own)] = static_cast<int>(e);
      matching.place_of_entry[e] = own;
    }
  }
  // Sections with a teacher first, then those that need one: a section that
  // needs a teacher never takes a place from one that has a teacher.
  Augmenter augmenter(matching, schedule, refused);
  for (bool needy_pass : {false, true}) {
    std::vector<int> waiting;
    for (std::size_t e = 0; e < matching.entries.size(); ++e) {
      if (matching.entries[e].needy == needy_pass && matching.place_of_entry[e] == kNoCell)
        waiting.push_back(static_cast<int>(e));
    }
    augmenter.augment_all(waiting);
  }
  return matching;
}

}  // namespace tessivane
