// The headless runner as a school's batch job would use it: a folder of
// working files in, the trace on standard output, errors on standard error
// with exit status 1.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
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

TEST(RunnerTest, ImportsTheWorkingFilesOfTheFolder) {
  testing::TempFolder folder;
  testing::write_small_school(folder);
  const Outcome outcome = run_runner("--dir " + folder.path().string() + " --seed 7");
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_EQ(outcome.output.substr(0, 53), "n = 20\n\nThere are 2 students\n\nThere are 2 teachers\n");
}

TEST(RunnerTest, AMalformedFileGivesOneLineNamingFileAndLine) {
  testing::TempFolder folder;
  testing::write_small_school(folder);
  folder.write("Class_Data.csv", "code,name,T1,T2,T3,cap\n60144,English 9,y,,,30,extra\n");
  const Outcome outcome = run_runner("--dir " + folder.path().string());
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.output, "Class_Data.csv, line 2: 7 fields, but the header has 6\n");
}

TEST(RunnerTest, RefusesUnknownOptions) {
  EXPECT_EQ(run_runner("--colour blue").status, 2);
  EXPECT_EQ(run_runner("--seed many").status, 2);
}

}  // namespace
}  // namespace tessivane
