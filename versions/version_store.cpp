#include "versions/version_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "model/file_set.h"
#include "model/input_error.h"
#include "model/utf8.h"
#include "versions/sqlite_statement.h"

namespace tessivane {

namespace {

// How long a save or a read waits for another program that holds the
// database for a moment.
constexpr int kBusyMilliseconds = 5000;

// Value columns have no declared type, so each value keeps the kind it was
// stored with (a text code "60144" stays a text). docs/versions.md explains
// every table. The versions table of the present schema, one row per
// version:
constexpr std::string_view kVersionsTable = R"sql(
CREATE TABLE versions(
  id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, saved_at TEXT NOT NULL,
  real_requests INTEGER NOT NULL, met_taught INTEGER NOT NULL,
  met_needing_teacher INTEGER NOT NULL, unmeetable INTEGER NOT NULL, students INTEGER NOT NULL,
  students_complete INTEGER NOT NULL, teacher_clashes INTEGER NOT NULL,
  sections INTEGER NOT NULL, no_teacher_sections INTEGER NOT NULL,
  taught_seats INTEGER NOT NULL, seats_taken INTEGER NOT NULL, seats_offered INTEGER NOT NULL,
  sections_over_capacity INTEGER NOT NULL, counted_before_taught_seats INTEGER NOT NULL);
)sql";

// The other tables, which every schema so far shares.
constexpr std::string_view kOtherTables = R"sql(
CREATE TABLE students(version INTEGER NOT NULL, number INTEGER NOT NULL, name,
  PRIMARY KEY(version, number)) WITHOUT ROWID;
CREATE TABLE teachers(version INTEGER NOT NULL, number INTEGER NOT NULL, name,
  PRIMARY KEY(version, number)) WITHOUT ROWID;
CREATE TABLE class_rows(version INTEGER NOT NULL, number INTEGER NOT NULL, code,
  PRIMARY KEY(version, number)) WITHOUT ROWID;
CREATE TABLE sections(version INTEGER NOT NULL, number INTEGER NOT NULL, code, course_name,
  teacher, PRIMARY KEY(version, number)) WITHOUT ROWID;
CREATE TABLE placements(version INTEGER NOT NULL, cell INTEGER NOT NULL,
  position INTEGER NOT NULL, section INTEGER NOT NULL, locked INTEGER NOT NULL,
  PRIMARY KEY(version, cell, position)) WITHOUT ROWID;
CREATE TABLE enrollments(version INTEGER NOT NULL, section INTEGER NOT NULL,
  position INTEGER NOT NULL, student INTEGER NOT NULL,
  PRIMARY KEY(version, section, position)) WITHOUT ROWID;
)sql";

std::string schema_sql() {
  return std::string(kVersionsTable) + std::string(kOtherTables) +
         "PRAGMA user_version = " + std::to_string(kVersionsSchema) + ";\n";
}

// A file of schema 1 kept fewer figures, and counted a seat as taught when
// its section had a teacher, even one due elsewhere at that time. Its rows
// are brought into the new table with that mark.
std::string upgrade_from_schema_1_sql() {
  return "ALTER TABLE versions RENAME TO versions_schema_1;\n" + std::string(kVersionsTable) +
         R"sql(
INSERT INTO versions SELECT id, name, saved_at, real_requests, real_requests_met_with_teacher,
  real_requests_met - real_requests_met_with_teacher, 0, students, students_complete,
  teacher_clashes, sections, 0, 0, seats_taken, seats_offered, sections_over_capacity, 1
  FROM versions_schema_1;
DROP TABLE versions_schema_1;
PRAGMA user_version = 2;
)sql";
}

constexpr std::array<const char*, 6> kVersionTables = {"students", "teachers",   "class_rows",
                                                       "sections", "placements", "enrollments"};

constexpr const char* kFigureColumns =
    "real_requests, met_taught, met_needing_teacher, unmeetable, students, students_complete, "
    "teacher_clashes, sections, no_teacher_sections, taught_seats, seats_taken, seats_offered, "
    "sections_over_capacity, counted_before_taught_seats";
