// Reading a chosen or working file whole, safely: only a regular file of a
// sane size is read, so a pipe, a device or a link to one never blocks the
// program or fills its memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace tessivane {

// The largest file read: survey exports are a few megabytes at most.
inline constexpr std::size_t kLargestInputFile = std::size_t{256} << 20;

// The file's bytes. Raises an InputError whose message starts with
// `source_name` when the file cannot be opened or read ("{source_name}:
// {cannot_text} (reason)"), is not a regular file, or is larger than
// `largest` bytes (saying it is far larger than `kind` of file should be).
std::string read_file_bytes(const std::filesystem::path& file, const std::string& source_name,
                            std::string_view cannot_text, std::size_t largest = kLargestInputFile,
                            std::string_view kind = "a survey export");

}  // namespace tessivane
