// The export files: formula-safe CSV cells, the workbook read back, and a
// set that is written as a whole or not at all.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <functional>
#include <stdexcept>

#include "model/file_set.h"
#include "model/folder_lock.h"
#include "model/input_error.h"
#include "reports/export_folder.h"
#include "reports/export_tables.h"
#include "reports/table_csv.h"
#include "reports/workbook.h"
#include "tests/support/temp_folder.h"
#include "tests/support/workbook_text.h"

namespace tessivane {
namespace {

namespace fs = std::filesystem;

// A cell starting with =, +, -, @ or a tab gets a leading apostrophe so a spreadsheet shows it as
// text; an = later in the cell and an empty cell pass unchanged.
TEST(TableCsvTest, CellsASpreadsheetWouldRunStayText) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"=HYPERLINK(\"x\")", "'=HYPERLINK(\"x\")"},
      {"+1", "'+1"},
      {"-2", "'-2"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\tTab", "'\tTab"},
      {"Anne-Marie = ok", "Anne-Marie = ok"},
      {"", ""},
  };
  for (const auto& [cell, guarded] : cases) EXPECT_EQ(formula_guarded(cell), guarded) << cell;

  // The third row is built with an explicit length of 4 because a string literal would end at its
  // NUL. In the CSV text the cell with a comma is quoted, the formula cell gets its apostrophe,
  // rows end in CRLF and the NUL becomes U+2400.
  const TextTable table{"T",
                        {"Student", "Course"},
                        {{"=1+2", "Art, Design"}, {"Zoë", ""}, {std::string("Al\0x", 4), "Art"}}};
  // A NUL shows as the workbook shows it; a byte-order mark comes first.
  EXPECT_EQ(table_csv_text(table),
            "\xEF\xBB\xBFStudent,Course\r\n'=1+2,\"Art, Design\"\r\nZoë,\r\nAl\u2400x,Art\r\n");
}

// The fourth field of each table lists its number columns and the fifth its marked cells. The
// reader shows a marked cell with a star prefix, a newline inside a cell as |, and a numeric cell
// with #. Unlike the CSV, the workbook keeps formula-like text unguarded, yet no cell becomes a
// formula. In Courses, 31, 30 and -2 become numbers while n/a stays text, and 007 in a text column
// keeps its zeros.
TEST(WorkbookTest, NumbersAreNumbersTextStaysTextAndClashesAreMarked) {
  testing::TempFolder folder;
  const std::vector<TextTable> sheets = {
      {"Master",
       {"Teacher", "T1 P1", "T1 P2"},
       {{"601 English"},
        {"Ann", "60144 English 9 (3/30 seats)\n50001 Prep (prep)", "60221 Algebra (1/30 seats)"}},
       {},
       {{1, 1}}},
      {"Unmet requests", {"Student", "Code"}, {{"=cmd|' /C calc'!A0", "60144"}, {"Zoë", "007"}}},
      // A number column keeps a cell that is no whole number as text.
      {"Courses",
       {"Code", "Course", "Requests", "Seats"},
       {{"60144", "English 9", "31", "30"}, {"60221", "=1+1", "-2", "n/a"}},
       {2, 3}},
  };
  write_workbook(folder.path() / "Schedule.xlsx", sheets);
  EXPECT_EQ(
      testing::workbook_text(folder.path() / "Schedule.xlsx"),
      "== Master\n"
      "Teacher\tT1 P1\tT1 P2\n"
      "601 English\n"
      "Ann\t*F28B82:60144 English 9 (3/30 seats)|50001 Prep (prep)\t60221 Algebra (1/30 seats)\n"
      "formulas 0\n"
      "autofilter A1:C3\n"
      "== Unmet requests\n"
      "Student\tCode\n"
      "=cmd|' /C calc'!A0\t60144\n"
      "Zoë\t007\n"
      "formulas 0\n"
      "autofilter A1:B3\n"
      "== Courses\n"
      "Code\tCourse\tRequests\tSeats\n"
      "60144\tEnglish 9\t#31\t#30\n"
      "60221\t=1+1\t#-2\tn/a\n"
      "formulas 0\n"
      "autofilter A1:D3\n");
}