// The same figures read from a file of schema 1 that is only read, not
// brought up to date.
constexpr const char* kSchema1FigureColumns =
    "real_requests, real_requests_met_with_teacher, "
    "real_requests_met - real_requests_met_with_teacher, 0, students, students_complete, "
    "teacher_clashes, sections, 0, 0, seats_taken, seats_offered, sections_over_capacity, 1";
constexpr int kFigureCount = 14;

std::array<std::int64_t*, kFigureCount - 1> figure_fields(ScheduleFigures& figures) {
  return {&figures.real_requests,
          &figures.met_taught,
          &figures.met_needing_teacher,
          &figures.unmeetable,
          &figures.students,
          &figures.students_complete,
          &figures.teacher_clashes,
          &figures.sections,
          &figures.no_teacher_sections,
          &figures.taught_seats,
          &figures.seats_taken,
          &figures.seats_offered,
          &figures.sections_over_capacity};
}

ScheduleFigures read_figures(const SqliteStatement& row, int first_column) {
  ScheduleFigures figures;
  int column = first_column;
  for (std::int64_t* field : figure_fields(figures)) *field = row.integer(column++);
  figures.counted_before_taught_seats = row.integer(column) != 0;
  return figures;
}

// Rolls the transaction back unless it was committed, so a failure half-way
// through a save leaves the database as it was.
class Transaction {
 public:
  Transaction(sqlite3* database, const std::string& file) : database_(database), file_(file) {
    run_sql(database_, "BEGIN IMMEDIATE", file_);
  }
  ~Transaction() {
    if (!committed_) sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  void commit() {
    run_sql(database_, "COMMIT", file_);
    committed_ = true;
  }

 private:
  sqlite3* database_;
  const std::string& file_;
  bool committed_ = false;
};

std::int64_t version_id(sqlite3* database, const std::string& file, const std::string& name) {
  SqliteStatement find(database, "SELECT id FROM versions WHERE name = ?", file);
  find.bind(1, std::string_view(name));
  return find.step() ? find.integer(0) : -1;
}

void delete_version(sqlite3* database, const std::string& file, std::int64_t id) {
  for (const char* table : kVersionTables) {
    SqliteStatement remove(database, std::string("DELETE FROM ") + table + " WHERE version = ?",
                           file);
    remove.bind(1, id).run();
  }
  SqliteStatement remove(database, "DELETE FROM versions WHERE id = ?", file);
  remove.bind(1, id).run();
}

void insert_values(sqlite3* database, const std::string& file, const char* table,
                   const std::vector<CellValue>& values, std::int64_t id) {
  SqliteStatement insert(database, std::string("INSERT INTO ") + table + " VALUES (?, ?, ?)", file);
  for (std::size_t number = 0; number < values.size(); ++number)
    insert.bind(1, id).bind(2, static_cast<std::int64_t>(number)).bind(3, values[number]).run();
}

std::vector<CellValue> read_values(sqlite3* database, const std::string& file, const char* table,
                                   const char* column, std::int64_t id) {
  SqliteStatement select(
      database,
      std::string("SELECT ") + column + " FROM " + table + " WHERE version = ? ORDER BY number",
      file);
  select.bind(1, id);
  std::vector<CellValue> values;
  while (select.step()) values.push_back(select.cell(0));
  return values;
}

void insert_grid(sqlite3* database, const std::string& file, const Version& version,
                 std::int64_t id) {
  SqliteStatement section_row(database, "INSERT INTO sections VALUES (?, ?, ?, ?, ?)", file);
  SqliteStatement enrollment(database, "INSERT INTO enrollments VALUES (?, ?, ?, ?)", file);
  const auto& sections = version.grid.sections;
  for (std::size_t number = 0; number < sections.size(); ++number) {
    const Section& section = sections[number];
    const auto section_number = static_cast<std::int64_t>(number);
    section_row.bind(1, id).bind(2, section_number).bind(3, section.code);
    section_row.bind(4, section.course_name).bind(5, section.teacher).run();
    for (std::size_t position = 0; position < section.students.size(); ++position) {
      enrollment.bind(1, id).bind(2, section_number).bind(3, static_cast<std::int64_t>(position));
      enrollment.bind(4, static_cast<std::int64_t>(section.students[position])).run();
    }
  }
  SqliteStatement placement(database, "INSERT INTO placements VALUES (?, ?, ?, ?, ?)", file);
  for (int trimester = 0; trimester < ScheduleGrid::kTrimesters; ++trimester) {
    for (int period = 0; period < ScheduleGrid::kPeriods; ++period) {
      const int cell = ScheduleGrid::cell_number(trimester, period);
      const auto& indexes = version.grid.cell(trimester, period);
      for (std::size_t position = 0; position < indexes.size(); ++position) {
        const LockedPlacement here{indexes[position], cell};
        const bool locked =
            std::find(version.locks.begin(), version.locks.end(), here) != version.locks.end();
        placement.bind(1, id)
            .bind(2, std::int64_t{cell})
            .bind(3, static_cast<std::int64_t>(position));
        placement.bind(4, static_cast<std::int64_t>(indexes[position]));
        placement.bind(5, std::int64_t{locked}).run();
      }
    }
  }
}

// A row that points outside the version's tables is damage, not a schedule.
[[noreturn]] void raise_inconsistent(const std::string& file, const std::string& name) {
  throw InputError(file + " is damaged (the version \"" + name +
                   "\" refers to rows it does not hold), so it was left as it is");
}

void read_grid(sqlite3* database, const std::string& file, Version& version, std::int64_t id) {
  SqliteStatement sections(database,
                           "SELECT code, course_name, teacher FROM sections WHERE version = ? "
                           "ORDER BY number",
                           file);
  sections.bind(1, id);
  while (sections.step())
    version.grid.sections.push_back({sections.cell(0), sections.cell(1), sections.cell(2), {}});
  const auto section_count = static_cast<std::int64_t>(version.grid.sections.size());
  const auto student_count = static_cast<std::int64_t>(version.student_names.size());

  SqliteStatement enrollments(database,
                              "SELECT section, student FROM enrollments WHERE version = ? "
                              "ORDER BY section, position",
                              file);
  enrollments.bind(1, id);
  while (enrollments.step()) {
    const std::int64_t section = enrollments.integer(0);
    const std::int64_t student = enrollments.integer(1);
    if (section < 0 || section >= section_count || student < 0 || student >= student_count)
      raise_inconsistent(file, version.name);
    version.grid.sections[static_cast<std::size_t>(section)].students.push_back(
        static_cast<int>(student));
  }

  SqliteStatement placements(database,
                             "SELECT cell, section, locked FROM placements WHERE version = ? "
                             "ORDER BY cell, position",
                             file);
  placements.bind(1, id);
  while (placements.step()) {
    const std::int64_t cell = placements.integer(0);
    const std::int64_t section = placements.integer(1);
    if (cell < 0 || cell >= ScheduleGrid::kCells || section < 0 || section >= section_count)
      raise_inconsistent(file, version.name);
    const int trimester = static_cast<int>(cell) / ScheduleGrid::kPeriods;
    const int period = static_cast<int>(cell) % ScheduleGrid::kPeriods;
    version.grid.append_existing(trimester, period, static_cast<std::size_t>(section));
    if (placements.integer(2) != 0)
      version.locks.push_back({static_cast<std::size_t>(section), static_cast<int>(cell)});
  }
}

// Returns the schema the file holds now. A file of an older schema is
// brought up to date when it may be written, and only read otherwise.
// The file's schema number, once its pages are found sound.
std::int64_t schema_of(sqlite3* database, const std::string& file) {
  SqliteStatement check(database, "PRAGMA quick_check", file);
  if (!check.step() || check.text(0) != "ok") {
    throw InputError(file + " is damaged (" + check.text(0) +
                     "), so it was left as it is; move it aside to keep versions anew");
  }
  SqliteStatement schema(database, "PRAGMA user_version", file);
  return schema.step() ? schema.integer(0) : 0;
}

// Tessivane's databases hold tables and their indexes alone. A view or a
// trigger runs SQL of another's choosing whenever the program reads or saves
// (a view standing in for a table, a trigger on an insert), and that SQL
// may never end, so a file that holds one is refused unread.
void refuse_views_and_triggers(sqlite3* database, const std::string& file) {
  SqliteStatement others(
      database, "SELECT count(*) FROM sqlite_schema WHERE type NOT IN ('table', 'index')", file);
  if (others.step() && others.integer(0) != 0) {
    throw InputError(file +
                     " is not a version database of Tessivane (it holds views or triggers), so "
                     "it was left as it is");
  }
}

int check_schema(sqlite3* database, const std::string& file, bool writable) {
  const std::int64_t found = schema_of(database, file);
  if (found > kVersionsSchema) {
    throw InputError(file + " was written by a newer Tessivane (its schema is " +
                     std::to_string(found) + ", this program reads up to " +
                     std::to_string(kVersionsSchema) +
                     "), so it was left as it is; open it with that program");
  }
  // After the schema number: a newer program's schema may hold views, and
  // its file is better named as newer.
  refuse_views_and_triggers(database, file);
  if (found == kVersionsSchema) return kVersionsSchema;
  if (found == 1 && !writable) return 1;
  if (found == 1) {
    Transaction upgrade(database, file);
    run_sql(database, upgrade_from_schema_1_sql().c_str(), file);
    upgrade.commit();
    return kVersionsSchema;
  }
  SqliteStatement tables(database, "SELECT count(*) FROM sqlite_schema", file);
  if (tables.step() && tables.integer(0) != 0) {
    throw InputError(file + " is not a version database of Tessivane, so it was left as it is");
  }
  // An empty file (a first save stopped before it wrote anything) holds no
  // version; it becomes the database at the first save.
  if (!writable) return 0;
  Transaction create(database, file);
  run_sql(database, schema_sql().c_str(), file);
  create.commit();
  return kVersionsSchema;
}

// A kill before a save wrote its journal's header leaves a journal SQLite
// ignores (nothing in the database was changed yet) and leaves in place until
// the next save. Once this connection may write, no other save is under way
// and any journal in the way has been played back, so one still there is
// that leftover.
void remove_ignored_journal(sqlite3* database, const std::filesystem::path& file,
                            const std::string& file_name) {
  const std::filesystem::path journal = file.string() + "-journal";
  if (!std::filesystem::exists(journal)) return;
  Transaction hold(database, file_name);
  std::error_code ignored;  // left for the next save to overwrite
  if (std::filesystem::exists(journal)) std::filesystem::remove(journal, ignored);
  hold.commit();
}

}  // namespace

