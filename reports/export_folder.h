// Writing a set of export files into a folder as a whole. Every file is
// first written under a hidden partial name beside its target; only when
// all are complete and synced do they replace the folder's earlier files
// of the same names, as one set recorded in the working folder (see
// model/file_set.h). A failure names the file and leaves the earlier set as
// it was; a kill leaves a set that the next start completes or removes.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/file_set.h"
#include "model/folder_lock.h"

namespace tessivane {

struct ExportFile {
  std::string name;
  // Writes the whole file at the path it is given; raises on failure.
  std::function<void(const std::filesystem::path&)> write;
};

// Called after each file is written: how many are done, of how many.
using ExportProgress = FileSetProgress;

// Makes the folder when it does not exist, completes or removes what an
// export a kill stopped left there (its record is kept in the export folder
// itself), and checks that it can be written and that nothing but a regular
// file stands at any of `names`, so that a run can refuse before it changes
// anything. Raises an InputError naming the folder or the entry. Call under
// the lock of the working folder whose schedules are exported.
void check_export_folder(const std::filesystem::path& folder,
                         const std::vector<std::string>& names);

// Checks the folder as above (an interrupted export completed or removed),
// then writes the set, recorded in the export folder
// itself. `working_folder` is the lock of the folder whose schedules are
// exported, which the caller holds for as long as it writes. Raises an
// InputError naming the file that could not be written, or the folder that
// could not be used.
void write_export_set(const std::filesystem::path& folder, const std::vector<ExportFile>& files,
                      const FolderLock& working_folder, const ExportProgress& progress = {},
                      const FileSetFault& fault = {});
// The same up to the commit: every file written and synced, nothing
// replaced until the returned set is committed.
PreparedFileSet prepare_export_set(const std::filesystem::path& folder,
                                   const std::vector<ExportFile>& files,
                                   const FolderLock& working_folder,
                                   const ExportProgress& progress = {},
                                   const FileSetFault& fault = {});

// The names of the files an export writes, for a prompt before replacing.
std::vector<std::filesystem::path> existing_files(const std::filesystem::path& folder,
                                                  const std::vector<std::string>& names);

}  // namespace tessivane
