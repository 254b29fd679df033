// A whole run of the example school, checked for what must hold whatever the
// random draws: seats, cells, requests, the printed percentage, the files'
// form and the progress counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "model/codes.h"
#include "model/render.h"
#include "model/table_reader.h"
#include "reports/schedule_files.h"
#include "reports/the_code.h"
#include "tests/support/recording_window.h"
#include "tests/support/temp_folder.h"

namespace tessivane {
namespace {

// Each test copies the three example survey files into a fresh temporary folder and runs the_code
// there with a seeded Xoshiro256Random. console_, window_ and progress_ are members, so several
// runs in one test share them: the console is cleared per run, but the window keeps its records
// and the counter keeps counting.
class WholeRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* file : {"Teacher_Data.csv", "Class_Data.csv", "Student_Data.csv"}) {
      std::filesystem::copy_file(std::filesystem::path(TESSIVANE_EXAMPLES) / file,
                                 folder_.path() / file);
    }
  }

  RunState run(std::uint64_t seed) {
    console_.str("");
    Xoshiro256Random random(seed);
    RunEnvironment environment{folder_.path(), console_, random, window_, progress_};
    return the_code(environment);
  }

  // The rows of a schedule file, each a list of cell texts.
  std::vector<std::vector<std::string>> rows_of(const std::string& file) const {
    // The made-up header of 200 columns, c0 to c199, makes parse_table take the file's first line
    // as data.
    const std::string text = folder_.read(file);
    std::string header = "c0";
    for (int c = 1; c < 200; ++c) header += ",c" + std::to_string(c);
    const Table table = parse_table(header + "\n" + text, file);
    std::vector<std::vector<std::string>> rows(table.row_count);
    for (std::size_t r = 0; r < table.row_count; ++r) {
      for (const auto& column : table.columns) {
        // Missing cells are skipped, so each row holds only the cells its line had and rows differ
        // in length.
        if (!column[r].is_missing()) rows[r].push_back(plain_form(column[r]));
      }
    }
    return rows;
  }

  std::string printed(const std::string& prefix) const {
    const std::string trace = console_.str();
    const auto start = trace.find(prefix);
    // Gives the rest of the line after the first place prefix was printed, or an empty string when
    // it never was.
    if (start == std::string::npos) return "";
    const auto value = start + prefix.size();
    return trace.substr(value, trace.find('\n', value) - value);
  }

  testing::TempFolder folder_;
  std::ostringstream console_;
  testing::RecordingWindow window_;
  ProgressCounter progress_;
};

TEST_F(WholeRunTest, TheChosenScheduleKeepsItsPromises) {
  const RunState state = run(2026);
  const ScheduleGrid& grid = state.master_schedule_list;

  std::map<std::string, double> seats;
  for (const auto& row : state.class_list) {
    const std::string code = plain_form(row.code);
    // A code with several class rows is held to the smallest capacity among them.
    seats[code] = seats.contains(code) ? std::min(seats[code], *row.capacity.number())
                                       : *row.capacity.number();
  }
  for (int t = 0; t < 3; ++t) {
    for (int p = 0; p < 5; ++p) {
      std::set<int> seen;
      // Within one cell no section may be over its seats and no student may sit in two sections.
      for (std::size_t index : grid.cell(t, p)) {
        const Section& section = grid.sections[index];
        EXPECT_LE(static_cast<double>(section.students.size()), seats[plain_form(section.code)]);
        for (int student : section.students) EXPECT_TRUE(seen.insert(student).second) << student;
      }
    }
  }

  // Every slot of Student_Schedule.csv is a requested code, and the printed
  // percentage is the one the file gives.
  const std::regex slot(R"(^\[\[(?:'(\d+)'|(\d+)), .*\], 'Period', [1-5], 'Tri', [1-3]\]$)");
  const auto rows = rows_of(kStudentScheduleFile);
  ASSERT_EQ(rows.size(), state.student_list.size());
  std::vector<double> happiness;
  for (std::size_t s = 0; s < rows.size(); ++s) {
    EXPECT_EQ(rows[s][0], plain_form(state.student_names[s]));
    std::multiset<std::string> codes;
    for (std::size_t c = 1; c < rows[s].size(); ++c) {
      std::smatch match;
      ASSERT_TRUE(std::regex_match(rows[s][c], match, slot)) << rows[s][c];
      // The code is quoted in most slots and bare when the section's code is an integer, so it
      // comes from whichever group matched.
      const std::string code = match[1].matched ? match[1].str() : match[2].str();
      const auto& requests = state.student_list[s];
      EXPECT_NE(std::find(requests.begin(), requests.end(), code), requests.end()) << code;
      codes.insert(code);
    }
    std::int64_t credits = 0;
    for (const auto& request : state.student_list[s]) {
      // Each request counts once per slot carrying its code, and a request for 61021 always counts
      // one, whatever the file holds.
      credits += request == "61021" ? 1 : static_cast<std::int64_t>(codes.count(request));
    }
    // The share is credits over the whole list, added fillers included, times 100; 3 credits for 4
    // requests give 75.
    happiness.push_back(static_cast<double>(credits) /
                        static_cast<double>(state.student_list[s].size()) * 100);
  }
  double sum = 0;
  for (double h : happiness) sum += h;
  // The printed average must equal the mean recomputed from the file, rendered by render_real with
  // a percent sign.
  EXPECT_EQ(printed("\nOn average student satisfaction is "),
            render_real(sum / static_cast<double>(happiness.size())) + "%");
}