void check_version_name(const std::string& name) {
  if (name.empty()) throw InputError("A version needs a name");
  if (utf8_characters(name) > 200)
    throw InputError("A version's name holds at most 200 characters");
  for (const char character : name) {
    if (static_cast<unsigned char>(character) < 0x20 || character == 0x7f)
      throw InputError("A version's name cannot hold a line break or a control character");
  }
}

bool VersionStore::exists_in(const std::filesystem::path& folder) {
  return std::filesystem::exists(folder / kVersionsFile);
}

VersionStore::VersionStore(const std::filesystem::path& folder, Mode mode)
    // An absolute path: SQLite takes a name beginning with "file:" for a URI.
    : file_(std::filesystem::absolute(folder / kVersionsFile)), file_name_(kVersionsFile) {
  check_replaceable(file_);  // a link, a folder or a device is refused, named
  if (mode == Mode::kRead && !exists_in(folder))
    throw InputError("No version was saved in " + folder.string() + " (there is no " +
                     kVersionsFile + ")");
  // Opened for writing even to read, so that SQLite can take back a save a
  // kill left half done; only a folder that cannot be written is read as it
  // is.
  const int create = mode == Mode::kWrite ? SQLITE_OPEN_CREATE : 0;
  bool read_only = false;
  if (!open_database(SQLITE_OPEN_READWRITE | create)) {
    if (mode == Mode::kWrite || !open_database(SQLITE_OPEN_READONLY)) {
      const std::string reason = database_ ? sqlite3_errmsg(database_) : "out of memory";
      sqlite3_close(database_);
      database_ = nullptr;
      throw InputError(file_name_ + " cannot be opened: " + reason);
    }
    read_only = true;
  }
  sqlite3_busy_timeout(database_, kBusyMilliseconds);
  try {
    if (read_only && std::filesystem::exists(file_.string() + "-journal")) {
      throw InputError(file_name_ + " holds a save that was stopped and must be taken back " +
                       "first, which needs " + folder.string() +
                       " to be writable; make the folder writable and try again");
    }
    schema_ = check_schema(database_, file_name_, mode == Mode::kWrite);
    if (!read_only) remove_ignored_journal(database_, file_, file_name_);
  } catch (...) {
    sqlite3_close(database_);
    database_ = nullptr;
    throw;
  }
}

