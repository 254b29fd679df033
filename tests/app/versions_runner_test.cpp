// Versions from the runner: saved after a run, listed, opened back into the
// schedule files and compared, and the databases and names it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "tests/support/runner.h"
#include "tests/support/temp_folder.h"

namespace tessivane {
namespace {

using testing::Outcome;
using testing::run_runner;

const std::vector<std::string> kScheduleFiles = {"Student_Schedule.csv", "Master_Schedule.csv"};

void copy_example_school(const testing::TempFolder& folder) {
  for (const char* file : {"Teacher_Data.csv", "Class_Data.csv", "Student_Data.csv"}) {
    std::filesystem::copy_file(std::filesystem::path(TESSIVANE_EXAMPLES) / file,
                               folder.path() / file);
  }
}

Outcome run_in(const testing::TempFolder& folder, const std::string& arguments) {
  return run_runner("--dir " + folder.path().string() + " " + arguments);
}

std::map<std::string, std::string> schedule_files(const testing::TempFolder& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    if (name.find("_Schedule") != std::string::npos) files[name] = folder.read(name);
  }
  return files;
}

// "  Requests met: 90.7% (4055 of 4471)" under the line of each version.
std::map<std::string, std::map<std::string, std::string>> listed_figures(
    const std::string& listing) {
  std::map<std::string, std::map<std::string, std::string>> figures;
  std::string version;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("\"", 0) == 0) {
      version = line.substr(1, line.find('"', 1) - 1);
      continue;
    }
    const auto colon = line.find(": ");
    figures[version][line.substr(2, colon - 2)] = line.substr(colon + 2);
  }
  return figures;
}

TEST(VersionsRunnerTest, AnOpenedVersionWritesTheFilesItWasSavedWithAndComparesByItsFigures) {
  testing::TempFolder folder;
  copy_example_school(folder);
  const Outcome plain = run_in(folder, "--seed 7 --save-version plain");
  ASSERT_EQ(plain.status, 0) << plain.output;
  EXPECT_EQ(plain.output.substr(plain.output.rfind("n = 440\n")),
            "n = 440\nSaved the version \"plain\" in Tessivane_Versions.sqlite\n");
  const auto plain_files = schedule_files(folder);

  ASSERT_EQ(run_in(folder, "--seed 8 --improve --save-version improved").status, 0);
  const auto improved_files = schedule_files(folder);
  ASSERT_EQ(improved_files.size(), 4u);

  const Outcome opened = run_in(folder, "--open-version plain");
  ASSERT_EQ(opened.status, 0) << opened.output;
  auto files = schedule_files(folder);
  for (const auto& name : kScheduleFiles) {
    EXPECT_EQ(files[name], plain_files.at(name)) << name;
    // The run's pair that the improvement kept stays.
    const std::string plain_name = name.substr(0, name.size() - 4) + "_plain.csv";
    EXPECT_EQ(files[plain_name], improved_files.at(plain_name)) << plain_name;
  }
  ASSERT_EQ(run_in(folder, "--open-version improved").status, 0);
  EXPECT_EQ(schedule_files(folder), improved_files);

  const Outcome listing = run_in(folder, "--list-versions");
  ASSERT_EQ(listing.status, 0) << listing.output;
  const auto figures = listed_figures(listing.output);
  ASSERT_EQ(figures.size(), 2u) << listing.output;
  const Outcome comparison = run_in(folder, "--compare plain improved");
  ASSERT_EQ(comparison.status, 0) << comparison.output;
  for (const auto& [label, value] : figures.at("plain")) {
    const std::string line = label + ": " + value + " -> " + figures.at("improved").at(label);
    EXPECT_NE(comparison.output.find("\n" + line + "\n"), std::string::npos) << line;
  }
  for (const char* heading : {"\nSections moved: ", "\nSections opened: ", "\nSections closed: ",
                              "\nStudents whose timetables changed: "}) {
    EXPECT_NE(comparison.output.find(heading), std::string::npos) << heading;
  }
}

TEST(VersionsRunnerTest, AFreshPairIsKeptAsThePlainPairWhenAVersionReplacesIt) {
  testing::TempFolder folder;
  copy_example_school(folder);
  ASSERT_EQ(run_in(folder, "--seed 7 --save-version seven").status, 0);
  const auto seven = schedule_files(folder);
  ASSERT_EQ(run_in(folder, "--seed 8").status, 0);
  const auto eight = schedule_files(folder);
  ASSERT_EQ(run_in(folder, "--open-version seven").status, 0);
  const auto files = schedule_files(folder);
  EXPECT_EQ(files.at("Student_Schedule.csv"), seven.at("Student_Schedule.csv"));
  EXPECT_EQ(files.at("Student_Schedule_plain.csv"), eight.at("Student_Schedule.csv"));
  EXPECT_EQ(files.at("Master_Schedule_plain.csv"), eight.at("Master_Schedule.csv"));
}

// Each refusal exits with status 1, says why, and leaves the schedule files
// and the database as they were.
TEST(VersionsRunnerTest, RefusalsLeaveTheScheduleFilesAndTheDatabaseUntouched) {
  struct Case {
    std::string arguments;
    std::string database;  // written over the database first, when not empty
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"--seed 9 --save-version kept", "", "A version named \"kept\" is saved already"},
      {"--open-version missing", "", "No version named \"missing\""},
      {"--compare kept missing", "", "No version named \"missing\""},
      {"--open-version kept", std::string(600, 'x'), "Tessivane_Versions.sqlite is damaged"},
      {"--seed 9 --save-version other", std::string(600, 'x'),
       "Tessivane_Versions.sqlite is damaged"},
  };
  for (const auto& refusal : cases) {
    testing::TempFolder folder;
    copy_example_school(folder);
    ASSERT_EQ(run_in(folder, "--seed 7 --save-version kept").status, 0);
    if (!refusal.database.empty()) folder.write("Tessivane_Versions.sqlite", refusal.database);
    const auto before = schedule_files(folder);
    const std::string database = folder.read("Tessivane_Versions.sqlite");
    const Outcome outcome = run_in(folder, refusal.arguments);
    EXPECT_EQ(outcome.status, 1) << refusal.arguments;
    EXPECT_NE(outcome.output.find(refusal.expected), std::string::npos) << refusal.arguments << "\n"
                                                                        << outcome.output;
    EXPECT_EQ(outcome.output.find("n = 20"), std::string::npos)
        << "ran first: " << refusal.arguments;
    EXPECT_EQ(schedule_files(folder), before) << refusal.arguments;
    EXPECT_EQ(folder.read("Tessivane_Versions.sqlite"), database) << refusal.arguments;
  }
}

TEST(VersionsRunnerTest, ReplaceSavesOverAName) {
  testing::TempFolder folder;
  copy_example_school(folder);
  ASSERT_EQ(run_in(folder, "--seed 7 --save-version daily").status, 0);
  ASSERT_EQ(run_in(folder, "--seed 8 --save-version daily --replace").status, 0);
  const auto eight = schedule_files(folder);
  const Outcome listing = run_in(folder, "--list-versions");
  EXPECT_EQ(listed_figures(listing.output).size(), 1u) << listing.output;
  ASSERT_EQ(run_in(folder, "--seed 7").status, 0);
  ASSERT_EQ(run_in(folder, "--open-version daily").status, 0);
  EXPECT_EQ(folder.read("Student_Schedule.csv"), eight.at("Student_Schedule.csv"));
}

}  // namespace
}  // namespace tessivane
