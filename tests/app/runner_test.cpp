// The headless runner as a school's batch job would use it: a folder of
// working files in, the trace on standard output, errors on standard error
// with exit status 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/oneroster_validator.h"
#include "tests/support/runner.h"
#include "tests/support/school_files.h"
#include "tests/support/temp_folder.h"

namespace tessivane {
namespace {

using testing::Outcome;
using testing::run_runner;
using testing::run_runner_command;

// Expected at the start of the first line of the exported files meant for people, and compared
// byte for byte below.
const std::string kByteOrderMark = "\xEF\xBB\xBF";

// The example school's three working files, into the folder.
void copy_examples(const testing::TempFolder& folder) {
  // copy_file fails on a file already present, so the folder must not hold these three files yet.
  for (const char* file : {"Teacher_Data.csv", "Class_Data.csv", "Student_Data.csv"}) {
    std::filesystem::copy_file(std::filesystem::path(TESSIVANE_EXAMPLES) / file,
                               folder.path() / file);
  }
}

TEST(RunnerTest, SchedulesTheSchoolInItsFolder) {
  testing::TempFolder folder;
  copy_examples(folder);
  // A fixed seed makes the run repeatable, which the second run below depends on.
  const Outcome outcome = run_runner("--dir " + folder.path().string() + " --seed 7");
  EXPECT_EQ(outcome.status, 0) << outcome.output.substr(outcome.output.size() - 500);
  // The trace opens with the example school's counts, 300 students and 25 teachers.
  EXPECT_EQ(outcome.output.rfind("n = 20\n\nThere are 300 students\n\nThere are 25 teachers\n", 0),
            0u);
  // The last 16 characters are exactly the two final "n = " lines, 8 characters each with their
  // newlines.
  EXPECT_EQ(outcome.output.substr(outcome.output.size() - 16), "n = 420\nn = 440\n");
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Student_Schedule.csv"));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Master_Schedule.csv"));

  // Same folder and seed must give the same trace byte for byte, even with the first run's
  // schedule files now present.
  const Outcome again = run_runner("--dir " + folder.path().string() + " --seed 7");
  EXPECT_EQ(again.output, outcome.output);
}

TEST(RunnerTest, ImproveRunsThePlainRunFirstAndKeepsItsFilesBesideTheImprovedOnes) {
  testing::TempFolder plain;
  testing::TempFolder improved;
  // Two fresh folders, so the plain and improved runs never see each other's files.
  for (const auto* folder : {&plain, &improved}) {
    copy_examples(*folder);
  }
  const Outcome run = run_runner("--dir " + plain.path().string() + " --seed 7");
  const Outcome outcome = run_runner("--dir " + improved.path().string() + " --seed 7 --improve");
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  // The improved trace begins with the whole plain trace, so --improve runs the plain schedule
  // first.
  EXPECT_EQ(outcome.output.rfind(run.output, 0), 0u);
  // Whatever follows the plain trace is the improvement's summary, which must open with its
  // heading on a new line.
  const std::string summary = outcome.output.substr(run.output.size());
  EXPECT_EQ(summary.rfind("\nImproving the schedule\nRequests met in taught seats: ", 0), 0u)
      << summary;
  EXPECT_NE(summary.find("\nThe staff who listed these courses could teach at most "),
            std::string::npos)
      << summary;
  EXPECT_NE(summary.find("\nTeacher clashes: "), std::string::npos) << summary;
  EXPECT_NE(summary.find("\nStudents with every request met in a taught seat: "), std::string::npos)
      << summary;

  // The _plain files hold the plain run's schedules untouched, and the main files must differ from
  // them, so the improvement changed something.
  for (const std::string name : {"Student_Schedule", "Master_Schedule"}) {
    EXPECT_EQ(improved.read(name + "_plain.csv"), plain.read(name + ".csv"));
    EXPECT_NE(improved.read(name + ".csv"), plain.read(name + ".csv"));
  }
  // A run without --improve writes no _plain copy.
  EXPECT_FALSE(std::filesystem::exists(plain.path() / "Student_Schedule_plain.csv"));
}

