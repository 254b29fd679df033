/*
 * Finds which teacher clashes a schedule cannot lose and puts them into words.
 * match_sections_to_places turns each placed section, and each of its extra cells, into an entry
 * and lists the (teacher, cell) places that entry may take. It seats entries at their own places
 * greedily, then completes a maximum matching with augmenting paths. apply_matching moves matched
 * sections onto their places. clash_reasons words each entry left unmatched, either as two fixed
 * entries on one place or as a group of sections competing for too few places. The first place in
 * each entry's list is its own, and every later step relies on that.
 */
#include "engine/clash_matching.h"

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

// Example: teacher 2 at cell 4 is place 2 * kCells + 4; apply_matching and hall_words take it
// apart again with / and %.
int place(int teacher, int cell) { return teacher * kCells + cell; }

// How many of the section's students have each cell free: each student's
// seats are read once.
std::array<int, kCells> students_free_by_cell(const WorkingSchedule& schedule,
                                              const WorkingSection& section, int section_number) {
  std::array<int, kCells> free{};
  for (int student : section.students) {
    const auto& seat = schedule.students[static_cast<std::size_t>(student)].seat;
    // A student counts as free in a cell when they sit in no section there or already sit in this
    // one, so the section's current cell counts every one of its students.
    for (std::size_t cell = 0; cell < free.size(); ++cell)
      free[cell] += seat[cell] == kNoSection || seat[cell] == section_number;
  }
  return free;
}

std::vector<int> places_of(const WorkingSchedule& schedule, const ClashEntry& entry,
                           const RefusedPlaces& refused) {
  const WorkingSection& section = schedule.sections[static_cast<std::size_t>(entry.section)];
  // A fixed entry has exactly one place, its own teacher at its own cell, so the matching can
  // never move it.
  if (entry.fixed) return {place(section.teacher, entry.cell)};

  // The section's own teacher stays first, so the own place heads the list.
  std::vector<int> teachers = {section.teacher};
  // Preps keep their teacher; only other sections are offered the course's other teachers who have
  // room.
  if (!section.prep) {
    for (int teacher : schedule.teachers_of_course[static_cast<std::size_t>(section.course)]) {
      if (teacher != section.teacher && schedule.has_room(teacher)) teachers.push_back(teacher);
    }
    // The least loaded few: on a large school a course has a hundred
    // teachers, and fifteen places each would fill memory for nothing.
    auto by_load = [&](int a, int b) {
      const int load_a = schedule.load[static_cast<std::size_t>(a)];
      const int load_b = schedule.load[static_cast<std::size_t>(b)];
      // Ties in load go to the lower teacher number, so the same teachers are picked on every run.
      return load_a != load_b ? load_a < load_b : a < b;
    };
    // partial_sort leaves element 0, the own teacher, untouched and keeps only the
    // kOtherTeachersOffered least loaded of the rest; the sort after it puts the kept teachers
    // back in number order.
    if (teachers.size() > kOtherTeachersOffered + 1) {
      std::partial_sort(teachers.begin() + 1, teachers.begin() + 1 + kOtherTeachersOffered,
                        teachers.end(), by_load);
      teachers.resize(kOtherTeachersOffered + 1);
    }
    std::sort(teachers.begin() + 1, teachers.end());
  }
  const std::array<int, kCells> free = students_free_by_cell(schedule, section, entry.section);
  // Negating the count makes the ascending sort put the cells where most students are free first,
  // lower cell numbers breaking ties; the current cell is left out because it is offered
  // separately below.
  std::vector<std::pair<int, int>> cells;  // (-students free, cell)
  for (int cell = 0; cell < kCells; ++cell) {
    if (cell == section.cell || !(section.allowed_cells >> cell & 1U)) continue;
    cells.emplace_back(-free[static_cast<std::size_t>(cell)], cell);
  }
  std::sort(cells.begin(), cells.end());

  std::vector<int> places;
  auto offer = [&](int target) {
    // The first place offered, the own place, goes in even when refused, so front() is always the
    // entry's own place.
    if (places.empty() || !refused.contains({entry.section, target})) places.push_back(target);
  };
  // Places go teacher by teacher, the own teacher's first, each teacher starting at the section's
  // current cell.
  for (int teacher : teachers) {
    offer(place(teacher, section.cell));
    for (const auto& [unused, cell] : cells) offer(place(teacher, cell));
  }
  return places;
}

