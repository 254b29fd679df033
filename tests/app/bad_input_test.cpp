// Bad input as school staff produce it, run through the headless runner: each
// case says what the scheduler reads and whether the run went on. A run that
// stops leaves the schedules already in the folder exactly as they were.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "model/folder_lock.h"
#include "tests/support/runner.h"
#include "tests/support/school_files.h"
#include "tests/support/temp_folder.h"

namespace tessivane {
namespace {

using testing::numbered_header;
using testing::Outcome;
using testing::run_runner;
using testing::student_line;
using testing::teacher_line;
using testing::TempFolder;

// The class file header: code, course, one flag column per trimester, and capacity.
const std::string kClassHeader = "Code,Course,T1,T2,T3,Capacity\n";

// A school of one teacher and three students who each ask for English 9 and
// four classes nobody teaches, so that request repair can fill their lists.
void write_tiny_school(const TempFolder& folder, const std::string& class_rows) {
  // The teacher's line lists 60144 English 9, so among the requested codes only that one has a
  // teacher.
  folder.write("Teacher_Data.csv",
               numbered_header(32) +
                   teacher_line("Ms Avery", {"50001 Prep", "60144 English 9", "60221"}, "20"));
  folder.write("Class_Data.csv", kClassHeader + class_rows);
  std::string students = numbered_header(44);
  for (const char* name : {"Student A", "Student B", "Student C"}) {
    students += student_line(
        name, {"60144 English 9", "60301 Biology", "60302 Physics", "60303 Art", "60304 Dance"});
  }
  folder.write("Student_Data.csv", students);
}

const std::string kSoundClasses = "60144,English 9,y,y,y,30\n50001,Prep,y,y,y,0\n";

// status is the runner's expected exit code: 0 for a run that goes on and writes, 1 for one that
// stops.
struct Case {
  std::string name;
  std::function<void(const TempFolder&)> arrange;
  int status;
  // A line the output must hold.
  std::string line;
};

TEST(BadInputTest, EachFaultGivesItsMessageAndExitStatus) {
  const std::vector<Case> cases = {
      {"a capacity a hair above the head-room is bounded by the requests",
       [](const TempFolder& f) {
         // The capacity is accepted and the run goes on; the message reports the huge section
         // count and the fallback to one section per request.
         write_tiny_school(f, "60144,English 9,y,y,y,8.000001\n50001,Prep,y,y,y,0\n");
       },
       0,
       "Class 60144 English 9 would need 3000001 sections for 3 requests with capacity "
       "8.000001; it gets one section per request"},
      {"an infinite capacity",
       [](const TempFolder& f) {
         // "inf" reads as a number, so it is the seat bound, not the number check, that stops the
         // run.
         write_tiny_school(f, "60144,English 9,y,y,y,inf\n50001,Prep,y,y,y,0\n");
       },
       1,
       "Class_Data.csv: class 60144 English 9 has capacity inf; a class has at most 10,000 seats"},
      {"a 23-digit capacity",
       [](const TempFolder& f) {
         // The 23 digits are read as a double, and the message shows that value rather than the
         // digits as typed.
         write_tiny_school(f,
                           "60144,English 9,y,y,y,12345678901234567890123\n50001,Prep,y,y,y,0\n");
       },
       1,
       "Class_Data.csv: class 60144 English 9 has capacity 1.2345678901234568e+22; a class has at "
       "most 10,000 seats"},
      {"a text in one capacity names its class",
       [](const TempFolder& f) {
         // The bad capacity is on an added class row after two sound ones, so the message must
         // name that class.
         write_tiny_school(f, kSoundClasses + "60311,English 11,y,y,y,30 seats\n");
       },
       1,
       "Class_Data.csv: class 60311 English 11 has capacity \"30 seats\", which is not a number; "
       "write the seats as a number only"},
      {"a text capacity in a heading row names the row",
       [](const TempFolder& f) { write_tiny_school(f, "601 English,,,,,TBD\n" + kSoundClasses); },
       1,
       "Class_Data.csv: the heading row 601 English has \"TBD\" as its capacity, which makes the "
       "capacity column text; leave the capacity of heading rows empty"},
      {"a class file with only its header", [](const TempFolder& f) { write_tiny_school(f, ""); },
       1,
       "Class_Data.csv lists no classes: no row has a course code of digits in its first column, "
       "so there is nothing to schedule"},
      {"codes saved by a spreadsheet as numbers",
       [](const TempFolder& f) {
         // The ".0" codes are recognised as numbers saved by a spreadsheet and refused for the
         // whole file.
         write_tiny_school(f, "60144.0,English 9,y,y,y,30\n50001.0,Prep,y,y,y,0\n");
       },
       1,
       "Class_Data.csv: the course codes look like numbers saved by a spreadsheet (such as "
       "\"60111.0\"); format the code column as text, export the class list again and upload it"},
      {"no trimester marked",
       [](const TempFolder& f) {
         // With no y under any trimester for any class the run stops, unlike the next case but
         // one, where only one class lacks a trimester.
         write_tiny_school(f, "60144,English 9,,,,30\n50001,Prep,,,,0\n");
       },
       1,
       "Class_Data.csv marks no class as running in any trimester; mark T1, T2 or T3 with y for "
       "each class and upload the class list again"},
      {"every flag a capital Y reads as y",
       [](const TempFolder& f) {
         // The expected line opens the satisfaction summary, so this case only checks that the run
         // reached it.
         write_tiny_school(f, "60144,English 9,Y,Y,Y,30\n50001,Prep,Y,Y,Y,0\n");
       },
       0, "On average student satisfaction is"},
      {"some classes in no trimester",
       [](const TempFolder& f) {
         // Only 60145 lacks a trimester; the run warns and goes on.
         write_tiny_school(f, kSoundClasses + "60145,English 10,,,,30\n");
       },
       0,
       "1 of 2 classes runs in no trimester (no \"y\" under T1, T2 or T3), so it is not scheduled"},
      {"nobody can be enrolled in a class they asked for",
       [](const TempFolder& f) {
         // The class list holds 60145 instead of 60144, so no code the students ask for has a
         // class row and nobody can be enrolled.
         write_tiny_school(f, "60145,English 10,y,y,y,30\n50001,Prep,y,y,y,0\n");
         // The teacher is rewritten to teach 60145, so the stop cannot come from a missing
         // teacher.
         f.write(
             "Teacher_Data.csv",
             numbered_header(32) +
                 teacher_line("Ms Avery", {"50001 Prep", "60145 English", "60301 Biology"}, "20"));
       },
       1,
       "No student could be enrolled in any class they requested, so the schedules were not "
       "written. Check that Class_Data.csv marks the trimesters of each class with y and that "
       "the students' requests name the course codes of the class list"},
      {"rows of empty cells are skipped, not students",
       [](const TempFolder& f) {
         write_tiny_school(f, kSoundClasses);
         std::string students = f.read("Student_Data.csv");
         // 43 commas make a row of 44 empty cells; the 500 rows are skipped with one line saying
         // how many.
         for (int i = 0; i < 500; ++i) students += std::string(43, ',') + "\n";
         f.write("Student_Data.csv", students);
       },
       0, "Student_Data.csv: skipped 500 rows whose every cell is empty"},
      {"a pipe as a working file",
       [](const TempFolder& f) {
         write_tiny_school(f, kSoundClasses);
         // Replaces the student file with a named pipe. Opening it for reading would wait for a
         // writer, so the run has to refuse it by its type.
         std::filesystem::remove(f.path() / "Student_Data.csv");
         ::mkfifo((f.path() / "Student_Data.csv").c_str(), 0644);
       },
       1,
       "Student_Data.csv is not a regular file (it is a pipe, a device or a socket); choose the "
       "CSV file itself"},
      {"a link to an endless device",
       [](const TempFolder& f) {
         write_tiny_school(f, kSoundClasses);
         std::filesystem::remove(f.path() / "Class_Data.csv");
         // The target of the link, an endless device, is what the message calls not a regular
         // file.
         std::filesystem::create_symlink("/dev/zero", f.path() / "Class_Data.csv");
       },
       1,
       "Class_Data.csv is not a regular file (it is a pipe, a device or a socket); choose the "
       "CSV file itself"},
      {"the master schedule cannot be written",
       [](const TempFolder& f) {
         write_tiny_school(f, kSoundClasses);
         // A directory at the temporary name of the master schedule makes that write fail with the
         // system's "Is a directory" error.
         std::filesystem::create_directory(f.path() / ".Master_Schedule.csv.partial");
       },
       1, "Master_Schedule.csv: cannot write the file (Is a directory)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    // Old schedules are put in place before each case, so a stopped run can be checked to have
    // left them byte for byte, CRLF included.
    folder.write("Student_Schedule.csv", "old students\r\n");
    folder.write("Master_Schedule.csv", "old teachers\r\n");
    c.arrange(folder);
    const Outcome outcome = run_runner("--dir " + folder.path().string() + " --seed 3");
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_NE(outcome.output.find(c.line), std::string::npos) << outcome.output;
    if (c.status != 0) {
      EXPECT_EQ(folder.read("Student_Schedule.csv"), "old students\r\n");
      EXPECT_EQ(folder.read("Master_Schedule.csv"), "old teachers\r\n");
      // A stopped run must also leave no temporary student file behind.
      EXPECT_FALSE(std::filesystem::exists(folder.path() / ".Student_Schedule.csv.partial"));
    } else {
      // A run that goes on must have replaced the master schedule.
      EXPECT_NE(folder.read("Master_Schedule.csv"), "old teachers\r\n");
    }
  }
}

// Students named alike get their row in the student file; teachers named
// alike share one timetable, which every run but the plain one says.
TEST(BadInputTest, PeopleNamedAlikeAreToldApartOrWarnedAbout) {
  TempFolder folder;
  write_tiny_school(folder, kSoundClasses);
  std::string students = folder.read("Student_Data.csv");
  for (const char* other : {"Student B", "Student C"}) {
    // "Student B" and "Student C" are 9 characters, the length replaced, so all three students
    // become Student A.
    students.replace(students.find(other), 9, "Student A");
  }
  folder.write("Student_Data.csv", students);
  folder.write("Teacher_Data.csv",
               numbered_header(32) +
                   teacher_line("Ms Avery", {"50001 Prep", "60144 English 9", "60221"}, "20") +
                   teacher_line("Ms Avery", {"50001 Prep", "60144 English 9"}, ""));
  const std::string dir = "--dir " + folder.path().string() + " --seed 3";
  const std::string warning =
      "Warning: two teachers named Ms Avery share one timetable: the run tells teachers apart by "
      "name only\n";
  // Counts each occurrence; searching again from at + 1 finds the next one without counting the
  // same one twice.
  auto warnings_in = [&warning](const std::string& output) {
    std::size_t count = 0;
    for (auto at = output.find(warning); at != std::string::npos; at = output.find(warning, at + 1))
      ++count;
    return count;
  };
  // The plain run must print no warning about the shared name.
  EXPECT_EQ(warnings_in(run_runner(dir).output), 0u);
  const std::string improved_export = " --improve --export " + (folder.path() / "out2").string();
  // Each option is a std::string so that the braced list has one element type for the range for.
  for (const std::string& options :
       {std::string(" --improve"), std::string(" --save-version Monday"), improved_export}) {
    const Outcome outcome = run_runner(dir + options);
    ASSERT_EQ(outcome.status, 0) << options << outcome.output;
    EXPECT_EQ(warnings_in(outcome.output), 1u) << options << outcome.output;
  }
  const Outcome outcome = run_runner(dir + " --export " + (folder.path() / "out").string());
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_EQ(warnings_in(outcome.output), 1u) << outcome.output;
  const std::string enrollments = folder.read("out/Enrollments.csv");
  // Rows 2 to 4 of the student file, after its header, tell the three same-named students apart in
  // the export.
  for (const char* label : {"Student A (row 2),", "Student A (row 3),", "Student A (row 4),"}) {
    EXPECT_NE(enrollments.find(label), std::string::npos) << label << "\n" << enrollments;
  }
}

TEST(BadInputTest, AMissingFolderIsNamed) {
  // The whole output is compared, so this message must be the only thing printed.
  const Outcome outcome = run_runner("--dir /nonexistent/school-2026");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.output,
            "The folder /nonexistent/school-2026 does not exist; name the folder that holds "
            "Teacher_Data.csv, Class_Data.csv and Student_Data.csv\n");
}

TEST(BadInputTest, ASecondRunInABusyFolderIsRefused) {
  TempFolder folder;
  write_tiny_school(folder, kSoundClasses);
  // The lock stays held for the whole test, so the runner finds the folder taken and must write no
  // schedule.
  const FolderLock first_run(folder.path());
  const Outcome outcome = run_runner("--dir " + folder.path().string());
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.output.find("is busy: another Tessivane run is scheduling there"),
            std::string::npos)
      << outcome.output;
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "Student_Schedule.csv"));
}