TEST(RunnerTest, AMalformedFileGivesOneLineNamingFileAndLine) {
  testing::TempFolder folder;
  testing::write_small_school(folder);
  folder.write("Class_Data.csv", "code,name,T1,T2,T3,cap\n60144,English 9,y,,,30,extra\n");
  const Outcome outcome = run_runner("--dir " + folder.path().string());
  EXPECT_EQ(outcome.status, 1);
  // The whole output is that one line, with nothing of the scheduler's trace.
  EXPECT_EQ(outcome.output, "Class_Data.csv, line 2: 7 fields, but the header has 6\n");
}

TEST(RunnerTest, ASchoolWithNobodyToTeachStopsBeforeWritingAnything) {
  testing::TempFolder folder;
  testing::write_small_school(folder);
  // The teacher file is replaced by one teacher whose listed classes the test expects to match no
  // student request.
  folder.write("Teacher_Data.csv",
               testing::numbered_header(32) +
                   testing::teacher_line("Ms Avery", {"50001 Prep", "50002 Prep", "50003"}, "20"));
  const Outcome outcome = run_runner("--dir " + folder.path().string());
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.output.find(
                "No teacher in Teacher_Data.csv teaches a class that students requested, so "
                "there is nobody to teach the classes\n"),
            std::string::npos)
      << outcome.output;
  // That trace line must be absent, so the run stopped before the scheduler began.
  EXPECT_EQ(outcome.output.find("Begun the Conflict Matrix has."), std::string::npos);
  // The small school's folder had no schedule files, so none may appear.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "Student_Schedule.csv"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "Master_Schedule.csv"));
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // A trailing carriage return is dropped so files with CRLF line ends compare like plain ones.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string command_output(const std::string& command) {
  const Outcome outcome = run_runner_command(command);
  // A failed command is reported but its output is still returned, so later checks can run.
  EXPECT_EQ(outcome.status, 0) << command << "\n" << outcome.output;
  return outcome.output;
}