// The marked cell (1, 5) is the teacher row, after the heading at row 0, in cells[4], shifted one
// column by the leading name column; the No Teacher row holding the same two sections is not
// marked.
TEST(WorkbookTest, TheReportsTablesSayWhichColumnsAreNumbersAndWhichCellsClash) {
  EXPECT_EQ(courses_table({}).number_columns, (std::vector<std::size_t>{2, 3, 4, 5, 6}));
  EXPECT_EQ(enrollments_table({}).number_columns, (std::vector<std::size_t>{1, 2}));
  BoardRow heading{BoardRow::Kind::kHeading, "601 English", {}, {}};
  BoardRow teacher{BoardRow::Kind::kTeacher, "Ann", {}, "Ann"};
  teacher.cells[4] = {{"60144", "English 9", "3/30 seats"}, {"60221", "Algebra", "1/30 seats"}};
  BoardRow no_teacher{BoardRow::Kind::kNoTeacher, "No Teacher", {}, {}};
  no_teacher.cells[4] = teacher.cells[4];
  const TextTable master = master_table({heading, teacher, no_teacher});
  EXPECT_EQ(master.marked_cells, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 5}}));
}

// The lambda copies text, since the writer runs after this call has returned.
ExportFile text_file(const std::string& name, const std::string& text) {
  return {name, [text](const fs::path& path) { std::ofstream(path) << text; }};
}

// Staging and backup folders sit inside the export folder, so an empty result shows none was left
// behind.
std::vector<fs::path> side_folders(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_directory()) found.push_back(entry.path());
  }
  return found;
}

// keep.txt is not in the set and is left alone; the progress callback sees each finished file
// once, always with the total of 2.
TEST(ExportFolderTest, ANewSetReplacesTheOldOneWhole) {
  testing::TempFolder folder;
  folder.write("a.csv", "old a");
  folder.write("keep.txt", "not ours");
  std::vector<std::size_t> progress;
  const FolderLock lock(folder.path());
  write_export_set(folder.path(), {text_file("a.csv", "new a"), text_file("b.csv", "new b")}, lock,
                   [&](std::size_t done, std::size_t total) {
                     EXPECT_EQ(total, 2u);
                     progress.push_back(done);
                   });
  EXPECT_EQ(folder.read("a.csv"), "new a");
  EXPECT_EQ(folder.read("b.csv"), "new b");
  EXPECT_EQ(folder.read("keep.txt"), "not ours");
  EXPECT_EQ(progress, (std::vector<std::size_t>{1, 2}));
  EXPECT_TRUE(side_folders(folder.path()).empty());
}

// The writer's exception comes back as an InputError naming the file, and a.csv, written before
// the failure, is not put in place, so the old set stays.
TEST(ExportFolderTest, AFailureNamesTheFileAndLeavesTheEarlierSetWhole) {
  testing::TempFolder folder;
  folder.write("a.csv", "old a");
  folder.write("b.pdf", "old b");
  const ExportFile broken{"b.pdf", [](const fs::path&) { throw std::runtime_error("disk full"); }};
  try {
    const FolderLock lock(folder.path());
    write_export_set(folder.path(), {text_file("a.csv", "new a"), broken}, lock);
    FAIL() << "the broken file was not reported";
  } catch (const InputError& error) {
    EXPECT_EQ(std::string(error.what()), "Could not write b.pdf: disk full");
  }
  EXPECT_EQ(folder.read("a.csv"), "old a");
  EXPECT_EQ(folder.read("b.pdf"), "old b");
  EXPECT_TRUE(side_folders(folder.path()).empty());
}

// A path below a regular file cannot be created, and that is reported as an InputError.
TEST(ExportFolderTest, AFolderThatCannotBeMadeIsNamed) {
  testing::TempFolder folder;
  folder.write("plain-file", "x");
  const FolderLock lock(folder.path());
  EXPECT_THROW(write_export_set(folder.path() / "plain-file" / "out", {text_file("a", "a")}, lock),
               InputError);
}