TEST_F(WholeRunTest, FilesEndEveryLineWithCrLfAndTheMasterFileGroupsByDepartment) {
  run(7);
  for (const auto& file : {kStudentScheduleFile, kMasterScheduleFile}) {
    const std::string text = folder_.read(file);
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << file;
    std::size_t lone_feeds = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
      lone_feeds += text[i] == '\n' && (i == 0 || text[i - 1] != '\r');
    EXPECT_EQ(lone_feeds, 0u) << file;
  }
  const std::regex heading(R"(^6(0\d|1\d) .+$)");
  const std::regex teacher_slot(R"(^\('\d+', .+, 'Tri', '[1-3]', ', period', [1-5]\)$)");
  const auto rows = rows_of(kMasterScheduleFile);
  ASSERT_FALSE(rows.empty());
  EXPECT_TRUE(std::regex_match(rows.front().front(), heading)) << rows.front().front();
  for (const auto& row : rows) {
    // A one-cell row is taken as a department heading, so this also requires every teacher row to
    // carry at least one slot.
    if (row.size() == 1) {
      EXPECT_TRUE(std::regex_match(row[0], heading)) << row[0];
      continue;
    }
    for (std::size_t c = 1; c < row.size(); ++c)
      EXPECT_TRUE(std::regex_match(row[c], teacher_slot)) << row[c];
  }
}

TEST_F(WholeRunTest, TheCounterAdvancesThroughItsProgressPointsAcrossRuns) {
  run(3);
  std::vector<std::string> expected = {"20", "40", "60", "80", "100"};
  for (int a = 1; a <= 5; ++a) {
    // Each attempt adds seven printed points; for a = 2 they are 180, 200, 204, 208, 212, 216 and
    // 220, and the next attempt starts 60 higher.
    for (int value : {60 * a + 60, 60 * a + 80, 60 * a + 84, 60 * a + 88, 60 * a + 92, 60 * a + 96,
                      60 * a + 100}) {
      expected.push_back(std::to_string(value));
    }
  }
  // The output stage prints 420 twice and then 440; the counter still ends at 460, past the last
  // printed value.
  for (const char* value : {"420", "420", "440"}) expected.push_back(value);
  std::vector<std::string> seen;
  std::istringstream lines(console_.str());
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("n = ", 0) == 0) seen.push_back(line.substr(4));
  }
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(progress_.value(), 460);
  EXPECT_EQ(progress_.value(), kRunProgressTotal);
  EXPECT_EQ(window_.statistics.size(), 1u);
  // The window is shown every point; it may stop the run at all but the
  // two of the output stage.
  ASSERT_EQ(window_.progress.size(), seen.size());
  EXPECT_EQ(window_.progress.back(), 460);
  EXPECT_EQ(window_.stop_asked_at.size(), seen.size() - 2);
  EXPECT_EQ(window_.stop_asked_at.back(), 420);

  // progress_ is not reset, so this run goes on from 460 and its first printed point is 480.
  run(3);
  EXPECT_EQ(console_.str().substr(0, 8), "n = 480\n");
}