int page_count(const std::filesystem::path& pdf) {
  const std::string info = command_output("pdfinfo '" + pdf.string() + "'");
  const auto at = info.find("Pages:");
  // pdfinfo prints "Pages:" then spaces and the count; stoi skips the spaces, so "Pages:   300"
  // gives 300, and -1 means the line was missing.
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

TEST(RunnerTest, ExportWritesReadableResultsBesideAnUnchangedRun) {
  testing::TempFolder plain;
  testing::TempFolder exported;
  for (const auto* folder : {&plain, &exported}) {
    copy_examples(*folder);
  }
  const auto out = exported.path() / "out";
  // The run without --export is the reference for both trace and schedules.
  const Outcome without = run_runner("--dir " + plain.path().string() + " --seed 7");
  const Outcome with =
      run_runner("--dir " + exported.path().string() + " --seed 7 --export " + out.string());
  ASSERT_EQ(with.status, 0) << with.output;
  // The export adds exactly one trace line naming the folder, after an otherwise unchanged trace.
  EXPECT_EQ(with.output, without.output + "The readable results are in " + out.string() + "\n");
  for (const char* file : {"Student_Schedule.csv", "Master_Schedule.csv"})
    EXPECT_EQ(exported.read(file), plain.read(file)) << file;

  // 300 students; all 25 teachers of the teacher file, the one who teaches
  // nothing requested on a page that says so.
  EXPECT_EQ(page_count(out / "Student_Timetables.pdf"), 300);
  // One page per teacher in the teacher file, the one who teaches nothing requested included.
  EXPECT_EQ(page_count(out / "Teacher_Timetables.pdf"), 25);
  const std::string teacher_pages =
      command_output("pdftotext '" + (out / "Teacher_Timetables.pdf").string() + "' -");
  EXPECT_NE(teacher_pages.find("(no classes)"), std::string::npos);

  const auto enrollments = lines_of(exported.read("out/Enrollments.csv"));
  // A header plus more than one enrollment per student, so more than 300 lines.
  ASSERT_GT(enrollments.size(), 300u);
  // The files for people start with a byte-order mark.
  EXPECT_EQ(enrollments[0], kByteOrderMark + "Student,Trimester,Period,Code,Course,Teacher,Room");
  // The first data row's student, read up to the first comma, is expected on the first PDF page.
  const std::string first_student = enrollments[1].substr(0, enrollments[1].find(','));
  const std::string page_one =
      command_output("pdftotext -f 1 -l 1 '" + (out / "Student_Timetables.pdf").string() + "' -");
  EXPECT_EQ(page_one.rfind(first_student + "\nStudent timetable\n", 0), 0u) << page_one;
  int classes = 0;
  for (const auto& line : enrollments) {
    if (line.rfind(first_student + ",", 0) != 0) continue;
    ++classes;
    // After "Name," come a one-digit trimester, a comma, a one-digit period and a comma, so the
    // five-digit code starts name.size() + 5 in: "Name,1,3,60144,..." gives 60144 at offset 9.
    const std::string code = line.substr(first_student.size() + 5, 5);
    EXPECT_NE(page_one.find(code), std::string::npos) << code;
  }
  // Each of the first student's rows must show its code on page one, and there must be at least
  // ten.
  EXPECT_GE(classes, 10);
  // The teachers' rooms reach the timetables, never the schedule files.
  EXPECT_NE(page_one.find(" · Room "), std::string::npos) << page_one;
  // Rooms appear both on the PDF page and in the enrollments CSV.
  EXPECT_NE(enrollments[1].find(",Room "), std::string::npos) << enrollments[1];
  for (const char* file : {"Student_Schedule.csv", "Master_Schedule.csv"})
    EXPECT_EQ(exported.read(file).find("Room "), std::string::npos) << file;
  // The bundle as an importer reads it: every identifier short, plain,
  // unique and found where it is referred to, over the whole school.
  const auto bundle = testing::read_oneroster_bundle(exported.read("out/OneRoster.zip"));
  // The validator returns its list of problems, printed in full if any are found.
  EXPECT_TRUE(bundle.problems.empty()) << ::testing::PrintToString(bundle.problems);
  EXPECT_EQ(bundle.count("users.csv", "role", "student"), 300u);
  // More than 3000 student enrollments over 300 students, more than ten each on average.
  EXPECT_GT(bundle.count("enrollments.csv", "role", "student"), 3000u);

  // The helper script prints the workbook as text: each sheet starts with a "== name" line, and
  // any "formulas" line it prints must read "formulas 0".
  const auto workbook =
      lines_of(command_output("python3 " + std::string(TESSIVANE_TESTS) +
                              "/support/read_xlsx.py '" + (out / "Schedule.xlsx").string() + "'"));
  std::vector<std::string> sheets;
  for (const auto& line : workbook) {
    if (line.rfind("== ", 0) == 0) sheets.push_back(line.substr(3));
    if (line.rfind("formulas ", 0) == 0) {
      EXPECT_EQ(line, "formulas 0");
    }
  }
  // The sheets must come in exactly this order.
  EXPECT_EQ(sheets,
            (std::vector<std::string>{"Master", "Enrollments", "Unmet requests", "Dropped requests",
                                      "Courses", "Staffing", "Staffing by department"}));
  const auto staffing = lines_of(exported.read("out/Staffing.csv"));
  ASSERT_GT(staffing.size(), 10u);
  // The mark's length is cut off unchecked before the header is compared.
  EXPECT_EQ(staffing[0].substr(kByteOrderMark.size()),
            "Department,Code,Course,Real requests,Taught seats,Seats needing a teacher,"
            "Sections needing a teacher,Their cells,Unmet requests,Teachers with a free cell");
  const auto sheet = std::find(workbook.begin(), workbook.end(), "== Enrollments");
  ASSERT_NE(sheet, workbook.end());
  // Rows come tab-separated, the header right after the "== Enrollments" line.
  EXPECT_EQ(sheet[1], "Student\tTrimester\tPeriod\tCode\tCourse\tTeacher\tRoom");
  // Trimester and period are numbers in the workbook; the rest is the CSV row.
  std::vector<std::string> cells;
  // Splitting on every comma works only while the first enrollment row quotes no field; exactly
  // seven cells are required.
  std::istringstream row(enrollments[1]);
  for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
  ASSERT_EQ(cells.size(), 7u);
  // The sheet's first data row is the CSV's first data row with tabs, trimester and period marked
  // "#" as numbers: ",1,3," becomes "\t#1\t#3\t".
  EXPECT_EQ(sheet[2], cells[0] + "\t#" + cells[1] + "\t#" + cells[2] + "\t" + cells[3] + "\t" +
                          cells[4] + "\t" + cells[5] + "\t" + cells[6]);
  const auto courses = std::find(workbook.begin(), workbook.end(), "== Courses");
  ASSERT_NE(courses, workbook.end());
  EXPECT_EQ(courses[1], "Code\tCourse\tRequests\tSections\tSeats\tEnrolled\tUnmet");

  const auto unmet = lines_of(exported.read("out/Unmet_Requests.csv"));
  EXPECT_EQ(unmet.front(), kByteOrderMark + "Student,Code,Course,Reason");
  // The export folder holds only the readable results, not the working schedules.
  EXPECT_FALSE(std::filesystem::exists(out / "Student_Schedule.csv"));
}

// A working file saved by hand as a spreadsheet saves it reads as the
// upload would have converted it.
TEST(RunnerTest, WorkingFilesInOtherEncodingsAndSeparatorsReadAsTheUploadConvertsThem) {
  const auto example = [](const char* name) {
    // Reads the example file's raw bytes, with no newline translation.
    std::ifstream in(std::filesystem::path(TESSIVANE_EXAMPLES) / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const auto utf16 = [](const std::string& ascii) {
    // A two-byte prefix, then each character followed by a zero byte; right only for plain ASCII
    // input.
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii) {
      bytes += c;
      bytes += '\0';
    }
    return bytes;
  };
  const auto semicolons = [](std::string text) {
    for (char& c : text) c = c == ',' ? ';' : c;  // the class file quotes no field
    return text;
  };
  testing::TempFolder plain;
  for (const char* file : {"Teacher_Data.csv", "Class_Data.csv", "Student_Data.csv"})
    plain.write(file, example(file));
  // The run on the unchanged files is the reference.
  const Outcome expected = run_runner("--dir " + plain.path().string() + " --seed 7");
  ASSERT_EQ(expected.status, 0);
  for (const auto& [name, classes] : std::vector<std::pair<std::string, std::string>>{
           {"UTF-16", utf16(example("Class_Data.csv"))},
           {"semicolons", semicolons(example("Class_Data.csv"))}}) {
    SCOPED_TRACE(name);
    testing::TempFolder folder;
    for (const char* file : {"Teacher_Data.csv", "Student_Data.csv"})
      folder.write(file, example(file));
    folder.write("Class_Data.csv", classes);
    const Outcome outcome = run_runner("--dir " + folder.path().string() + " --seed 7");
    // A converted class file must give the same trace and the same master schedule as the
    // original.
    EXPECT_EQ(outcome.output, expected.output);
    EXPECT_EQ(folder.read("Master_Schedule.csv"), plain.read("Master_Schedule.csv"));
  }
}

// The schedules and the export are put in place together: an export that
// fails part way leaves the earlier schedules too, and exit 1 means nothing
// changed.
TEST(RunnerTest, AFailedExportLeavesTheEarlierSchedules) {
  // Both the plain run and --improve must keep the earlier schedules when the export fails.
  for (const std::string improve : {"", " --improve"}) {
    SCOPED_TRACE(improve.empty() ? "the run" : "the improved run");
    testing::TempFolder folder;
    copy_examples(folder);
    // Old contents that any write of the schedules would replace.
    folder.write("Student_Schedule.csv", "old students");
    folder.write("Master_Schedule.csv", "old teachers");
    // The bundle, the last file of the set, cannot be written.
    std::filesystem::create_directories(folder.path() / "out" / ".OneRoster.zip.partial");
    const Outcome outcome = run_runner("--dir " + folder.path().string() + " --seed 7" + improve +
                                       " --export " + (folder.path() / "out").string());
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.output.find("OneRoster.zip"), std::string::npos) << outcome.output;
    // The message names the bundle, then says every target was left as it was.
    EXPECT_NE(outcome.output.find("; nothing was changed: Student_Schedule.csv, "
                                  "Master_Schedule.csv and the files in " +
                                  (folder.path() / "out").string() + " are as they were\n"),
              std::string::npos)
        << outcome.output;
    EXPECT_EQ(folder.read("Student_Schedule.csv"), "old students");
    EXPECT_EQ(folder.read("Master_Schedule.csv"), "old teachers");
    // Neither the _plain copy nor any earlier file of the export may be left behind.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "Student_Schedule_plain.csv"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "out" / "Enrollments.csv"));
    // No hidden temporary file may remain in the school's folder; only the lock file may stay.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(!name.starts_with('.') || name == ".tessivane.lock") << name;
    }
  }
}