// Writes to /dev/full fail with no space left, so each writer must turn that failure into an
// InputError rather than return as if the file were saved.
TEST(ExportFolderTest, EveryWriterReportsAFullDisk) {
  const TextTable table{"T", {"Student"}, {{"Ann"}}};
  const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> writers = {
      {"CSV", [&](const fs::path& p) { write_file_synced(p, table_csv_text(table)); }},
      {"workbook", [&](const fs::path& p) { write_workbook(p, {table}); }},
  };
  for (const auto& [kind, write] : writers) {
    SCOPED_TRACE(kind);
    EXPECT_THROW(write("/dev/full"), InputError);
  }
}

// WorkbookLimits{3, 50} allows three rows per sheet, header included, and 50 characters per cell,
// so five rows split two, two and one over Enrollments, (2) and (3). The 60-character cell keeps
// 13 x's before the 37-character marker, exactly 50; the ellipsis counts as one character, not its
// three UTF-8 bytes.
TEST(WorkbookTest, AFullSheetGoesOnAndAnOverlongCellIsCutVisibly) {
  testing::TempFolder folder;
  const std::vector<TextTable> sheets = {
      {"Enrollments",
       {"Student", "Course"},
       {{"Ann", "Art"},
        {"Bob", std::string(60, 'x')},
        {"Cy", "Art"},
        {"Di", "Art"},
        {"Ed", "Art"}}},
      {"Courses", {"Code"}, {{std::string("Zo\0e", 4)}}},
  };
  const auto warnings =
      write_workbook(folder.path() / "Schedule.xlsx", sheets, WorkbookLimits{3, 50});
  const std::string marker = " [… cut short: too long for one cell]";
  EXPECT_EQ(testing::workbook_text(folder.path() / "Schedule.xlsx"),
            "== Enrollments\nStudent\tCourse\nAnn\tArt\nBob\t" + std::string(50 - 37, 'x') +
                marker +
                "\n"
                "formulas 0\nautofilter A1:B3\n"
                "== Enrollments (2)\nStudent\tCourse\nCy\tArt\nDi\tArt\nformulas 0\n"
                "autofilter A1:B3\n"
                "== Enrollments (3)\nStudent\tCourse\nEd\tArt\nformulas 0\nautofilter A1:B2\n"
                "== Courses\nCode\nZo\u2400e\nformulas 0\nautofilter A1:A2\n");
  EXPECT_EQ(
      warnings,
      (std::vector<std::string>{
          "Schedule.xlsx: 1 cell was longer than a spreadsheet cell may be and was cut short; "
          "the CSV files hold the whole text",
          "Schedule.xlsx: the Enrollments sheet has more rows than a sheet may hold; it goes "
          "on in \"Enrollments (2)\" and after"}));
}

// An entry of the export's name that is a folder is not replaced: the whole set is refused, so
// a.csv never appears and the user's file stays.
TEST(ExportFolderTest, OnlyFilesOfTheExportsNamesAreReplaced) {
  testing::TempFolder folder;
  fs::create_directories(folder.path() / "out" / "b.pdf");
  folder.write("out/b.pdf/mine.txt", "the user's");
  const FolderLock lock(folder.path());
  try {
    write_export_set(folder.path() / "out", {text_file("a.csv", "new a"), text_file("b.pdf", "b")},
                     lock);
    FAIL() << "the folder was replaced";
  } catch (const InputError& error) {
    EXPECT_EQ(std::string(error.what()),
              "b.pdf in " + (folder.path() / "out").string() +
                  " is a folder, not a file Tessivane wrote; Tessivane replaces only its own "
                  "files, so move or rename it and try again");
  }
  EXPECT_EQ(folder.read("out/b.pdf/mine.txt"), "the user's");
  EXPECT_FALSE(fs::exists(folder.path() / "out" / "a.csv"));
}

