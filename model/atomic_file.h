// Writing a file whole or not at all: the text goes into a new file beside
// the target, which is then renamed over it. A failure part-way leaves the
// previous file exactly as it was and no half-written file behind.
#pragma once

#include <filesystem>
#include <string_view>

namespace tessivane {

// Raises an InputError naming the file when it cannot be written.
void write_file_atomically(const std::filesystem::path& file, std::string_view content);

}  // namespace tessivane