// A name given on the command line goes into the bundle or the versions, so
// one that is not UTF-8 (a terminal set to Latin-1) is refused, naming the
// option, before anything runs.
TEST(RunnerTest, ANameThatIsNotUtf8IsRefusedNamingItsOption) {
  struct Case {
    std::string option;
    std::string arguments;  // LATIN1 stands for the name in Latin-1
  };
  const std::vector<Case> cases = {
      {"--school-name", "--school-name LATIN1"},   {"--save-version", "--save-version LATIN1"},
      {"--save-version", "--save-version=LATIN1"}, {"--open-version", "--open-version LATIN1"},
      {"--compare", "--compare LATIN1 kept"},      {"--compare", "--compare kept LATIN1"},
      {"--term-dates", "--term-dates LATIN1"},
  };
  // An empty folder: the name is refused before any school file is needed.
  testing::TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    std::string arguments = c.arguments;
    // Each LATIN1 becomes a double-quoted shell substitution, so printf yields the name's bytes
    // when the shell runs the command; the 6 is the length of LATIN1.
    arguments.replace(arguments.find("LATIN1"), 6, "\"$(printf 'Caf\\351')\"");
    const Outcome outcome = run_runner("--dir " + folder.path().string() + " " + arguments);
    // Status 2, and the message names the option the text was given to.
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.output.find(c.option + " needs text in UTF-8"), std::string::npos)
        << outcome.output;
  }
}