TEST(ExportFolderTest, WhatAnEarlierVersionLeftIsPutBackOrRemoved) {
  testing::TempFolder folder;
  // Killed after moving the old a.csv and b.pdf aside and moving the new
  // a.csv in: the new a.csv stays, the old b.pdf comes back.
  folder.write("a.csv", "new a");
  fs::create_directory(folder.path() / ".tessivane-previous-1234");
  folder.write(".tessivane-previous-1234/a.csv", "old a");
  folder.write(".tessivane-previous-1234/b.pdf", "old b");
  // The staged b.pdf never reached the folder and is discarded in favour of the old one.
  fs::create_directory(folder.path() / ".tessivane-export-99");
  folder.write(".tessivane-export-99/b.pdf", "new b");
  // Unlike the two folders with numeric suffixes, this one survives the cleanup.
  fs::create_directory(folder.path() / ".tessivane-previous-notes");
  EXPECT_EQ(side_folders(folder.path()).size(), 3u);
  const FolderLock lock(folder.path());
  // a.csv and b.pdf are not in this set, so what ends up in them comes from settling the leftovers
  // alone.
  write_export_set(folder.path(), {text_file("c.csv", "c")}, lock);
  EXPECT_EQ(folder.read("a.csv"), "new a");
  EXPECT_EQ(folder.read("b.pdf"), "old b");
  EXPECT_EQ(side_folders(folder.path()),
            std::vector<fs::path>{folder.path() / ".tessivane-previous-notes"});
}

// An export a kill stopped is completed or taken back by the next check of
// its folder, before anything else happens there: a run refused later for
// another reason still leaves a clean folder.
TEST(ExportFolderTest, TheCheckFinishesAnExportAKillStopped) {
  // Each case names the hook step and file index at which the child dies, and the content both
  // files must hold after the next check.
  struct Case {
    FileSetStep step;
    std::size_t index;
    const char* expected;
  };
  // Killed after writing the second file but before any rename, the old set returns; killed after
  // the first rename, the rest of the new set goes in.
  for (const Case& kill :
       {Case{FileSetStep::kWritten, 1, "old"}, Case{FileSetStep::kRenamed, 0, "new"}}) {
    SCOPED_TRACE(kill.expected);
    testing::TempFolder folder;
    folder.write("a.csv", "old");
    folder.write("b.csv", "old");
    // The export runs in a forked child so it can die midway; _exit skips destructors and exit
    // handlers, so the lock and any staging stay as a real kill would leave them.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const FolderLock lock(folder.path());
      write_export_set(folder.path(), {text_file("a.csv", "new"), text_file("b.csv", "new")}, lock,
                       {}, [&](FileSetStep step, std::size_t index) {
                         if (step == kill.step && index == kill.index) ::_exit(0);
                       });
      ::_exit(3);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Exit status 3 would mean the export finished without reaching the hook's step.
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the kill point was never reached";
    // Both kill points leave .tessivane-commit behind for the check to act on.
    ASSERT_TRUE(fs::exists(folder.path() / ".tessivane-commit"));
    check_export_folder(folder.path(), {"a.csv", "b.csv"});
    EXPECT_EQ(folder.read("a.csv"), kill.expected);
    EXPECT_EQ(folder.read("b.csv"), kill.expected);
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      const std::string name = entry.path().filename().string();
      // Afterwards the only hidden entry allowed is the lock file.
      EXPECT_TRUE(!name.starts_with(".") || name == ".tessivane.lock") << name;
    }
  }
}

// Each bad path gets its own message: an empty name, an existing file, and a path below a file,
// whose system error is appended. ADD_FAILURE lets the loop go on to the next case, where FAIL
// would return.
TEST(ExportFolderTest, AFolderThatCannotBeUsedIsRefusedWithItsName) {
  testing::TempFolder folder;
  folder.write("plain-file", "x");
  const std::vector<std::pair<fs::path, std::string>> cases = {
      {"", "The export folder has no name: name the folder for the readable results"},
      {folder.path() / "plain-file",
       "The export folder " + (folder.path() / "plain-file").string() +
           " is a file, not a folder: name a folder for the readable results"},
      {folder.path() / "plain-file" / "out", "Could not create the export folder " +
                                                 (folder.path() / "plain-file" / "out").string() +
                                                 " (Not a directory)"},
  };
  for (const auto& [path, message] : cases) {
    SCOPED_TRACE(path.string());
    try {
      check_export_folder(path, {"a.csv"});
      ADD_FAILURE() << "not refused";
    } catch (const InputError& error) {
      EXPECT_EQ(std::string(error.what()), message);
    }
  }
}

}  // namespace
}  // namespace tessivane