// What the run keeps for the improvement stage: the chosen grid before the
// output stage took its prep entries out, and each student's own requests.
TEST_F(WholeRunTest, KeepsTheChosenGridWithItsPrepsAndTheRequestsStudentsMade) {
  const RunState state = run(5);
  // run_seed is checked only to lie between 1 and 10009.
  EXPECT_GE(state.run_seed, 1u);
  EXPECT_LE(state.run_seed, 10009u);
  ScheduleGrid without_preps = state.chosen_grid_with_preps;
  remove_prep_entries(without_preps);
  // Taking the prep entries out of the kept grid must give exactly the written grid, and the next
  // check shows the kept grid does hold preps.
  EXPECT_EQ(without_preps.cells, state.master_schedule_list.cells);
  EXPECT_NE(state.chosen_grid_with_preps.cells, state.master_schedule_list.cells);
  ASSERT_EQ(state.named_request_counts.size(), state.student_list.size());
  for (std::size_t s = 0; s < state.student_list.size(); ++s) {
    const auto& requests = state.student_list[s];
    // Entries past the student's named count were added by the run and must each come from
    // kFillerPool.
    for (std::size_t r = static_cast<std::size_t>(state.named_request_counts[s]);
         r < requests.size(); ++r) {
      const std::string& added = requests[r];
      EXPECT_TRUE(std::find(kFillerPool.begin(), kFillerPool.end(), added) != kFillerPool.end())
          << "student " << s << " entry " << r << " " << added;
    }
  }
}

TEST_F(WholeRunTest, AStoppedRunLeavesThePreviousSchedulesAsTheyWere) {
  run(5);
  // After run(5) the counter stands at 460, so these stops fall 20, 320 and 420 points into
  // run(6): its first point, attempt 4's first enrolling pass and the writing of the schedules.
  for (const std::int64_t stop_at : {480, 780, 880}) {
    SCOPED_TRACE(stop_at);
    const std::string before =
        folder_.read(kMasterScheduleFile) + folder_.read(kStudentScheduleFile);
    window_.stop_at = stop_at;
    EXPECT_THROW(run(6), RunStopped);
    EXPECT_EQ(window_.progress.back(), stop_at);
    // Both schedules must be byte for byte what the last finished run wrote.
    EXPECT_TRUE(folder_.read(kMasterScheduleFile) + folder_.read(kStudentScheduleFile) == before);
    // The working files, the two schedules and the folder's lock file: nothing half-written.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 6);
    // window_.stop_at stays set, but from a fresh counter run(0) never reaches it, so it finishes
    // and the next stop again counts from 460.
    progress_ = ProgressCounter();
    run(0);  // carries the counter to 460 again
  }
}

TEST(RunStageTest, NamesWhatTheRunDoesNext) {
  // Each attempt spans 60 points from 100: 20 for making sections, 20 for placing them and 4 for
  // each of five enrolling passes.
  const std::vector<std::pair<std::int64_t, std::string>> stages = {
      {0, "Reading the survey files"},
      {20, "Counting conflicts, trimester 1"},
      {60, "Counting conflicts, trimester 3"},
      {80, "Listing the most conflicting classes"},
      {100, "Schedule attempt 1 of 5: making sections"},
      {120, "Schedule attempt 1 of 5: placing sections"},
      {140, "Schedule attempt 1 of 5: enrolling students, pass 1 of 5"},
      {156, "Schedule attempt 1 of 5: enrolling students, pass 5 of 5"},
      {160, "Schedule attempt 2 of 5: making sections"},
      {396, "Schedule attempt 5 of 5: enrolling students, pass 5 of 5"},
      {400, "Checking for double bookings"},
      {420, "Writing the schedules"},
      {440, "Writing the schedules"},
      {460, "Done"},
  };
  for (const auto& [progress, stage] : stages) EXPECT_EQ(run_stage(progress), stage) << progress;
}

TEST_F(WholeRunTest, EqualSeedsGiveEqualSchedules) {
  run(11);
  const std::string first = folder_.read(kMasterScheduleFile) + folder_.read(kStudentScheduleFile);
  // The second run starts with progress_ at 460 and the window's earlier records, yet must write
  // the same bytes.
  run(11);
  EXPECT_EQ(folder_.read(kMasterScheduleFile) + folder_.read(kStudentScheduleFile), first);
}

}  // namespace
}  // namespace tessivane
