// Versions saved in and read back from the folder's database, and the
// databases that must be refused untouched.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "model/file_bytes.h"
#include "model/input_error.h"
#include "tests/support/report_schools.h"
#include "tests/support/temp_folder.h"
#include "versions/version_files.h"
#include "versions/version_store.h"

namespace tessivane {
namespace {

// The board school with a code read as an integer, a course name that is
// missing and a truth value for a teacher, so every kind of value is kept.
Version odd_version(const std::string& name) {
  RunState state = testing::board_school();
  ScheduleGrid& grid = state.master_schedule_list;
  // The added section seats student 0 and holds three kinds of value: an integer code, an empty
  // CellValue for the course name and a boolean teacher; expect_same_version checks that each kind
  // comes back unchanged.
  grid.append(1, 3, Section{CellValue::integer(60144), CellValue(), CellValue::boolean(true), {0}});
  // The version carries one lock, pairing section 1 with the cell number of (0, 1), so a save that
  // dropped or altered locks would fail the locks comparison.
  return make_version(state, grid, {{1, ScheduleGrid::cell_number(0, 1)}}, name);
}

// Compares two versions field by field with gtest expectations, so a single call reports every
// field that differs rather than stopping at the first.
void expect_same_version(const Version& a, const Version& b) {
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.saved_at, b.saved_at);
  EXPECT_EQ(a.figures, b.figures);
  // The size check comes first because three-iterator std::equal reads as many elements from y as
  // x holds, and would run past y's end if y were shorter.
  auto same_values = [](const std::vector<CellValue>& x, const std::vector<CellValue>& y) {
    return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), same_slot);
  };
  EXPECT_TRUE(same_values(a.student_names, b.student_names));
  EXPECT_TRUE(same_values(a.teacher_names, b.teacher_names));
  EXPECT_TRUE(same_values(a.class_codes, b.class_codes));
  ASSERT_EQ(a.grid.sections.size(), b.grid.sections.size());
  for (std::size_t s = 0; s < a.grid.sections.size(); ++s) {
    const Section& x = a.grid.sections[s];
    const Section& y = b.grid.sections[s];
    // same_slot alone is not taken as proof of the kind, so the integer code and the boolean
    // teacher are also checked to have read back as the same kind.
    EXPECT_TRUE(same_slot(x.code, y.code) && x.code.is_integer() == y.code.is_integer()) << s;
    EXPECT_TRUE(same_slot(x.course_name, y.course_name)) << s;
    EXPECT_TRUE(same_slot(x.teacher, y.teacher) && x.teacher.is_boolean() == y.teacher.is_boolean())
        << s;
    EXPECT_EQ(x.students, y.students) << s;
  }
  EXPECT_EQ(a.grid.cells, b.grid.cells);
  EXPECT_EQ(a.locks, b.locks);
}

// Two versions are saved through one write store, then read back through a separate read store.
TEST(VersionStoreTest, AVersionReadsBackAsItWasSavedAndWritesTheSameFiles) {
  testing::TempFolder folder;
  const Version first = odd_version("Monday");
  Version second = odd_version("Tuesday");
  // Monday and Tuesday differ only in the students of section 1, so loading one under the other's
  // name would fail the comparison.
  second.grid.sections[1].students = {1};
  {
    // The write store ends with this block, so the read-mode store below opens the database only
    // after the writer has closed it.
    VersionStore store(folder.path(), VersionStore::Mode::kWrite);
    store.save(first, false);
    store.save(second, false);
  }
  const VersionStore store(folder.path(), VersionStore::Mode::kRead);
  const Version read = store.load("Monday");
  expect_same_version(first, read);
  expect_same_version(second, store.load("Tuesday"));
  // The text files rendered from the loaded version must match those rendered from the version
  // that was saved, for both the students and the masters files.
  EXPECT_EQ(version_file_texts(read).students, version_file_texts(first).students);
  EXPECT_EQ(version_file_texts(read).masters, version_file_texts(first).masters);
  // The list follows save order here: Monday first, and the second entry carries Tuesday's
  // figures.
  const auto listed = store.list();
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].name, "Monday");
  EXPECT_EQ(listed[1].figures, second.figures);
}