// The export folder is checked before the run changes anything, so a
// folder that cannot take the export leaves every schedule as it was.
TEST(RunnerTest, AnExportFolderThatCannotBeUsedIsRefusedBeforeTheSchedulesChange) {
  struct Case {
    std::string name;
    std::string export_argument;  // relative to the school's folder
    std::string message;
  };
  const std::vector<Case> cases = {
      {"a file", "taken.txt", "is a file, not a folder"},
      {"an empty name", "", "--export needs a value, not an empty one"},
      {"a folder at a file's name", "out", "Schedule.xlsx in "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder folder;
    copy_examples(folder);
    folder.write("Student_Schedule.csv", "old students");
    folder.write("Master_Schedule.csv", "old teachers");
    folder.write("taken.txt", "x");
    // The out folder exists, but a directory takes the workbook's name there, the trap of the
    // third case; the other cases point elsewhere.
    std::filesystem::create_directories(folder.path() / "out" / "Schedule.xlsx");
    // An empty name is passed as '' so the shell hands the runner an empty argument.
    const std::string target =
        c.export_argument.empty() ? "''" : (folder.path() / c.export_argument).string();
    // With --improve as well, so a _plain copy would show that the run went ahead.
    const Outcome outcome =
        run_runner("--dir " + folder.path().string() + " --seed 7 --improve --export " + target);
    // Any failing status is accepted, since the three cases fail in different ways.
    EXPECT_NE(outcome.status, 0);
    EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
    EXPECT_EQ(folder.read("Student_Schedule.csv"), "old students");
    EXPECT_EQ(folder.read("Master_Schedule.csv"), "old teachers");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "Student_Schedule_plain.csv"));
  }
}

