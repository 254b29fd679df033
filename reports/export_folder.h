// Writing a set of export files into a folder as a whole. Every file is
// first written into a new folder beside them; only when all are complete
// do they replace the folder's earlier files of the same names. A failure
// names the file and leaves the earlier set as it was.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tessivane {

struct ExportFile {
  std::string name;
  // Writes the whole file at the path it is given; raises on failure.
  std::function<void(const std::filesystem::path&)> write;
};

// Called after each file is written: how many are done, of how many.
using ExportProgress = std::function<void(std::size_t done, std::size_t total)>;

// Creates the folder when it does not exist. Raises an InputError naming
// the file that could not be written, or the folder that could not be used.
void write_export_set(const std::filesystem::path& folder, const std::vector<ExportFile>& files,
                      const ExportProgress& progress = {});

// The names of the files an export writes, for a prompt before replacing.
std::vector<std::filesystem::path> existing_files(const std::filesystem::path& folder,
                                                  const std::vector<std::string>& names);

}  // namespace tessivane