// A second save under the same name with replace set to false throws InputError and leaves the
// stored version untouched; with replace set to true it takes the place of the old one, and the
// list still holds only one entry.
TEST(VersionStoreTest, ASavedNameIsReplacedOnlyWhenAsked) {
  testing::TempFolder folder;
  VersionStore store(folder.path(), VersionStore::Mode::kWrite);
  store.save(odd_version("Monday"), false);
  Version again = odd_version("Monday");
  again.grid.sections[1].students = {};
  EXPECT_THROW(store.save(again, false), InputError);
  // Section 1 of the board school seats students 0 and 1; the refused save would have emptied it.
  EXPECT_EQ(store.load("Monday").grid.sections[1].students, (std::vector<int>{0, 1}));
  store.save(again, true);
  EXPECT_TRUE(store.load("Monday").grid.sections[1].students.empty());
  EXPECT_EQ(store.list().size(), 1u);
  EXPECT_THROW(store.load("Sunday"), InputError);
  // Each é takes two bytes in UTF-8, so accepting this name shows that the length limit counts
  // characters, not bytes; the refused names below are an empty one, one with a line break, 201
  // ASCII characters and 300 accented characters, which puts the limit at 150 characters or more
  // and below 201.
  std::string accented;
  for (int i = 0; i < 150; ++i) accented += "é";
  EXPECT_NO_THROW(check_version_name(accented));  // 150 characters, 300 bytes
  for (const std::string& bad :
       {std::string(), std::string("two\nlines"), std::string(201, 'x'), accented + accented})
    EXPECT_THROW(check_version_name(bad), InputError) << bad;
}

// Opens the database with plain SQLite, outside the store, so a test can alter it the way another
// program would; a failed open ends only this helper, and a failed statement is reported together
// with its SQL.
void run_on_database(const std::filesystem::path& file, const char* sql) {
  sqlite3* database = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(database);
}

// A file of the first schema, as the program that counted every seat with a
// teacher as taught wrote it: its versions list and open, their figures
// marked, and a save brings it up to date without losing them.
TEST(VersionStoreTest, AFileOfTheFirstSchemaOpensWithItsFiguresMarked) {
  testing::TempFolder folder;
  const auto file = folder.path() / kVersionsFile;
  const Version monday = odd_version("Monday");
  // This temporary store saves and is destroyed at the end of the statement, closing the database
  // before it is rewritten below.
  VersionStore(folder.path(), VersionStore::Mode::kWrite).save(monday, false);
  // Rebuilds the versions table with the first schema's figure columns, fills every row with the
  // same fixed figures and sets user_version to 1, while leaving the other tables as the current
  // schema wrote them.
  run_on_database(file,
                  "ALTER TABLE versions RENAME TO new_versions;"
                  "CREATE TABLE versions(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE,"
                  " saved_at TEXT NOT NULL, real_requests INTEGER NOT NULL,"
                  " real_requests_met INTEGER NOT NULL,"
                  " real_requests_met_with_teacher INTEGER NOT NULL, students INTEGER NOT NULL,"
                  " students_complete INTEGER NOT NULL, teacher_clashes INTEGER NOT NULL,"
                  " sections INTEGER NOT NULL, seats_taken INTEGER NOT NULL,"
                  " seats_offered INTEGER NOT NULL, sections_over_capacity INTEGER NOT NULL);"
                  "INSERT INTO versions SELECT id, name, saved_at, 40, 30, 25, 2, 1, 1, 5, 3, 62, 1"
                  " FROM new_versions;"
                  "DROP TABLE new_versions; PRAGMA user_version = 1;");
  // 40, 25 and 62 are the values written to real_requests, real_requests_met_with_teacher and
  // seats_offered, so each figure can be traced to the old column it came from.
  auto expect_marked = [](const ScheduleFigures& figures) {
    EXPECT_TRUE(figures.counted_before_taught_seats);
    EXPECT_EQ(figures.real_requests, 40);
    EXPECT_EQ(figures.met_taught, 25);
    EXPECT_EQ(figures.met_needing_teacher, 5);
    EXPECT_EQ(figures.seats_offered, 62);
  };
  // These bytes are taken before any store opens the rewritten file, so the check after the
  // read-only block shows that opening, listing and loading wrote nothing.
  const std::string before = read_file_bytes(file, "db", "cannot");
  {
    const VersionStore store(folder.path(), VersionStore::Mode::kRead);
    expect_marked(store.list().at(0).figures);
    const Version read = store.load("Monday");
    expect_marked(read.figures);
    // The loaded figures are the marked ones, not those Monday was saved with, so only the figures
    // are taken from the loaded version and every other field must match the saved one.
    Version expected = monday;
    expected.figures = read.figures;
    expect_same_version(expected, read);
  }
  EXPECT_EQ(read_file_bytes(file, "db", "cannot"), before);  // only read
  // A write store on the old file must save a new version while the old row keeps its marked
  // figures; the new row is unmarked and carries Tuesday's own figures.
  VersionStore store(folder.path(), VersionStore::Mode::kWrite);
  store.save(odd_version("Tuesday"), false);
  const auto listed = store.list();
  ASSERT_EQ(listed.size(), 2u);
  expect_marked(listed[0].figures);
  EXPECT_FALSE(listed[1].figures.counted_before_taught_seats);
  EXPECT_EQ(listed[1].figures, odd_version("Tuesday").figures);
}

