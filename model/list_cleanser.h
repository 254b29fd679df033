// Deleting from a list while walking it: the walk overwrites each element to
// delete with the removal sentinel, so the positions of the others stay put,
// and the list is cleansed afterwards.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "model/value.h"

namespace tessivane {

inline constexpr std::string_view kRemovalSentinel = "TO DELETE";

// Removes every element that is the text "TO DELETE"; the others keep their
// order. Only the list's own elements are looked at: a nested list holding
// the text stays.
inline void list_cleanser(std::vector<std::string>& list) {
  std::erase(list, std::string(kRemovalSentinel));
}

inline void list_cleanser(std::vector<Value>& list) {
  std::erase_if(list, [](const Value& value) {
    return value.shape() == Value::Shape::kCell && value.cell().is_text() &&
           value.cell().as_text() == kRemovalSentinel;
  });
}

// The same for lists of records, which cannot hold the sentinel text: the
// walk marks positions instead, and the marked records are removed.
template <class Record>
void list_cleanser(std::vector<Record>& list, const std::vector<bool>& marked) {
  std::size_t kept = 0;
  for (std::size_t position = 0; position < list.size(); ++position) {
    if (marked[position]) continue;
    if (kept != position) list[kept] = std::move(list[position]);
    ++kept;
  }
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
}

}  // namespace tessivane