TEST(BadInputTest, PartialFilesLeftByAKilledRunAreRemovedByTheNext) {
  TempFolder folder;
  write_tiny_school(folder, kSoundClasses);
  for (const char* leftover : {".Student_Schedule.csv.partial", ".Master_Schedule.csv.partial",
                               ".Student_Schedule.csv.tmp123456789"}) {
    // Both the .partial names and a .tmp name with a numeric suffix must be removed by the next
    // run.
    folder.write(leftover, "half");
  }
  EXPECT_EQ(run_runner("--dir " + folder.path().string()).status, 0);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  // After the run only the inputs, the two schedules and the lock file are left; the lock file
  // stays after the run ends.
  EXPECT_EQ(names, (std::vector<std::string>{".tessivane.lock", "Class_Data.csv",
                                             "Master_Schedule.csv", "Student_Data.csv",
                                             "Student_Schedule.csv", "Teacher_Data.csv"}));
}

TEST(BadInputTest, CodesTypedWithOtherDigitsMatchTheClass) {
  TempFolder folder;
  write_tiny_school(folder, kSoundClasses);
  // "60144" in Arabic-Indic digits.
  std::string students = numbered_header(44);
  for (const char* name : {"Student A", "Student B", "Student C"}) {
    // The schedule must show the request under the class list's code 60144 and its course name.
    students += student_line(name, {"\xd9\xa6\xd9\xa0\xd9\xa1\xd9\xa4\xd9\xa4 English 9",
                                    "60301 Biology", "60302 Physics", "60303 Art", "60304 Dance"});
  }
  folder.write("Student_Data.csv", students);
  EXPECT_EQ(run_runner("--dir " + folder.path().string()).status, 0);
  EXPECT_NE(folder.read("Student_Schedule.csv").find("Student A,\"[[60144, 'English 9']"),
            std::string::npos)
      << folder.read("Student_Schedule.csv");
}

}  // namespace
}  // namespace tessivane
