/*
 * Tests building, deduplicating and ranking the class conflict pairs. conflict_matrix records, for
 * one trimester, each pair of classes with the share of students who requested both, and traces
 * every check on the console. find_highest_conflict takes the top rate.
 * conflict_matrix_find_high_conflict_list collects pairs in a band below that rate, widening the
 * band until at least seven entries are gathered. run_conflict_matrix_functions chains these steps
 * over all three trimesters, and its whole console trace is compared exactly.
 */
#include "engine/conflict_matrix.h"

#include <gtest/gtest.h>

#include <sstream>

#include "model/render.h"
#include "tests/support/recording_window.h"
#include "tests/support/records.h"
#include "tests/support/stage_test.h"

namespace tessivane {
namespace {

using testing::class_row;
using testing::requests;

class ConflictMatrixTest : public testing::StageTest {
 protected:
  // Entry i pairs "6010i" with "6020i" at rates[i], so {0.3, 0.1} gives 60100–60200 at 0.3 and
  // 60101–60201 at 0.1.
  std::vector<ConflictPair> pairs(const std::vector<double>& rates) {
    std::vector<ConflictPair> list;
    for (std::size_t i = 0; i < rates.size(); ++i) {
      list.push_back(ConflictPair{CellValue("6010" + std::to_string(i)),
                                  CellValue("6020" + std::to_string(i)), rates[i]});
    }
    return list;
  }
};

// 13 of the 62 students request English and Algebra once each, giving 13/62 = 0.2096…. The two
// students who asked for Algebra twice do not count toward that pair.
TEST_F(ConflictMatrixTest, RatesCountStudentsWhoRequestedEachClassExactlyOnce) {
  state_.class_list = {
      class_row("60144", "English 9", "y", 30), class_row("60221", "Algebra", "y", 30),
      class_row("60144", "English 9", "y", 30), class_row("60300", "Biology", " y", 30)};
  for (int s = 0; s < 62; ++s) {
    if (s < 13)
      state_.student_list.push_back(requests({"60144", "60221", "60300"}));
    else if (s < 15)
      state_.student_list.push_back(requests({"60144", "60221", "60221"}));
    else
      state_.student_list.push_back(requests({"60144"}));
  }
  std::vector<ConflictPair> list;
  conflict_matrix(1, list, state_, context_);
  // Each unordered pair once, the earlier class first (English is listed
  // twice, so its pair with Algebra is too); a class never pairs with its
  // own code, and Biology does not run in trimester 1.
  EXPECT_EQ(plain_form(list_value(list)),
            "[['60144', '60221', 0.20967741935483872], ['60144', '60221', 0.20967741935483872]]");
  // Three rows run in T1 (English twice and Algebra). Each is checked against all four rows,
  // giving 3 × 4 = 12 check lines.
  EXPECT_EQ(lines_starting("Conflict Check:  "), 12u);
  EXPECT_EQ(console_.str().rfind("running conflict matrix: 0\nConflict Check:  1 Tri: 1\n", 0), 0u);
}

// All ten classes run in T2 and only the four marked "yy" run in T1. That gives 10 × 10 and 4 × 10
// check lines. With no requests every rate is zero, and no pair is recorded.
TEST_F(ConflictMatrixTest, CheckLinesCoverEveryOfferedClassAgainstEveryClass) {
  for (int c = 0; c < 10; ++c) {
    state_.class_list.push_back(
        class_row("6010" + std::to_string(c), "Class", c < 4 ? "yy" : " y", 30));
  }
  state_.student_list = {requests({})};
  std::vector<ConflictPair> list;
  conflict_matrix(2, list, state_, context_);
  EXPECT_EQ(lines_starting("Conflict Check:  "), 100u);
  console_.str("");
  conflict_matrix(1, list, state_, context_);
  EXPECT_EQ(lines_starting("Conflict Check:  "), 40u);
  EXPECT_TRUE(list.empty());
}

// The reversed copy of the first pair is dropped. The same-order pair with rate 0.3 and both
// identical placeholders stay, so exact repeats are not removed.
TEST_F(ConflictMatrixTest, MirrorRemovalKeepsTheEarlierOfTwoMirrors) {
  std::vector<ConflictPair> list = {
      {"1111", "2222", 0.1}, {"3333", "4444", 0.2},           {"2222", "1111", 0.1},
      {"1111", "2222", 0.3}, {"TO DETETE", "TO DELETE", 0.0}, {"TO DETETE", "TO DELETE", 0.0}};
  remove_duplicate_conflicts(list);
  EXPECT_EQ(plain_form(list_value(list)),
            "[['1111', '2222', 0.1], ['3333', '4444', 0.2], ['1111', '2222', 0.3], "
            "['TO DETETE', 'TO DELETE', 0.0], ['TO DETETE', 'TO DELETE', 0.0]]");
}

TEST_F(ConflictMatrixTest, TheTopRateIsTheFirstHighestOrTheIntegerZero) {
  EXPECT_EQ(plain_form(find_highest_conflict({}, context_)), "0");
  auto list = pairs({0.2, 0.3, 0.3, 1e-11});
  EXPECT_EQ(plain_form(find_highest_conflict(list, context_)), "0.3");
  EXPECT_EQ(console_.str(),
            "Top conflict 0\n[0, 0, 0]\nTop conflict 0.3\n['60101', '60201', 0.3]\n");
  EXPECT_TRUE(conflict_matrix_find_high_conflict_list(0, list, context_).empty());
}

// The band starts 0.015 wide and grows by 0.005 per step. Each pair taken is replaced in the list
// by a placeholder. Here collected holds the three real pairs in rate order and then six
// placeholders, nine entries in all.
TEST_F(ConflictMatrixTest, TheBandWidensUntilSevenEntriesAreCollected) {
  auto list = pairs({0.3, 0.1, 0.05});
  const auto collected = conflict_matrix_find_high_conflict_list(0.3, list, context_);
  std::vector<std::string> texts;
  for (const auto& pair : collected) texts.push_back(plain_form(pair.to_value()));
  const std::string placeholder = "['TO DETETE', 'TO DELETE', 0.0]";
  EXPECT_EQ(texts, (std::vector<std::string>{"['60100', '60200', 0.3]", "['60101', '60201', 0.1]",
                                             "['60102', '60202', 0.05]", placeholder, placeholder,
                                             placeholder, placeholder, placeholder, placeholder}));
  EXPECT_EQ(plain_form(list_value(list)),
            "[" + placeholder + ", " + placeholder + ", " + placeholder + "]");
  // The widths are built by repeated floating-point addition, so a later step prints as
  // 0.030000000000000002 rather than 0.03.
  EXPECT_EQ(
      console_.str().rfind(
          "The top conflict value: 0.3\nConlict Range value: 0.015\nConlict Range value: 0.02\n",
          0),
      0u);
  EXPECT_NE(console_.str().find("Conlict Range value: 0.030000000000000002\n"), std::string::npos);
}

// All 20 rates lie within 0.21 − 0.015 = 0.195 to 0.21, so the first band takes every pair and no
// second width line is printed.
TEST_F(ConflictMatrixTest, ABandOfCloseRatesIsTakenInOneStep) {
  std::vector<double> rates;
  for (int i = 0; i < 20; ++i) rates.push_back(0.205 + 0.005 * i / 19);
  rates.back() = 0.21;
  auto list = pairs(rates);
  EXPECT_EQ(conflict_matrix_find_high_conflict_list(0.21, list, context_).size(), 20u);
  EXPECT_EQ(console_.str(), "The top conflict value: 0.21\nConlict Range value: 0.015\n");
}

// Art and Band run in T1 and T3 only, and one of the two students requests both, giving a rate of
// 0.5. T2 offers nothing, so it prints no check lines, its top rate is 0, and it gets no band
// trace. Only T1 and T3 each print one 104-step trace.
TEST_F(ConflictMatrixTest, TheWholeMatrixTracesEachTrimesterAndMergesTheirPairs) {
  state_.class_list = {class_row("60101", "Art", "y y", 30), class_row("60202", "Band", "y y", 30)};
  state_.student_list = {requests({"60101", "60202"}), requests({"60101"})};
  testing::RecordingWindow window;
  ProgressCounter progress;
  // The run writes to "." and shares the test's console_ and scripted random_, so the full trace
  // can be compared.
  RunEnvironment environment{".", console_, random_, window, progress};
  const auto highest = run_conflict_matrix_functions(state_, environment);

  std::string expected = "running conflict matrix: 0\n";
  for (int check = 1; check <= 4; ++check)
    expected += "Conflict Check:  " + std::to_string(check) + " Tri: 1\n";
  // The four progress points n = 20, 40, 60 and 80 follow T1, T2, T3 and the final merge.
  expected += "n = 20\nrunning conflict matrix: 1\nn = 40\nrunning conflict matrix: 2\n";
  for (int check = 1; check <= 4; ++check)
    expected += "Conflict Check:  " + std::to_string(check) + " Tri: 3\n";
  expected +=
      "n = 60\nAll Separate Conflict Matrices Assembled\n"
      "Top conflict 0.5\n['60101', '60202', 0.5]\nTop conflict 0\n[0, 0, 0]\n"
      "Top conflict 0.5\n['60101', '60202', 0.5]\nhighest_conflict_value_t1: 0.5\n";
  std::string band = "The top conflict value: 0.5\n";
  // Starting at 0.01 and adding before each print reproduces the runner's first width, 0.015, and
  // its rounding drift.
  double width = 0.01;
  for (int step = 0; step < 104; ++step) {  // the threshold reaches 0 in step 99
    width += 0.005;
    band += "Conlict Range value: " + render_real(width) + "\n";
  }
  expected += band + band + "Super Conflict Matrix Is Finished\nn = 80\n";
  EXPECT_EQ(console_.str(), expected);
  // The pair of each trimester and six placeholder pairs after it.
  ASSERT_EQ(highest.size(), 14u);
  EXPECT_EQ(plain_form(highest[0].to_value()), "['60101', '60202', 0.5]");
  EXPECT_EQ(plain_form(highest[7].to_value()), "['60101', '60202', 0.5]");
  EXPECT_EQ(plain_form(highest[13].to_value()), "['TO DETETE', 'TO DELETE', 0.0]");
  // Only the first and the last of the four progress points let the window draw.
  EXPECT_EQ(window.idle_calls, 2);
}

}  // namespace
}  // namespace tessivane
