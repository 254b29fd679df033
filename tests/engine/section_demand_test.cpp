/*
 * Tests for the section-demand stage. count_students fills each class row's request count and
 * sections needed, and sort_count_students also reorders the class list by demand.
 * master_class_list_generator then turns those counts into a pool of sections, drawing teachers
 * from a shuffled teacher list. Each test fills state_ through the StageTest fixture and runs the
 * stages in that order. It then checks the class rows, the pool, the prep list, console output or
 * the scripted random source.
 */
#include "engine/section_demand.h"

#include <gtest/gtest.h>

#include <sstream>

#include "model/render.h"
#include "tests/support/records.h"
#include "tests/support/stage_test.h"

namespace tessivane {
namespace {

using testing::class_row;
using testing::teacher;

class SectionDemandTest : public testing::StageTest {
 protected:
  // Each request is a separate student whose list holds only this code, so the class's requested
  // count rises by exactly count.
  void add_requests(const std::string& code, int count) {
    for (int i = 0; i < count; ++i) state_.student_list.push_back({code});
  }

  // Gives the teacher of each pooled section in pool order, in plain form, so whole assignments
  // compare as one vector.
  std::vector<std::string> pool_teachers() const {
    std::vector<std::string> names;
    for (const auto& section : state_.master_class_list)
      names.push_back(plain_form(section.teacher));
    return names;
  }
};

TEST_F(SectionDemandTest, SectionsNeededDivideRequestsByCapacityLessHeadRoom) {
  struct Case {
    const char* code;
    double capacity;
    int requests;
    std::optional<std::int64_t> sections;
  };
  // With capacity 30, 44 requests need 2 sections and 45 need 3. Zero requests need none, and a
  // zero-capacity row gets an empty result rather than a number.
  const Case cases[] = {
      {"60101", 30, 44, 2}, {"60102", 30, 45, 3}, {"60103", 8, 9, 2},  {"60104", 9, 7, 7},
      {"60941", 30, 31, 2}, {"60105", 30, 0, 0},  {"50001", 0, 0, {}},
  };
  for (const auto& c : cases) {
    state_.class_list.push_back(class_row(c.code, "Class", "y", c.capacity));
    add_requests(c.code, c.requests);
  }
  count_students(state_, console_);
  // count_students keeps the class list in insertion order, so row i still matches cases[i].
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(state_.class_list[i].requested, cases[i].requests) << cases[i].code;
    EXPECT_EQ(state_.class_list[i].sections_needed, cases[i].sections) << cases[i].code;
  }
}

TEST_F(SectionDemandTest, DemandOrderPutsTheLaterOfEqualClassesFirst) {
  state_.class_list = {class_row("60101", "A", "y", 30), class_row("60102", "B", "y", 30),
                       class_row("60103", "C", "y", 30), class_row("60104", "D", "y", 30)};
  add_requests("60101", 3);
  add_requests("60102", 5);
  add_requests("60103", 3);
  // Classes go in descending order of requests: 60102 with 5 comes first. Of the two with 3, the
  // later row 60103 comes before 60101, and 60104 with none comes last.
  sort_count_students(state_, console_);
  std::vector<std::string> order;
  for (const auto& row : state_.class_list) order.push_back(plain_form(row.code));
  EXPECT_EQ(order, (std::vector<std::string>{"60102", "60103", "60101", "60104"}));
}

TEST_F(SectionDemandTest, ASixteenthSectionOfOneTeachersClassHasNoTeacher) {
  state_.class_list = {class_row("60144", "English 9", "y", 9)};
  add_requests("60144", 16);
  count_students(state_, console_);
  state_.teacher_list_modified = {teacher("Only", {"50001", "60144", "60145"}),
                                  teacher("Other", {"60999"})};
  master_class_list_generator(state_, context_);

  // The first fifteen sections go to Only; the sixteenth finds Only full and becomes No Teacher,
  // which also prints the console line.
  std::vector<std::string> expected(15, "Only");
  expected.push_back("No Teacher");
  EXPECT_EQ(pool_teachers(), expected);
  EXPECT_EQ(console_.str(),
            "\nThe requested class 60144 English 9 has no teachers that want to teach it.\n");
  EXPECT_EQ(random_.shuffles(), 17);  // one per section, then the pool
}

TEST_F(SectionDemandTest, TutorSectionsStayOutOfThePoolButCountInTheLoads) {
  state_.class_list = {class_row("61023", "Academic Tutor", "yyy", 30),
                       class_row("60144", "English 9", "y", 9)};
  add_requests("61023", 40);
  add_requests("60144", 14);
  sort_count_students(state_, console_);
  // Two tutor sections (40 requests, 22 seats each) go to the teacher; only
  // 13 of the 14 English sections can follow before the load reaches 15.
  state_.teacher_list_modified = {teacher("Tutor", {"50001", "61023", "60144"})};
  master_class_list_generator(state_, context_);
  const auto teachers = pool_teachers();
  ASSERT_EQ(teachers.size(), 14u);
  EXPECT_EQ(std::count(teachers.begin(), teachers.end(), "Tutor"), 13);
  // The load counts the two tutor sections as well as the pooled ones: 2 + 13 = 15.
  EXPECT_EQ(state_.teacher_list_modified[0].load, 15);
}

TEST_F(SectionDemandTest, PrepEntriesFollowTheClassListForTheFirstThreeCodes) {
  state_.class_list = {class_row("60144", "English 9", "y", 30),
                       class_row("50001", "Prep", "yyy", 0)};
  count_students(state_, console_);
  // Only A's first three codes reach the prep list, and they come out in class-list order, 60144
  // before both 50001 entries. Short's single code gives one entry.
  state_.teacher_list_modified = {teacher("A", {"50001", "60144", "50001", "60221"}),
                                  teacher("Short", {"50001"})};
  master_class_list_generator(state_, context_);
  EXPECT_EQ(plain_form(list_value(state_.prep_list)),
            "[['60144', 'English 9', 'A'], ['50001', 'Prep', 'A'], ['50001', 'Prep', 'A'], "
            "['50001', 'Prep', 'Short']]");
}

TEST_F(SectionDemandTest, TheShuffledOrderDecidesWhoTeaches) {
  state_.class_list = {class_row("60144", "English 9", "y", 9)};
  add_requests("60144", 2);
  count_students(state_, console_);
  state_.teacher_list_modified = {teacher("A", {"60144"}), teacher("B", {"60999"}),
                                  teacher("C", {"60144"})};
  random_.script_permutation({1, 2, 0});  // B, C, A: C is the first who lists it
  random_.script_permutation({2, 1, 0});  // applied to B, C, A: A, C, B
  master_class_list_generator(state_, context_);
  // C takes the first section under the first order and A the second under the next. The teacher
  // list ends in that last shuffled order, so A is first.
  EXPECT_EQ(pool_teachers(), (std::vector<std::string>{"C", "A"}));
  EXPECT_EQ(plain_form(state_.teacher_list_modified[0].name), "A");
}

}  // namespace
}  // namespace tessivane
