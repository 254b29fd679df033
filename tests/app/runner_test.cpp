// The headless runner as a school's batch job would use it: a folder of
// working files in, the trace on standard output, errors on standard error
// with exit status 1.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/school_files.h"
#include "tests/support/temp_folder.h"

namespace tessivane {
namespace {

struct Outcome {
  int status;
  std::string output;
};

Outcome run_runner(const std::string& arguments) {
  const std::string command = std::string(TESSIVANE_RUNNER) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  std::array<char, 4096> buffer;
  while (const std::size_t read = fread(buffer.data(), 1, buffer.size(), pipe)) {
    output.append(buffer.data(), read);
  }
  const int status = pclose(pipe);
  return {WEXITSTATUS(status), output};
}

TEST(RunnerTest, SchedulesTheSchoolInItsFolder) {
  testing::TempFolder folder;
  for (const char* file : {"Teacher_Data.csv", "Class_Data.csv", "Student_Data.csv"}) {
    std::filesystem::copy_file(std::filesystem::path(TESSIVANE_EXAMPLES) / file,
                               folder.path() / file);
  }
  const Outcome outcome = run_runner("--dir " + folder.path().string() + " --seed 7");
  EXPECT_EQ(outcome.status, 0) << outcome.output.substr(outcome.output.size() - 500);
  EXPECT_EQ(outcome.output.rfind("n = 20\n\nThere are 300 students\n\nThere are 25 teachers\n", 0),
            0u);
  EXPECT_EQ(outcome.output.substr(outcome.output.size() - 16), "n = 420\nn = 440\n");
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Student_Schedule.csv"));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Master_Schedule.csv"));

  const Outcome again = run_runner("--dir " + folder.path().string() + " --seed 7");
  EXPECT_EQ(again.output, outcome.output);
}

TEST(RunnerTest, ImproveRunsThePlainRunFirstAndKeepsItsFilesBesideTheImprovedOnes) {
  testing::TempFolder plain;
  testing::TempFolder improved;
  for (const auto* folder : {&plain, &improved}) {
    for (const char* file : {"Teacher_Data.csv", "Class_Data.csv", "Student_Data.csv"}) {
      std::filesystem::copy_file(std::filesystem::path(TESSIVANE_EXAMPLES) / file,
                                 folder->path() / file);
    }
  }
  const Outcome run = run_runner("--dir " + plain.path().string() + " --seed 7");
  const Outcome outcome = run_runner("--dir " + improved.path().string() + " --seed 7 --improve");
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_EQ(outcome.output.rfind(run.output, 0), 0u);
  const std::string summary = outcome.output.substr(run.output.size());
  EXPECT_EQ(summary.rfind("\nImproving the schedule\nRequests met: ", 0), 0u) << summary;
  EXPECT_NE(summary.find("\nTeacher clashes: "), std::string::npos) << summary;
  EXPECT_NE(summary.find("\nStudents with every request met: "), std::string::npos) << summary;

  for (const std::string name : {"Student_Schedule", "Master_Schedule"}) {
    EXPECT_EQ(improved.read(name + "_plain.csv"), plain.read(name + ".csv"));
    EXPECT_NE(improved.read(name + ".csv"), plain.read(name + ".csv"));
  }
  EXPECT_FALSE(std::filesystem::exists(plain.path() / "Student_Schedule_plain.csv"));
}

TEST(RunnerTest, AMalformedFileGivesOneLineNamingFileAndLine) {
  testing::TempFolder folder;
  testing::write_small_school(folder);
  folder.write("Class_Data.csv", "code,name,T1,T2,T3,cap\n60144,English 9,y,,,30,extra\n");
  const Outcome outcome = run_runner("--dir " + folder.path().string());
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.output, "Class_Data.csv, line 2: 7 fields, but the header has 6\n");
}

TEST(RunnerTest, ASchoolWithNobodyToTeachStopsBeforeWritingAnything) {
  testing::TempFolder folder;
  testing::write_small_school(folder);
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
  EXPECT_EQ(outcome.output.find("Begun the Conflict Matrix has."), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "Student_Schedule.csv"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "Master_Schedule.csv"));
}

TEST(RunnerTest, RefusesUnknownOptions) {
  EXPECT_EQ(run_runner("--colour blue").status, 2);
  EXPECT_EQ(run_runner("--seed many").status, 2);
}

}  // namespace
}  // namespace tessivane