// Augmenting-path search over a ClashMatching: to free a place it may move the entry holding it to
// another of that entry's places.
class Augmenter {
 public:
  explicit Augmenter(ClashMatching& matching)
      : matching_(matching), visited_(matching.entry_of_place.size(), 0) {}

  // A search that fails changes nothing, so the places it visited lead to
  // no free place until a search succeeds: the next search skips them.
  bool augment(int entry) {
    // The stamp starts at 0 with last_found_ true, so the first search runs with stamp 1 and no
    // place starts out visited.
    if (last_found_) ++stamp_;
    last_found_ = reach(entry);
    return last_found_;
  }

 private:
  bool reach(int entry) {
    for (int target : matching_.places[static_cast<std::size_t>(entry)]) {
      auto& seen = visited_[static_cast<std::size_t>(target)];
      if (seen == stamp_) continue;
      seen = stamp_;
      const int holder = matching_.entry_of_place[static_cast<std::size_t>(target)];
      // A held place is taken only when a deeper search can move its holder elsewhere; otherwise
      // the next place is tried.
      if (holder != kNoSection && !reach(holder)) continue;
      matching_.entry_of_place[static_cast<std::size_t>(target)] = entry;
      matching_.place_of_entry[static_cast<std::size_t>(entry)] = target;
      return true;
    }
    return false;
  }

  ClashMatching& matching_;
  std::vector<int> visited_;
  int stamp_ = 0;
  bool last_found_ = true;
};

std::string trimester_words(const std::set<int>& trimesters) {
  std::vector<std::string> names;
  // Trimesters are numbered from 0, so {0, 2} reads "T1 and T3".
  for (int trimester : trimesters) names.push_back("T" + std::to_string(trimester + 1));
  return word_list(names, " and ");
}

// "60144 English 9"
std::string course_words(const WorkingSchedule& schedule, const ClashEntry& entry) {
  const WorkingSection& section = schedule.sections[static_cast<std::size_t>(entry.section)];
  return schedule.course_codes[static_cast<std::size_t>(section.course)] + " " +
         plain_form(schedule.course_names[static_cast<std::size_t>(section.course)]);
}

std::string entry_words(const WorkingSchedule& schedule, const ClashEntry& entry) {
  const bool prep = schedule.sections[static_cast<std::size_t>(entry.section)].prep;
  return (prep ? "prep " : "section ") + course_words(schedule, entry);
}

std::string fixed_clash_words(const WorkingSchedule& schedule, const ClashEntry& entry,
                              const ClashEntry& other) {
  const WorkingSection& section = schedule.sections[static_cast<std::size_t>(entry.section)];
  const WorkingSection& first = schedule.sections[static_cast<std::size_t>(other.section)];
  const std::string teacher =
      plain_form(schedule.teacher_names[static_cast<std::size_t>(section.teacher)]);
  // Cells run trimester by trimester, kPeriods to a trimester: were kPeriods 5, cell 7 would read
  // T2 period 3.
  const std::string cell = "T" + std::to_string(entry.cell / ScheduleGrid::kPeriods + 1) +
                           " period " + std::to_string(entry.cell % ScheduleGrid::kPeriods + 1);
  // Two fixed sections of one course in one cell are worded as students who do not fit into one
  // section; any other pair as two entries.
  if (first.course == section.course && !section.prep) {
    return teacher + " has sections of " + course_words(schedule, entry) + " fixed in " + cell +
           " by their code, and their students do not fit into one";
  }
  return teacher + " has two entries fixed in " + cell + ": " + entry_words(schedule, other) +
         " and " + entry_words(schedule, entry) + " (their codes fix their periods)";
}

