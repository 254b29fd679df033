/*
 * Wraps SQLite prepared statements and turns failures of prepare, exec and step into an InputError
 * naming the database file. A statement is prepared in the constructor and finalized in the
 * destructor; bind fills its parameters, step or run executes it, and integer, text and cell read
 * the current row. Binding a CellValue and reading one with cell mirror each other, so a stored
 * value comes back as the same kind.
 */
#include "versions/sqlite_statement.h"

#include <cmath>

#include "model/input_error.h"

namespace tessivane {

void raise_database_error(sqlite3* database, const std::string& file) {
  const int code = sqlite3_errcode(database);
  // A file that is not a database, or is corrupt, gets its own message telling the user to move it
  // aside; any other error only names the file.
  if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) {
    throw InputError(file + " is damaged (" + sqlite3_errmsg(database) +
                     "), so it was left as it is; move it aside to keep versions anew");
  }
  throw InputError(file + " cannot be used: " + sqlite3_errmsg(database));
}

void run_sql(sqlite3* database, const char* sql, const std::string& file) {
  if (sqlite3_exec(database, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
    raise_database_error(database, file);
}

SqliteStatement::SqliteStatement(sqlite3* database, std::string_view sql, const std::string& file)
    : database_(database), file_(file) {
  // The SQL's length is passed, so the text need not be null-terminated.
  if (sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &statement_,
                         nullptr) != SQLITE_OK) {
    raise_database_error(database, file);
  }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement& SqliteStatement::bind(int parameter, std::int64_t value) {
  sqlite3_bind_int64(statement_, parameter, value);
  return *this;
}

SqliteStatement& SqliteStatement::bind(int parameter, std::string_view value) {
  sqlite3_bind_text(statement_, parameter, value.data(), static_cast<int>(value.size()),
                    SQLITE_TRANSIENT);
  return *this;
}

SqliteStatement& SqliteStatement::bind(int parameter, const CellValue& value) {
  if (value.is_missing()) {
    sqlite3_bind_null(statement_, parameter);
  } else if (value.is_integer()) {
    sqlite3_bind_int64(statement_, parameter, value.as_integer());
  } else if (value.is_real()) {
    sqlite3_bind_double(statement_, parameter, value.as_real());
  } else if (value.is_boolean()) {
    // Stored as a one-byte blob holding 1 or 0, so that cell can tell a truth value from an
    // integer.
    const char byte = value.as_boolean() ? 1 : 0;
    sqlite3_bind_blob(statement_, parameter, &byte, 1, SQLITE_TRANSIENT);
  } else {
    bind(parameter, std::string_view(value.as_text()));
  }
  return *this;
}

bool SqliteStatement::step() {
  const int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  // raise_database_error never returns, so no value is needed after it.
  raise_database_error(database_, file_);
}

void SqliteStatement::run() {
  while (step()) {
  }
  // After the last row, reset clears both the step state and the bindings, so any parameter left
  // unbound on the next run is NULL.
  reset();
}

void SqliteStatement::reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

std::int64_t SqliteStatement::integer(int column) const {
  return sqlite3_column_int64(statement_, column);
}

std::string SqliteStatement::text(int column) const {
  const auto* characters = sqlite3_column_text(statement_, column);
  // A NULL column reads as an empty string.
  if (characters == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(characters),
                     static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

CellValue SqliteStatement::cell(int column) const {
  switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
      return CellValue::integer(integer(column));
    case SQLITE_FLOAT:
      return CellValue::real(sqlite3_column_double(statement_, column));
    case SQLITE_TEXT:
      return CellValue(text(column));
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
      // Only a one-byte blob with a nonzero byte reads as true; any other blob reads as false.
      return CellValue::boolean(sqlite3_column_bytes(statement_, column) == 1 && bytes[0] != 0);
    }
    default:
      return CellValue::missing();
  }
}

}  // namespace tessivane
