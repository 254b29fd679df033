// Writing files whole or not at all: the text goes into a file beside the
// target with a fixed name (".Student_Schedule.csv.partial"), which is
// synced and then renamed over the target. A failure part-way leaves the
// previous file exactly as it was and no half-written file behind; a
// partial file left by a killed program has a name the next run recognises
// and removes. Several files that must agree are written as one set (see
// file_set.h).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/file_set.h"

namespace tessivane {

// Raises an InputError naming the file when it cannot be written, or when
// something other than a regular file stands at its name.
void write_file_atomically(const std::filesystem::path& file, std::string_view content);

struct PendingFile {
  std::filesystem::path file;
  std::string_view content;
};

// Writes the files as one set recorded in `record_folder` (the working
// folder, which the caller holds locked): after any failure, and after a
// kill followed by the next start, the folder holds the earlier files or
// the new ones, never a mix. Raises an InputError naming the file that
// failed.
void write_files_together(const std::filesystem::path& record_folder,
                          const std::vector<PendingFile>& files, const FileSetFault& fault = {});

}  // namespace tessivane