// A save killed half way leaves a journal SQLite must play back before the
// database is read: any later open, to list as well as to save, takes the
// save back, and the earlier versions are there whole.
TEST(VersionStoreTest, ASaveAKillStoppedIsTakenBackByTheNextOpen) {
  testing::TempFolder folder;
  const auto file = folder.path() / kVersionsFile;
  const Version monday = odd_version("Monday");
  VersionStore(folder.path(), VersionStore::Mode::kWrite).save(monday, false);
  // The child can end without committing or closing, which a plain early return in this process
  // could not do; _exit skips destructors and atexit handlers, so the transaction stays open and
  // its journal stays on disk.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A small cache spills the changed pages into the file before the end.
    sqlite3* database = nullptr;
    sqlite3_open(file.c_str(), &database);
    // With a cache of one page, the deletes must write changed pages into the database file before
    // the transaction ends, so the file itself holds a half-done save that only the journal can
    // undo.
    sqlite3_exec(database,
                 "PRAGMA cache_size = 1; BEGIN; DELETE FROM enrollments; DELETE FROM sections; "
                 "DELETE FROM versions;",
                 nullptr, nullptr, nullptr);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // An existing journal shows that the child stopped in the middle of its transaction.
  ASSERT_TRUE(std::filesystem::exists(file.string() + "-journal"));
  // The first pass opens in read mode, so even a read-only open has to play the journal back; by
  // the second pass the file has already been restored, and write mode must still list and load
  // Monday whole.
  for (auto mode : {VersionStore::Mode::kRead, VersionStore::Mode::kWrite}) {
    const VersionStore store(folder.path(), mode);
    ASSERT_EQ(store.list().size(), 1u);
    expect_same_version(monday, store.load("Monday"));
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-journal"));
  }
  // Killed before the journal's header was written: SQLite finds nothing to
  // take back and ignores the journal, which must not stay behind.
  for (auto mode : {VersionStore::Mode::kRead, VersionStore::Mode::kWrite}) {
    // A fresh journal of zero bytes is written before each mode, so both read and write opens are
    // shown to clear it while still listing the one saved version.
    folder.write(std::string(kVersionsFile) + "-journal", std::string(4096, '\0'));
    const VersionStore store(folder.path(), mode);
    ASSERT_EQ(store.list().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-journal"));
  }
}

// What a first save stopped before writing, a folder whose name SQLite could
// take for a URI, a link at the database's name and another program holding
// the database for a moment: each ends soundly.
TEST(VersionStoreTest, AnEmptyFileAUriLikeFolderALinkAndABusyDatabase) {
  {
    // A zero-length file at the database's name is read as holding no versions, and a write store
    // turns it into a working database.
    SCOPED_TRACE("an empty file holds no version and becomes the database");
    testing::TempFolder folder;
    folder.write(kVersionsFile, "");
    EXPECT_TRUE(VersionStore(folder.path(), VersionStore::Mode::kRead).list().empty());
    VersionStore(folder.path(), VersionStore::Mode::kWrite).save(odd_version("Monday"), false);
    EXPECT_EQ(VersionStore(folder.path(), VersionStore::Mode::kRead).list().size(), 1u);
  }
  {
    // The working folder is changed so that the store receives the relative name "file:abc", then
    // restored right after the save.
    SCOPED_TRACE("a folder called file:abc");
    testing::TempFolder scratch;
    const auto folder = scratch.path() / "file:abc";
    std::filesystem::create_directory(folder);
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(scratch.path());
    VersionStore("file:abc", VersionStore::Mode::kWrite).save(odd_version("Monday"), false);
    std::filesystem::current_path(here);
    EXPECT_TRUE(std::filesystem::exists(folder / kVersionsFile));
    // The database lands inside the folder, and nothing called abc appears beside it, so the name
    // was used as a plain path.
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "abc"));
  }
  {
    // The link points at a file that does not exist, so following it would create that file
    // somewhere else.
    SCOPED_TRACE("a dangling link at the database's name");
    testing::TempFolder folder;
    testing::TempFolder elsewhere;
    std::filesystem::create_symlink(elsewhere.path() / "taken.sqlite",
                                    folder.path() / kVersionsFile);
    for (auto mode : {VersionStore::Mode::kRead, VersionStore::Mode::kWrite}) {
      try {
        VersionStore store(folder.path(), mode);
        // Reached only when the constructor did not throw.
        ADD_FAILURE() << "the link was followed";
      } catch (const InputError& error) {
        // The message must name the database file and its folder and say that it is a link, in
        // both modes.
        EXPECT_NE(std::string(error.what()).find(kVersionsFile + " in "), std::string::npos)
            << error.what();
        EXPECT_NE(std::string(error.what()).find("is a link"), std::string::npos) << error.what();
      }
    }
    EXPECT_FALSE(std::filesystem::exists(elsewhere.path() / "taken.sqlite"));
  }
  {
    // The other connection holds a write lock through BEGIN IMMEDIATE until the thread commits 300
    // ms later, so the save has to wait for the lock rather than fail at once.
    SCOPED_TRACE("another program holds the database for a moment");
    testing::TempFolder folder;
    const auto file = folder.path() / kVersionsFile;
    VersionStore(folder.path(), VersionStore::Mode::kWrite).save(odd_version("Monday"), false);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread releases([other] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    VersionStore(folder.path(), VersionStore::Mode::kWrite).save(odd_version("Tuesday"), false);
    releases.join();
    // The other connection is closed only after join, once the thread has stopped using it.
    sqlite3_close(other);
    EXPECT_EQ(VersionStore(folder.path(), VersionStore::Mode::kRead).list().size(), 2u);
  }
}

