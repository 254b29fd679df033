// A prepared SQLite statement that finalizes itself, with the binding and
// reading of cell values: each value keeps its kind in the database (an
// integer, a real, a text; a missing cell is NULL, a truth value a one-byte
// blob), so a version reads back exactly the values it was saved with.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "model/cell_value.h"

namespace tessivane {

class SqliteStatement {
 public:
  // Raises an InputError naming `file` when the statement cannot be prepared.
  SqliteStatement(sqlite3* database, std::string_view sql, const std::string& file);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Parameters count from 1, as in SQL.
  SqliteStatement& bind(int parameter, std::int64_t value);
  SqliteStatement& bind(int parameter, std::string_view value);
  SqliteStatement& bind(int parameter, const CellValue& value);

  // Steps once: true while a row is there. Raises an InputError on failure.
  bool step();
  // Steps to the end and makes the statement ready to run again.
  void run();
  void reset();

  // Columns count from 0.
  std::int64_t integer(int column) const;
  std::string text(int column) const;
  CellValue cell(int column) const;

 private:
  sqlite3* database_;
  sqlite3_stmt* statement_ = nullptr;
  const std::string& file_;
};

// Runs SQL text without results (several statements may follow each other).
// Raises an InputError naming `file` on failure.
void run_sql(sqlite3* database, const char* sql, const std::string& file);

// The error of a failed call, in words for the scheduler.
[[noreturn]] void raise_database_error(sqlite3* database, const std::string& file);

}  // namespace tessivane
