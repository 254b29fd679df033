// Any bytes given as the class file either import, beside a small valid
// teacher and student file, and pass or fail the class list and capacity
// checks with an InputError, or raise an InputError on import; nothing else.
#include <cstddef>
#include <cstdint>

#include "engine/class_checks.h"
#include "fuzz/discarding_stream.h"
#include "fuzz/import_with_fuzzed_file.h"
#include "model/input_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto school =
      tessivane::fuzzing::import_with_fuzzed_file(tessivane::kClassFile, data, size);
  if (!school) return 0;
  try {
    tessivane::fuzzing::DiscardingStream console;
    tessivane::check_class_list(school->class_list, school->super_class_list, console);
    tessivane::check_class_capacities(school->class_list, console);
  } catch (const tessivane::InputError&) {
  }
  return 0;
}