// The school name and dates come from the folder's settings file, with the
// options over it; a faulty file or option is refused before the run.
TEST(RunnerTest, TheBundleTakesItsSettingsFromTheFileAndTheOptions) {
  testing::TempFolder folder;
  copy_examples(folder);
  // The first settings file gives a name and trimester 3 only.
  folder.write("Export_Settings.txt",
               "school name: From The File\ntrimester 3: 2026-03-20 to 2026-06-12\n");
  // Begins with a space so it can follow the runner's name directly.
  const std::string dir = " --dir " + folder.path().string() + " --seed 3";
  const std::string term_dates =
      "2025-08-20,2025-11-21,2025-12-01,2026-03-06,2026-03-16,2026-06-05";
  // The shell removes the outer quotes and the backslashes, so the runner receives Hill & Dale,
  // "North", which must come back unchanged in orgs.csv.
  const Outcome with_options =
      run_runner(dir + " --export " + (folder.path() / "a").string() +
                 " --school-name \"Hill & Dale, \\\"North\\\"\"" + " --term-dates " + term_dates);
  // The options win over the file, whose third trimester alone would not
  // fit the default first two.
  ASSERT_EQ(with_options.status, 0) << with_options.output;
  // Now a full settings file, read with no options over it.
  folder.write("Export_Settings.txt",
               "school name: From The File\ntrimester 1: 2025-09-01 to 2025-11-30\n"
               "trimester 2: 2025-12-01 to 2026-03-19\ntrimester 3: 2026-03-20 to 2026-06-12\n");
  const Outcome from_file = run_runner(dir + " --export " + (folder.path() / "b").string());
  ASSERT_EQ(from_file.status, 0) << from_file.output;

  const auto a = testing::read_oneroster_bundle(folder.read("a/OneRoster.zip"));
  const auto b = testing::read_oneroster_bundle(folder.read("b/OneRoster.zip"));
  EXPECT_TRUE(a.problems.empty()) << ::testing::PrintToString(a.problems);
  EXPECT_TRUE(b.problems.empty()) << ::testing::PrintToString(b.problems);
  // orgs.csv record 0 carries the name from the options in a and from the file in b.
  EXPECT_EQ(a.records("orgs.csv").at(0).at("name"), "Hill & Dale, \"North\"");
  EXPECT_EQ(b.records("orgs.csv").at(0).at("name"), "From The File");
  const auto a_year = a.records("academicSessions.csv").at(0);
  // With the options the school year runs from the first date given to the last.
  EXPECT_EQ(a_year.at("startDate") + " " + a_year.at("endDate"), "2025-08-20 2026-06-05");
  // Record 3 of b's sessions starts on the file's trimester 3 date.
  EXPECT_EQ(b.records("academicSessions.csv").at(3).at("startDate"), "2026-03-20");
  // Same schedule and school year, same users and classes, whatever the
  // school is called.
  for (const char* file : {"users.csv", "classes.csv"}) {
    // Identifiers depend neither on the school's name nor on where the dates came from: same lists
    // in the same order, and not empty.
    std::vector<std::string> a_ids;
    std::vector<std::string> b_ids;
    for (const auto& record : a.records(file)) a_ids.push_back(record.at("sourcedId"));
    for (const auto& record : b.records(file)) b_ids.push_back(record.at("sourcedId"));
    EXPECT_EQ(a_ids, b_ids) << file;
    EXPECT_FALSE(a_ids.empty()) << file;
  }

  // Trimester 2 starting before trimester 1 ends is a usage error, status 2.
  const Outcome bad_dates =
      run_runner(dir +
                 " --export out --term-dates 2025-09-01,2025-12-01,2025-11-01,2026-03-06,"
                 "2026-03-16,2026-06-05");
  EXPECT_EQ(bad_dates.status, 2);
  EXPECT_NE(bad_dates.output.find("--term-dates: Trimester 2 starts on 2025-11-01, before "
                                  "trimester 1 ends on 2025-12-01"),
            std::string::npos)
      << bad_dates.output;

  // A line that names no known setting.
  folder.write("Export_Settings.txt", "school year: 2026\n");
  const Outcome bad_file = run_runner(dir + " --export " + (folder.path() / "c").string());
  EXPECT_EQ(bad_file.status, 1);
  // The refusal names the file, the line number and the line's text.
  EXPECT_EQ(bad_file.output.rfind("Export_Settings.txt line 1: \"school year: 2026\" is not a "
                                  "setting",
                                  0),
            0u)
      << bad_file.output;
  // Folder c was never created, so the run stopped before exporting.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "c"));
  // Without --export the settings file plays no part.
  EXPECT_EQ(run_runner(dir).status, 0);
}

TEST(RunnerTest, VersionPrintsTheVersionAlone) {
  const Outcome outcome = run_runner("--version");
  EXPECT_EQ(outcome.status, 0);
  // Only the program name and version, on one line.
  EXPECT_EQ(outcome.output, "tessivane-run " TESSIVANE_VERSION "\n");
}

TEST(RunnerTest, RefusesUnknownOptions) {
  // Both an unknown option and a seed that is not a number give status 2.
  EXPECT_EQ(run_runner("--colour blue").status, 2);
  EXPECT_EQ(run_runner("--seed many").status, 2);
}

}  // namespace
}  // namespace tessivane
