/*
 * Reads slot texts as student indices and collects, for each section, the students its fixed slots
 * name; for_each_student_slot in the header walks these together with each section's enrolled
 * students.
 */
#include "engine/student_slots.h"

#include <charconv>

namespace tessivane {

std::optional<int> student_named_by(std::string_view text, std::size_t student_count) {
  // Nine digits at most means any text that gets through fits in an int.
  if (text.empty() || text.size() > 9) return std::nullopt;
  // "07" is refused, so each index has exactly one spelling; "0" on its own is still accepted.
  if (text.size() > 1 && text.front() == '0') return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A leading minus parses but is refused by value < 0; trailing text such as "12a" leaves end
  // short of the text's end.
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  if (static_cast<std::size_t>(value) >= student_count) return std::nullopt;
  return value;
}

std::vector<std::vector<int>> students_named_by_fixed_slots(const ScheduleGrid& grid,
                                                            std::size_t student_count) {
  std::vector<std::vector<int>> named(grid.sections.size());
  for (std::size_t index = 0; index < grid.sections.size(); ++index) {
    for (const auto& text : grid.sections[index].fixed_texts()) {
      if (const auto student = student_named_by(text, student_count))
        named[index].push_back(*student);
    }
  }
  return named;
}

}  // namespace tessivane