bool VersionStore::open_database(int flags) {
  sqlite3_close(database_);
  database_ = nullptr;
  return sqlite3_open_v2(file_.c_str(), &database_, flags | SQLITE_OPEN_NOFOLLOW, nullptr) ==
         SQLITE_OK;
}

VersionStore::~VersionStore() { sqlite3_close(database_); }

const char* VersionStore::figure_columns() const {
  return schema_ == 1 ? kSchema1FigureColumns : kFigureColumns;
}

std::vector<VersionSummary> VersionStore::list() const {
  if (schema_ == 0) return {};
  SqliteStatement select(
      database_,
      std::string("SELECT name, saved_at, ") + figure_columns() + " FROM versions ORDER BY id",
      file_name_);
  std::vector<VersionSummary> versions;
  while (select.step())
    versions.push_back({select.text(0), select.text(1), read_figures(select, 2)});
  return versions;
}

bool VersionStore::contains(const std::string& name) const {
  return schema_ != 0 && version_id(database_, file_name_, name) >= 0;
}

void VersionStore::save(const Version& version, bool replace) {
  check_version_name(version.name);
  Transaction transaction(database_, file_name_);
  const std::int64_t existing = version_id(database_, file_name_, version.name);
  if (existing >= 0 && !replace) {
    throw InputError("A version named \"" + version.name +
                     "\" is saved already; choose another name, or replace it");
  }
  if (existing >= 0) delete_version(database_, file_name_, existing);

  SqliteStatement insert(database_,
                         std::string("INSERT INTO versions (name, saved_at, ") + kFigureColumns +
                             ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                         file_name_);
  insert.bind(1, std::string_view(version.name)).bind(2, std::string_view(version.saved_at));
  ScheduleFigures figures = version.figures;
  int parameter = 3;
  for (const std::int64_t* field : figure_fields(figures)) insert.bind(parameter++, *field);
  insert.bind(parameter, std::int64_t{figures.counted_before_taught_seats}).run();
  const std::int64_t id = sqlite3_last_insert_rowid(database_);

  insert_values(database_, file_name_, "students", version.student_names, id);
  insert_values(database_, file_name_, "teachers", version.teacher_names, id);
  insert_values(database_, file_name_, "class_rows", version.class_codes, id);
  insert_grid(database_, file_name_, version, id);
  transaction.commit();
}

Version VersionStore::load(const std::string& name) const {
  if (schema_ == 0)
    throw InputError("No version named \"" + name + "\" is saved in " + file_name_ +
                     " (it holds no version yet)");
  SqliteStatement select(
      database_,
      std::string("SELECT id, saved_at, ") + figure_columns() + " FROM versions WHERE name = ?",
      file_name_);
  select.bind(1, std::string_view(name));
  if (!select.step()) {
    throw InputError("No version named \"" + name + "\" is saved in " + file_name_);
  }
  Version version;
  version.name = name;
  version.saved_at = select.text(1);
  version.figures = read_figures(select, 2);
  const std::int64_t id = select.integer(0);
  // One read transaction, so the version is read as one state of the file.
  run_sql(database_, "BEGIN", file_name_);
  try {
    version.student_names = read_values(database_, file_name_, "students", "name", id);
    version.teacher_names = read_values(database_, file_name_, "teachers", "name", id);
    version.class_codes = read_values(database_, file_name_, "class_rows", "code", id);
    read_grid(database_, file_name_, version, id);
  } catch (...) {
    sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  run_sql(database_, "COMMIT", file_name_);
  return version;
}

}  // namespace tessivane