// Each case spoils a database holding one version; opening it must say why
// and leave the file byte for byte as it was.
TEST(VersionStoreTest, ANewerDamagedOrForeignDatabaseIsRefusedAndLeftAsItIs) {
  // Each case either runs spoil_sql on the database or overwrites the file with garbage; expected
  // is text the refusal message must contain.
  struct Case {
    const char* spoil_sql;
    const char* garbage;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"PRAGMA user_version = 3", nullptr, "written by a newer Tessivane"},
      {nullptr, "these bytes are no database at all, not even close to one......", "is damaged"},
      {"UPDATE enrollments SET student = 99", nullptr, "refers to rows it does not hold"},
      {"DROP TABLE placements; DROP TABLE versions; DROP TABLE students; DROP TABLE teachers; "
       "DROP TABLE class_rows; DROP TABLE sections; DROP TABLE enrollments; "
       "PRAGMA user_version = 0; CREATE TABLE recipes(name)",
       nullptr, "not a version database"},
  };
  // Each case starts from a fresh folder holding one saved version, so no case sees damage left by
  // another.
  for (const auto& spoil : cases) {
    testing::TempFolder folder;
    const auto file = folder.path() / kVersionsFile;
    VersionStore(folder.path(), VersionStore::Mode::kWrite).save(odd_version("Monday"), false);
    if (spoil.spoil_sql) run_on_database(file, spoil.spoil_sql);
    if (spoil.garbage) folder.write(kVersionsFile, spoil.garbage);
    // These bytes are taken after the spoiling, so the check at the end of the case covers only
    // what the two refused opens did.
    const std::string before = read_file_bytes(file, "db", "cannot");
    for (auto mode : {VersionStore::Mode::kRead, VersionStore::Mode::kWrite}) {
      try {
        VersionStore store(folder.path(), mode);
        // The refusal may come from the constructor or from load; only getting past both counts as
        // a failure.
        store.load("Monday");
        ADD_FAILURE() << "accepted: " << spoil.expected;
      } catch (const InputError& error) {
        EXPECT_NE(std::string(error.what()).find(spoil.expected), std::string::npos)
            << error.what();
        // Every refusal must also name the database file.
        EXPECT_NE(std::string(error.what()).find(kVersionsFile), std::string::npos);
      }
    }
    EXPECT_EQ(read_file_bytes(file, "db", "cannot"), before) << spoil.expected;
  }
}

}  // namespace
}  // namespace tessivane
