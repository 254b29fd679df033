// The locks file: the sections a scheduler agreed with staff, one per row,
// which the improvement must keep where they are. A CSV file whose header
// names the columns Code, Teacher, Trimester and Period (in any order, in any
// case; other columns are ignored); Trimester is 1 to 3 and Period 1 to 5.
//
//   Code,Teacher,Trimester,Period
//   60144,Ms Avery,1,3
//
// The window imports and exports the same file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tessivane {

struct LockLine {
  // The line of the file, counted from 1 (the header is line 1).
  int line = 0;
  std::string code;
  std::string teacher;
  // From 0, as the grid counts them.
  int trimester = 0;
  int period = 0;
};

// Raises an InputError naming the file and the line when a column is
// missing, a code or teacher is empty, or a trimester or period is out of
// range. Empty lines are skipped.
std::vector<LockLine> parse_locks(std::string_view text, const std::string& file_name);
// The file read in any encoding the uploads take (UTF-16, the Windows code
// pages), converted to UTF-8 before it is parsed.
std::vector<LockLine> read_locks_file(const std::filesystem::path& file);

// The file's text for these locks, lines numbered anew.
std::string locks_file_text(const std::vector<LockLine>& locks);

}  // namespace tessivane
