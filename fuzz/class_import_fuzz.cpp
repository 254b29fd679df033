// Any bytes given as the class file either import, beside a small valid
// teacher and student file, and pass or fail the capacity check with an
// InputError, or raise an InputError on import; nothing else.
#include <cstddef>
#include <cstdint>

#include "engine/cleaning.h"
#include "fuzz/import_with_fuzzed_file.h"
#include "model/input_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto school =
      tessivane::fuzzing::import_with_fuzzed_file(tessivane::kClassFile, data, size);
  if (!school) return 0;
  try {
    tessivane::check_class_capacities(school->class_list);
  } catch (const tessivane::InputError&) {
  }
  return 0;
}
