/*
 * Finds names held more than once in one pass: a map keeps each name's first position, and a slot
 * per first position holds its entry's index plus one, zero meaning no entry yet.
 */
#include "model/repeated_names.h"

#include <unordered_map>

namespace tessivane {

std::vector<RepeatedName> repeated_names(const std::vector<std::string>& names) {
  std::unordered_map<std::string, std::size_t> first_use;
  std::vector<RepeatedName> found;
  std::vector<std::size_t> found_at(names.size(), 0);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i].empty()) continue;
    const auto [first, fresh] = first_use.try_emplace(names[i], i);
    if (fresh) continue;
    std::size_t& slot = found_at[first->second];
    // For names a, b, a, a: at i=2 this creates entry {a,[0]} with slot 1, and each repeat then
    // appends, giving [0,2,3].
    if (slot == 0) {
      found.push_back({names[i], {first->second}});
      slot = found.size();
    }
    found[slot - 1].positions.push_back(i);
  }
  return found;
}

std::string shared_timetable_warning(const RepeatedName& teachers) {
  const std::size_t count = teachers.positions.size();
  return (count == 2 ? std::string("two") : std::to_string(count)) + " teachers named " +
         teachers.name + " share one timetable: the run tells teachers apart by name only";
}

}  // namespace tessivane
