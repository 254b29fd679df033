// The cells of a CSV text as plain strings, and back, for the fuzz targets
// that edit a school cell by cell. It reads what the sample-school maker
// writes (quoted fields holding commas, doubled quotes or line breaks) and
// never judges a file: that is the table reader's job.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessivane::fuzzing {

using CsvRows = std::vector<std::vector<std::string>>;

// One row per line, the header line included; a line break inside quotes
// stays in its cell.
CsvRows split_csv(std::string_view text);

// Each row as one line ending in "\n"; cells holding a comma, a quote or a
// line break are quoted.
std::string join_csv(const CsvRows& rows);

}  // namespace tessivane::fuzzing