// The sections reachable from an unmatched one by alternating paths, and
// the places they could use: more sections than places.
// `by_own_place` lists (own place, entry) pairs, sorted: an entry whose
// places all lie among them has its own place there.
std::string hall_words(const WorkingSchedule& schedule, const ClashMatching& matching,
                       const std::vector<std::pair<int, int>>& by_own_place, int unmatched) {
  std::vector<int> queue = {unmatched};
  std::set<int> entries = {unmatched};
  std::set<int> places;
  // Breadth-first over alternating paths: every place a queued entry may take, and the entry
  // holding that place, which joins the queue once.
  for (std::size_t next = 0; next < queue.size(); ++next) {
    for (int target : matching.places[static_cast<std::size_t>(queue[next])]) {
      if (!places.insert(target).second) continue;
      const int holder = matching.entry_of_place[static_cast<std::size_t>(target)];
      if (holder != kNoSection && entries.insert(holder).second) queue.push_back(holder);
    }
  }
  // Every section whose places all lie among these competes for them.
  for (int target : places) {
    // Entry numbers are never negative, so {target, -1} lands on the first pair with this own
    // place.
    auto at =
        std::lower_bound(by_own_place.begin(), by_own_place.end(), std::pair<int, int>{target, -1});
    for (; at != by_own_place.end() && at->first == target; ++at) {
      const auto& options = matching.places[static_cast<std::size_t>(at->second)];
      if (std::all_of(options.begin(), options.end(),
                      [&](int option) { return places.contains(option); }))
        entries.insert(at->second);
    }
  }
  std::set<int> teachers;
  std::set<int> trimesters;
  for (int target : places) {
    teachers.insert(target / kCells);
    // place % kCells is the cell, and cell / kPeriods its trimester.
    trimesters.insert(target % kCells / ScheduleGrid::kPeriods);
  }
  int preps_and_fixed = 0;
  for (int entry : entries) {
    const ClashEntry& clash_entry = matching.entries[static_cast<std::size_t>(entry)];
    const WorkingSection& section =
        schedule.sections[static_cast<std::size_t>(clash_entry.section)];
    if (clash_entry.fixed || section.prep) ++preps_and_fixed;
  }
  std::vector<std::string> names;
  for (int teacher : teachers)
    names.push_back(plain_form(schedule.teacher_names[static_cast<std::size_t>(teacher)]));

  const std::string count = std::to_string(entries.size());
  const std::string where = trimester_words(trimesters);
  const std::string periods = std::to_string(places.size());
  const std::string extras =
      preps_and_fixed == 0 ? ""
                           : " (" + std::to_string(preps_and_fixed) + " of them preps or fixed)";
  // One teacher gets a sentence counting periods; several get one counting teacher-periods between
  // them.
  if (names.size() == 1) {
    return names.front() + " has " + count + " sections of classes that run only in " + where +
           extras + ", which " + (trimesters.size() == 1 ? "has " : "have ") + periods + " periods";
  }
  return word_list(names, " and ") + ", the only teachers who listed these classes, have " + count +
         " sections of classes that run only in " + where + extras + ", and only " + periods +
         " teacher-periods there between them";
}

}  // namespace

std::int64_t ClashMatching::deficit() const {
  // Unmatched entries hold kNoCell, so this counts entries: a section with extra cells can count
  // more than once.
  return std::count(place_of_entry.begin(), place_of_entry.end(), kNoCell);
}

