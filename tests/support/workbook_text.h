// A workbook read back as text by tests/support/read_xlsx.py, which says how
// the text shows sheets, number cells, fills and formulas.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace tessivane::testing {

inline std::string workbook_text(const std::filesystem::path& workbook) {
  const std::string command = "python3 " + std::string(TESSIVANE_TESTS) +
                              "/support/read_xlsx.py '" + workbook.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  std::array<char, 4096> buffer;
  while (const std::size_t read = fread(buffer.data(), 1, buffer.size(), pipe))
    output.append(buffer.data(), read);
  EXPECT_EQ(pclose(pipe), 0);
  return output;
}

}  // namespace tessivane::testing
