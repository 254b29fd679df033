// The import of the three working files when one of them holds the fuzz
// input and the other two are those of a small valid school. The files live
// in a folder private to the process, made on first use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "model/import.h"

namespace tessivane::fuzzing {

// Writes the bytes as `working_file` ("Teacher_Data.csv" or
// "Class_Data.csv") and imports the school. Returns the imported school, or
// nothing when the import raised an InputError, the one failure bad files
// may cause.
std::optional<ImportedSchool> import_with_fuzzed_file(const std::string& working_file,
                                                      const std::uint8_t* data, std::size_t size);

}  // namespace tessivane::fuzzing
