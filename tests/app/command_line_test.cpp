// The command lines of the runner and the window, read as other programs
// read theirs: "--opt value" and "--opt=value", "--" ending the options,
// -h and --help, and every usage error naming its argument on standard
// error with status 2. Output that cannot be written fails the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/runner.h"
#include "tests/support/temp_folder.h"

namespace tessivane {
namespace {

using testing::Outcome;
using testing::run_runner_command;
using testing::TempFolder;

// What a program wrote on each of its streams, and how it ended.
struct Streams {
  int status;
  std::string output;
  std::string errors;
};

// Runs a shell command line with standard error kept apart from the output.
Streams run_apart(const std::string& command_line) {
  const TempFolder scratch;
  const Outcome outcome =
      run_runner_command(command_line + " 2>'" + (scratch.path() / "stderr").string() + "'");
  return {outcome.status, outcome.output, scratch.read("stderr")};
}

Streams run_runner_apart(const std::string& arguments) {
  return run_apart(std::string(TESSIVANE_RUNNER) + " " + arguments);
}

// The window offscreen, stopped after a while should it open after all.
Streams run_window_apart(const std::string& arguments) {
  return run_apart("QT_QPA_PLATFORM=offscreen timeout 60 " + std::string(TESSIVANE_WINDOW) + " " +
                   arguments);
}

const std::vector<std::string> kScheduleFiles = {"Student_Schedule.csv", "Master_Schedule.csv"};

// The example school's three working files, into the folder.
void copy_example_school(const std::filesystem::path& folder) {
  for (const char* file : {"Teacher_Data.csv", "Class_Data.csv", "Student_Data.csv"})
    std::filesystem::copy_file(std::filesystem::path(TESSIVANE_EXAMPLES) / file, folder / file);
}

TEST(CommandLineTest, ValuesAfterAnEqualsSignOrBeforeADoubleDashRunTheSameSchedule) {
  TempFolder spaced;
  copy_example_school(spaced.path());
  const Streams expected = run_runner_apart("--dir " + spaced.path().string() + " --seed 7");
  ASSERT_EQ(expected.status, 0) << expected.errors;
  for (const std::string form : {"--dir=FOLDER --seed=7", "--seed 7 --dir FOLDER --"}) {
    SCOPED_TRACE(form);
    TempFolder folder;
    copy_example_school(folder.path());
    std::string arguments = form;
    arguments.replace(arguments.find("FOLDER"), 6, folder.path().string());
    const Streams outcome = run_runner_apart(arguments);
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(outcome.output, expected.output);
    for (const auto& file : kScheduleFiles) EXPECT_EQ(folder.read(file), spaced.read(file)) << file;
  }
}

// A folder's name is the system's own and is used byte for byte, whatever
// its encoding.
TEST(CommandLineTest, AFolderNamedInLatin1IsUsedAsItIs) {
  const TempFolder parent;
  const auto folder = parent.path() / "Caf\xe9";
  std::filesystem::create_directory(folder);
  copy_example_school(folder);
  const Streams outcome = run_runner_apart("--dir '" + folder.string() + "' --seed 7");
  EXPECT_EQ(outcome.status, 0) << outcome.errors;
  for (const auto& file : kScheduleFiles)
    EXPECT_TRUE(std::filesystem::exists(folder / file)) << file;
}

TEST(CommandLineTest, EachUsageErrorNamesItsArgumentAndRunsNothing) {
  struct Case {
    std::string arguments;  // after --dir FOLDER
    std::string message;
  };
  const std::vector<Case> cases = {
      {"--bogus", "unknown option --bogus"},
      {"--bogus=1 --seed 7", "unknown option --bogus"},
      {"-x", "unknown option -x"},
      {"--seed", "--seed needs a value"},
      {"--seed=", "--seed needs a value, not an empty one"},
      {"--seed 12x", "--seed needs a whole number, not 12x"},
      {"somewhere", "stray argument somewhere"},
      {"--seed 7 -- --improve", "stray argument --improve"},
      {"--improve=yes", "--improve takes no value"},
      {"--compare", "--compare needs two version names"},
      {"--compare kept", "--compare needs two version names"},
      {"--compare kept other third", "stray argument third"},
      {"--compare kept other --seed 7",
       "--list-versions, --open-version and --compare do not run the scheduler"},
      {"--locks Locks.csv", "--locks goes with --improve"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    TempFolder folder;
    copy_example_school(folder.path());
    const Streams outcome = run_runner_apart("--dir " + folder.path().string() + " " + c.arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.errors.rfind("tessivane-run: " + c.message + "\nusage: tessivane-run ", 0),
              0u)
        << outcome.errors;
    EXPECT_EQ(outcome.output, "");
    for (const auto& file : kScheduleFiles)
      EXPECT_FALSE(std::filesystem::exists(folder.path() / file)) << file;
  }
}

TEST(CommandLineTest, HelpPrintsTheRunnersUsageOnStandardOutput) {
  const Streams help = run_runner_apart("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.output.rfind("usage: tessivane-run [--dir DIR] [--seed N]", 0), 0u) << help.output;
  EXPECT_NE(help.output.find("  --compare A B        prints the figures of versions A and B"),
            std::string::npos)
      << help.output;
  EXPECT_EQ(help.errors, "");
  const Streams short_help = run_runner_apart("-h");
  EXPECT_EQ(short_help.status, 0);
  EXPECT_EQ(short_help.output, help.output);
}

// The second name of --compare follows the first as a word of its own.
TEST(CommandLineTest, CompareTakesItsTwoNamesInEachWayOfWritingThem) {
  TempFolder folder;
  copy_example_school(folder.path());
  const std::string dir = "--dir " + folder.path().string();
  ASSERT_EQ(run_runner_apart(dir + " --seed 1 --save-version one").status, 0);
  ASSERT_EQ(run_runner_apart(dir + " --seed 2 --save-version two").status, 0);
  const Streams expected = run_runner_apart(dir + " --compare one two");
  ASSERT_EQ(expected.status, 0) << expected.errors;
  EXPECT_NE(expected.output.find("one"), std::string::npos) << expected.output;
  for (const std::string form : {"--compare=one two", "--compare one -- two"}) {
    const Streams outcome = run_runner_apart(dir + " " + form);
    EXPECT_EQ(outcome.status, 0) << form << "\n" << outcome.errors;
    EXPECT_EQ(outcome.output, expected.output) << form;
  }
}

// A batch job that writes its trace to a full disk learns so from the exit
// status; the schedules are written all the same.
TEST(CommandLineTest, OutputThatCannotBeWrittenIsReportedWithStatus1) {
  TempFolder folder;
  copy_example_school(folder.path());
  const std::string dir = "--dir " + folder.path().string();
  for (const std::string& arguments :
       {std::string("--help"), std::string("--version"), dir + " --list-versions"}) {
    SCOPED_TRACE(arguments);
    const Streams outcome = run_runner_apart(arguments + " >/dev/full");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.errors,
              "tessivane-run: could not write to standard output: No space left on device\n");
  }

  TempFolder written;
  copy_example_school(written.path());
  ASSERT_EQ(run_runner_apart("--dir " + written.path().string() + " --seed 7").status, 0);
  const Streams run = run_runner_apart(dir + " --seed 7 >/dev/full");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors,
            "tessivane-run: could not write to standard output: No space left on device\n");
  for (const auto& file : kScheduleFiles) EXPECT_EQ(folder.read(file), written.read(file)) << file;
}

// The window answers these on the terminal and opens no window.
TEST(CommandLineTest, TheWindowAnswersHelpVersionAndMistakesWithoutOpening) {
  struct Case {
    std::string arguments;
    int status;
    std::string output_start;
    std::string errors_start;
  };
  const std::vector<Case> cases = {
      {"-h", 0, "usage: tessivane [--dir DIR | --home-folder]\n", ""},
      {"--help", 0, "usage: tessivane [--dir DIR | --home-folder]\n", ""},
      {"--version", 0, "tessivane " TESSIVANE_VERSION "\n", ""},
      {"--bogus", 2, "", "tessivane: unknown option --bogus\nusage: tessivane "},
      {"--dir", 2, "", "tessivane: --dir needs a value\nusage: tessivane "},
      {"--dir=", 2, "", "tessivane: --dir needs a value, not an empty one\nusage: tessivane "},
      {"somewhere", 2, "", "tessivane: stray argument somewhere\nusage: tessivane "},
      {"--dir /tmp --home-folder", 2, "",
       "tessivane: give --dir or --home-folder, not both\nusage: tessivane "},
      {"--help >/dev/full", 1, "",
       "tessivane: could not write to standard output: No space left on device\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Streams outcome = run_window_apart(c.arguments);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.output.rfind(c.output_start, 0), 0u) << outcome.output;
    EXPECT_EQ(outcome.output.empty(), c.output_start.empty()) << outcome.output;
    EXPECT_EQ(outcome.errors.rfind(c.errors_start, 0), 0u) << outcome.errors;
    EXPECT_EQ(outcome.errors.empty(), c.errors_start.empty()) << outcome.errors;
  }
}

}  // namespace
}  // namespace tessivane
