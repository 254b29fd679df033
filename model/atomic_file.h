// Writing files whole or not at all: the text goes into a file beside the
// target with a fixed name (".Student_Schedule.csv.partial"), which is then
// renamed over the target. A failure part-way leaves the previous file
// exactly as it was and no half-written file behind; a partial file left by
// a killed program has a name the next run recognises and removes.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tessivane {

// Raises an InputError naming the file when it cannot be written.
void write_file_atomically(const std::filesystem::path& file, std::string_view content);

struct PendingFile {
  std::filesystem::path file;
  std::string_view content;
};

// Writes every file completely and flushes it to disk before renaming any of
// them into place, so that a failure while writing (a full disk, a file that
// cannot be created) keeps every previous file. Raises an InputError naming
// the file that failed.
void write_files_together(const std::vector<PendingFile>& files);

// As write_files_together, but each text is made only when its turn comes
// and dropped once it is on disk, so that only one is held at a time.
struct FileToMake {
  std::filesystem::path file;
  std::function<std::string()> make;
};
void make_files_together(const std::vector<FileToMake>& files);

// The name of the file that holds `file`'s new text until it is complete.
std::filesystem::path partial_file_of(const std::filesystem::path& file);

// Removes what an interrupted write of `file` may have left behind: its
// partial file, and the randomly numbered ".NAME.tmpNNNN" files of earlier
// versions of this program.
void remove_leftover_partial_files(const std::filesystem::path& file);

}  // namespace tessivane
