// Any bytes given as a working file either read as a table, whose imports
// and code extraction then run, or raise an InputError; nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/import.h"
#include "model/input_error.h"
#include "model/table_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const tessivane::Table table = tessivane::parse_table(text, "Fuzz.csv");
    tessivane::RawRows rows;
    tessivane::import_csv(table, "Fuzz.csv", 0, rows, {0, 43, 44});
    std::vector<std::vector<std::string>> codes;
    tessivane::student_list_maker(codes, rows);
    tessivane::string_remover(codes, rows);
    if (table.column_count() >= 3) tessivane::import_students(table);
  } catch (const tessivane::InputError&) {
  }
  return 0;
}
