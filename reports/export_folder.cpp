#include "reports/export_folder.h"

#include <random>

#include "model/input_error.h"

namespace tessivane {

namespace fs = std::filesystem;

namespace {

// A folder of our own beside the target files, so that the final renames
// stay on one file system.
fs::path new_side_folder(const fs::path& folder, const std::string& purpose) {
  std::random_device entropy;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path side = folder / (".tessivane-" + purpose + "-" + std::to_string(entropy()));
    std::error_code error;
    if (fs::create_directory(side, error)) return side;
  }
  throw InputError("Could not create a working folder in " + folder.string() +
                   "; check that the folder can be written");
}

void remove_quietly(const fs::path& path) {
  std::error_code ignored;
  fs::remove_all(path, ignored);
}

void write_all(const fs::path& staging, const std::vector<ExportFile>& files,
               const ExportProgress& progress) {
  for (std::size_t f = 0; f < files.size(); ++f) {
    try {
      files[f].write(staging / files[f].name);
    } catch (const std::exception& error) {
      throw InputError("Could not write " + files[f].name + ": " + error.what());
    }
    if (progress) progress(f + 1, files.size());
  }
}

// Moves the new files in, the earlier ones aside first; on a failure puts
// the earlier ones back.
void swap_in(const fs::path& folder, const fs::path& staging,
             const std::vector<ExportFile>& files) {
  const fs::path backup = new_side_folder(folder, "previous");
  std::vector<std::string> moved_aside;
  std::vector<std::string> moved_in;
  try {
    for (const auto& file : files) {
      if (!fs::exists(folder / file.name)) continue;
      fs::rename(folder / file.name, backup / file.name);
      moved_aside.push_back(file.name);
    }
    for (const auto& file : files) {
      fs::rename(staging / file.name, folder / file.name);
      moved_in.push_back(file.name);
    }
  } catch (const fs::filesystem_error& error) {
    std::error_code ignored;
    for (const auto& name : moved_in) fs::remove(folder / name, ignored);
    for (const auto& name : moved_aside) fs::rename(backup / name, folder / name, ignored);
    remove_quietly(backup);
    throw InputError("Could not put the exported files into " + folder.string() + ": " +
                     error.code().message());
  }
  remove_quietly(backup);
}

}  // namespace

void write_export_set(const fs::path& folder, const std::vector<ExportFile>& files,
                      const ExportProgress& progress) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error || !fs::is_directory(folder)) {
    throw InputError("Could not create the export folder " + folder.string());
  }
  const fs::path staging = new_side_folder(folder, "export");
  try {
    write_all(staging, files, progress);
    swap_in(folder, staging, files);
  } catch (...) {
    remove_quietly(staging);
    throw;
  }
  remove_quietly(staging);
}

std::vector<fs::path> existing_files(const fs::path& folder,
                                     const std::vector<std::string>& names) {
  std::vector<fs::path> found;
  for (const auto& name : names) {
    std::error_code ignored;
    if (fs::exists(folder / name, ignored)) found.push_back(folder / name);
  }
  return found;
}

}  // namespace tessivane
