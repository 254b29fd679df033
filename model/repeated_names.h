// Names that more than one person holds. The run tells students apart by
// their row and teachers by their name alone, so a repeated name is worth a
// warning: students named alike are hard to tell apart in the results, and
// teachers named alike share one timetable.
#pragma once

#include <string>
#include <vector>

namespace tessivane {

struct RepeatedName {
  std::string name;
  std::vector<std::size_t> positions;  // where it stands, in order
};

// Every non-empty name held more than once, in the order of first use.
std::vector<RepeatedName> repeated_names(const std::vector<std::string>& names);

// "two teachers named Ann Lee share one timetable: the run tells teachers
// apart by name only".
std::string shared_timetable_warning(const RepeatedName& teachers);

// The spreadsheet row of a data row (the header is row 1).
inline std::size_t spreadsheet_row(std::size_t data_row) { return data_row + 2; }

}  // namespace tessivane