ClashMatching match_sections_to_places(const WorkingSchedule& schedule,
                                       const RefusedPlaces& refused) {
  ClashMatching matching;
  for (std::size_t x = 0; x < schedule.sections.size(); ++x) {
    const WorkingSection& section = schedule.sections[x];
    // Sections without a teacher or a cell need no place and get no entry.
    if (section.teacher == kNoTeacherId || section.cell == kNoCell) continue;
    matching.entries.push_back({static_cast<int>(x), section.cell, section.fixed});
    // Each extra cell becomes a fixed entry of its own for the same section.
    for (int cell : section.extra_cells)
      matching.entries.push_back({static_cast<int>(x), cell, true});
  }
  // One slot per teacher and cell, each empty until an entry takes it.
  const std::size_t place_count = schedule.teacher_names.size() * kCells;
  matching.entry_of_place.assign(place_count, kNoSection);
  matching.place_of_entry.assign(matching.entries.size(), kNoCell);
  for (const auto& entry : matching.entries)
    matching.places.push_back(places_of(schedule, entry, refused));

  // Fixed entries first, then every section at its own place where free.
  for (bool fixed_pass : {true, false}) {
    for (std::size_t e = 0; e < matching.entries.size(); ++e) {
      if (matching.entries[e].fixed != fixed_pass) continue;
      // A fixed entry whose only place an earlier fixed entry already took stays unmatched, and
      // clash_reasons words it with fixed_clash_words.
      const int own = matching.places[e].front();
      if (matching.entry_of_place[static_cast<std::size_t>(own)] != kNoSection) continue;
      matching.entry_of_place[static_cast<std::size_t>(own)] = static_cast<int>(e);
      matching.place_of_entry[e] = own;
    }
  }
  // After the greedy passes only the unmatched entries need a search; each search either seats its
  // entry or changes nothing.
  Augmenter augmenter(matching);
  for (std::size_t e = 0; e < matching.entries.size(); ++e) {
    if (matching.place_of_entry[e] == kNoCell) augmenter.augment(static_cast<int>(e));
  }
  return matching;
}

void apply_matching(WorkingSchedule& schedule, const ClashMatching& matching) {
  for (std::size_t e = 0; e < matching.entries.size(); ++e) {
    const ClashEntry& entry = matching.entries[e];
    const int target = matching.place_of_entry[e];
    // Fixed entries keep their place; a matched section moves to its place's cell and teacher.
    if (entry.fixed || target == kNoCell) continue;
    schedule.move_section(entry.section, target % kCells, target / kCells);
  }
}

std::vector<std::string> clash_reasons(const WorkingSchedule& schedule,
                                       const ClashMatching& matching) {
  std::map<std::string, int> counts;
  std::vector<std::string> order;
  std::vector<std::pair<int, int>> by_own_place;
  for (std::size_t e = 0; e < matching.entries.size(); ++e)
    by_own_place.emplace_back(matching.places[e].front(), static_cast<int>(e));
  std::sort(by_own_place.begin(), by_own_place.end());
  for (std::size_t e = 0; e < matching.entries.size(); ++e) {
    if (matching.place_of_entry[e] != kNoCell) continue;
    const ClashEntry& entry = matching.entries[e];
    std::string words;
    const int holder =
        matching.entry_of_place[static_cast<std::size_t>(matching.places[e].front())];
    if (entry.fixed && holder != kNoSection &&
        matching.entries[static_cast<std::size_t>(holder)].fixed) {
      words =
          fixed_clash_words(schedule, entry, matching.entries[static_cast<std::size_t>(holder)]);
    } else {
      words = hall_words(schedule, matching, by_own_place, static_cast<int>(e));
    }
    // counts keeps how many entries gave each text and order its first appearance, so reasons
    // follow the order of the entries.
    if (counts[words]++ == 0) order.push_back(words);
  }
  std::vector<std::string> reasons;
  for (const auto& words : order) {
    const int count = counts[words];
    // Example: three entries with the same words give one line, "3 clashes: " followed by those
    // words.
    reasons.push_back(count == 1 ? words : std::to_string(count) + " clashes: " + words);
  }
  return reasons;
}

}  // namespace tessivane
