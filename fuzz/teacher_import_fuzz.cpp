// Any bytes given as the teacher file either import, beside a small valid
// class and student file, or raise an InputError; nothing else.
#include <cstddef>
#include <cstdint>

#include "fuzz/import_with_fuzzed_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tessivane::fuzzing::import_with_fuzzed_file(tessivane::kTeacherFile, data, size);
  return 0;
}
