// The workbench's edits on a small school: what each does and breaks, the
// edits it refuses, undo and redo, and re-seating the students an edit
// dropped.
#include "workbench/schedule_workbench.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/input_error.h"
#include "tests/workbench/workbench_school.h"

namespace tessivane {
namespace {

using testing::same_grid;
using testing::workbench_school;

// Problems are reduced to their texts, in order, so whole lists can be compared as strings.
std::vector<std::string> texts(const std::vector<ScheduleProblem>& problems) {
  std::vector<std::string> lines;
  for (const auto& problem : problems) lines.push_back(problem.text);
  return lines;
}

// Builds a fresh workbench from the small school, with the given section indices locked from the
// start.
ScheduleWorkbench school_bench(std::vector<SectionIndex> locked = {}) {
  const RunState run = workbench_school();
  return ScheduleWorkbench(run, run.chosen_grid_with_preps, std::move(locked));
}

// The unedited school already has this one problem, so it appears in every full list of problems
// below.
const char* const kArtOverCapacity = "60303 Art (Ms Brown) in T2 P2 holds 2 students for 1 seat";

// Each case runs on a fresh workbench and checks the edit's description, the problems it newly
// causes and the grid afterwards.
TEST(ScheduleWorkbenchTest, EachEditSaysWhatItDidAndWhatItBreaks) {
  struct Case {
    std::function<EditOutcome(ScheduleWorkbench&)> edit;
    std::string description;
    std::vector<std::string> new_problems;
    // Checks the grid after the edit.
    std::function<void(const ScheduleGrid&)> check;
  };
  const std::vector<Case> cases = {
      {[](ScheduleWorkbench& bench) { return bench.move(1, 2); },
       "Move 60101 English (Ms Brown) to T1 P3",
       {"1 student loses 60101 English (Ms Brown) in T1 P3"},
       [](const ScheduleGrid& grid) {
         // Ann sits in Algebra there, so she leaves; Bo stays.
         EXPECT_EQ(grid.cell(0, 2), (ScheduleGrid::Cell{2, 1}));
         // Only section 4 is left in T1 P2 once English has left it.
         EXPECT_TRUE(grid.cell(0, 1) == (ScheduleGrid::Cell{4}));
         EXPECT_EQ(grid.sections[1].students, (std::vector<int>{1}));
       }},
      {[](ScheduleWorkbench& bench) { return bench.move(1, 0); },
       "Move 60101 English (Ms Brown) to T1 P1",
       {"Ms Brown has 2 entries in T1 P1"},
       [](const ScheduleGrid& grid) {
         // A clash for the teacher drops nobody, so both students keep their seats and only the
         // teacher's double entry with her prep in T1 P1 is reported.
         EXPECT_EQ(grid.sections[1].students, (std::vector<int>{0, 1}));
       }},
      {[](ScheduleWorkbench& bench) { return bench.change_teacher(4, "Ms Brown"); },
       "Give 60404 Biology (Ms Grey) to Ms Brown",
       {"Ms Brown has 2 sections in T1 P2"},
       [](const ScheduleGrid& grid) {
         EXPECT_EQ(grid.sections[4].teacher, CellValue("Ms Brown"));
       }},
      {[](ScheduleWorkbench& bench) { return bench.open("60202", "Mr Idle", 3); },
       "Open 60202 Algebra (Mr Idle) in T1 P4",
       {},
       [](const ScheduleGrid& grid) {
         // The opened section is appended after the seven already there, so it takes index 7.
         ASSERT_EQ(grid.sections.size(), 8u);
         EXPECT_EQ(grid.cell(0, 3), (ScheduleGrid::Cell{7}));
         EXPECT_EQ(grid.sections[7].teacher, CellValue("Mr Idle"));
       }},
      {[](ScheduleWorkbench& bench) { return bench.close(2); },
       "Close 60202 Algebra (Mr Green) in T1 P3",
       {"2 students lose 60202 Algebra (Mr Green) in T1 P3"},
       [](const ScheduleGrid& grid) {
         // After section 2 is removed, the old section 3 becomes 2 in T2 P1 and the old section 6
         // becomes 5 in T3 P5.
         ASSERT_EQ(grid.sections.size(), 6u);  // later sections move down
         EXPECT_TRUE(grid.cell(0, 2).empty());
         EXPECT_EQ(grid.cell(1, 0), (ScheduleGrid::Cell{2}));
         EXPECT_EQ(grid.cell(2, 4), (ScheduleGrid::Cell{5}));
       }},
      {[](ScheduleWorkbench& bench) { return bench.lock(1); },
       "Lock 60101 English (Ms Brown) in T1 P2",
       {},
       [](const ScheduleGrid&) {}},
  };
  // A fresh workbench for each case keeps the edits from building on one another.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    ScheduleWorkbench bench = school_bench();
    EXPECT_EQ(texts(bench.problems()), (std::vector<std::string>{kArtOverCapacity}));
    const EditOutcome outcome = c.edit(bench);
    EXPECT_EQ(outcome.description, c.description);
    EXPECT_EQ(texts(outcome.new_problems), c.new_problems);
    c.check(bench.grid());
    // Every accepted edit, a lock included, leaves unwritten edits and can be undone under the
    // description it gave.
    EXPECT_TRUE(bench.has_unwritten_edits());
    EXPECT_EQ(bench.undo_description(), c.description);
  }
}

// The expected order is teacher clashes in a cell, then too many entries for a teacher, then
// students losing a course, then sections over capacity.
TEST(ScheduleWorkbenchTest, ProblemsComeInOrderOfKindCellAndTeacher) {
  ScheduleWorkbench bench = school_bench();
  bench.close(2);
  // Sixteen English sections for Mr Idle: one of every cell, two in T1 P1.
  for (int cell = 0; cell < ScheduleGrid::kCells; ++cell) bench.open("60101", "Mr Idle", cell);
  // With 15 cells, the loop opens 15 sections for Mr Idle; this sixteenth puts a second one in T1
  // P1 and takes him past the limit of 15 entries.
  const EditOutcome last = bench.open("60101", "Mr Idle", 0);
  // An edit reports only the problems it creates, so the earlier Algebra loss and the Art overflow
  // are not repeated here.
  EXPECT_EQ(texts(last.new_problems),
            (std::vector<std::string>{"Mr Idle has 2 sections in T1 P1",
                                      "Mr Idle has 16 entries, more than 15"}));
  const auto problems = bench.problems();
  EXPECT_EQ(texts(problems), (std::vector<std::string>{
                                 "Mr Idle has 2 sections in T1 P1",
                                 "Mr Idle has 16 entries, more than 15",
                                 "2 students lose 60202 Algebra (Mr Green) in T1 P3",
                                 kArtOverCapacity,
                             }));
  // Six sections remain after the close, so the loop's sections take indices 6 to 20 and the last
  // open takes 21; both 6 and 21 stand in cell 0.
  EXPECT_EQ(problems[0].sections, (std::vector<SectionIndex>{6, 21}));
  EXPECT_EQ(problems[1].sections.size(), 16u);
  EXPECT_EQ(problems[2].students, (std::vector<int>{0, 2}));
  EXPECT_EQ(problems[2].code, "60202");
  // Art was section 5 before the close shifted it down to 4.
  EXPECT_EQ(problems[3].sections, (std::vector<SectionIndex>{4}));
}

// Each refused edit must throw InputError with the given text and leave the grid, the locks, the
// undo list and the unwritten state as they were, here with section 1 locked.
TEST(ScheduleWorkbenchTest, RefusesAnEditItCannotMakeAndChangesNothing) {
  const std::vector<std::pair<std::function<void(ScheduleWorkbench&)>, std::string>> cases = {
      {[](ScheduleWorkbench& b) { b.move(1, 3); },
       "60101 English (Ms Brown) in T1 P2 is locked: unlock it before moving it"},
      {[](ScheduleWorkbench& b) { b.change_teacher(1, "Ms Grey"); },
       "is locked: unlock it before giving it"},
      {[](ScheduleWorkbench& b) { b.close(1); }, "is locked: unlock it before closing it"},
      {[](ScheduleWorkbench& b) { b.move(2, 5); },
       "60202 Algebra cannot stand in T2 P1: its class does not run in T2"},
      {[](ScheduleWorkbench& b) { b.move(0, 3); }, "is a prep entry"},
      {[](ScheduleWorkbench& b) { b.move(6, 3); }, "stays in the periods its code gives it"},
      {[](ScheduleWorkbench& b) { b.move(3, 5); }, "stands there already"},
      {[](ScheduleWorkbench& b) { b.move(3, 15); }, "There is no cell 15"},
      {[](ScheduleWorkbench& b) { b.change_teacher(3, "Ms Nobody"); },
       "No teacher called \"Ms Nobody\" is on the teacher list"},
      {[](ScheduleWorkbench& b) { b.change_teacher(3, "Ms Brown"); }, "taught by Ms Brown already"},
      {[](ScheduleWorkbench& b) { b.change_teacher(0, "Mr Idle"); }, "is a prep entry"},
      {[](ScheduleWorkbench& b) { b.open("69999", "Mr Idle", 3); },
       "No section of 69999 can be opened"},
      {[](ScheduleWorkbench& b) { b.open("60202", "Mr Idle", 5); }, "does not run in T2"},
      {[](ScheduleWorkbench& b) { b.open("60101", "Nobody", 3); }, "No teacher called \"Nobody\""},
      {[](ScheduleWorkbench& b) { b.close(0); }, "is a prep entry"},
      {[](ScheduleWorkbench& b) { b.lock(0); }, "is a prep entry"},
      {[](ScheduleWorkbench& b) { b.lock(1); }, "is locked already"},
      {[](ScheduleWorkbench& b) { b.unlock(3); }, "is not locked"},
  };
  // The untouched school grid that each refused edit is compared against.
  const RunState run = workbench_school();
  for (const auto& [edit, message] : cases) {
    SCOPED_TRACE(message);
    ScheduleWorkbench bench = school_bench({1});
    try {
      edit(bench);
      ADD_FAILURE() << "made the edit";
    } catch (const InputError& error) {
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
    }
    EXPECT_TRUE(same_grid(bench.grid(), run.chosen_grid_with_preps));
    EXPECT_EQ(bench.locked(), (std::vector<SectionIndex>{1}));
    EXPECT_FALSE(bench.can_undo());
    EXPECT_FALSE(bench.has_unwritten_edits());
  }
}

// Ms Brown cannot teach two locked sections at once: the improvement could
// keep only one of them.
TEST(ScheduleWorkbenchTest, RefusesToLockASecondSectionOfATeacherInOneCell) {
  ScheduleWorkbench bench = school_bench({1});
  // Moving section 3 into cell 1 puts her second English into T1 P2, beside the locked section 1.
  bench.move(3, 1);  // her other English joins her locked one in T1 P2
  const ScheduleGrid::Cell& cell = bench.grid().cells[0][1];
  // The unlocked English section in that cell is found by lock state and code rather than assumed
  // to be index 3.
  const auto other = std::find_if(cell.begin(), cell.end(), [&](SectionIndex section) {
    return !bench.is_locked(section) && code_text(bench.grid().sections[section].code) == "60101";
  });
  ASSERT_NE(other, cell.end());
  try {
    bench.lock(*other);
    ADD_FAILURE() << "locked both";
  } catch (const InputError& error) {
    EXPECT_NE(std::string(error.what())
                  .find("cannot be locked: Ms Brown has a locked section in T1 P2 already"),
              std::string::npos)
        << error.what();
  }
  // Once section 1 is unlocked, the other section may be locked, so the refusal depends on the
  // lock already standing in the cell, not on the section itself.
  const SectionIndex second = *other;
  bench.unlock(1);
  bench.lock(second);
  EXPECT_TRUE(bench.is_locked(second));
}

// Nor can a section be locked beside the prep her code fixes in T1 P1:
// neither could leave the period.
TEST(ScheduleWorkbenchTest, RefusesToLockASectionBesideAnEntryItsCodeFixes) {
  ScheduleWorkbench bench = school_bench({});
  // Cell 0 is T1 P1, where Ms Brown's prep stands.
  bench.move(3, 0);
  try {
    bench.lock(3);
    ADD_FAILURE() << "locked beside the prep";
  } catch (const InputError& error) {
    EXPECT_NE(std::string(error.what())
                  .find("cannot be locked: Ms Brown has 50001 Prep in T1 P1, "
                        "which its code fixes there"),
              std::string::npos)
        << error.what();
  }
  EXPECT_FALSE(bench.is_locked(3));
}

TEST(ScheduleWorkbenchTest, OffersOnlyTheCellsAndTeachersAnEditMayUse) {
  // Section 3 is locked here, so it is one of the sections that cannot move.
  ScheduleWorkbench bench = school_bench({3});
  EXPECT_EQ(bench.cells_for(2), (std::vector<int>{0, 1, 3, 4}));  // Algebra: T1 only
  // English may go to any of the 15 cells except the one it stands in, which leaves 14.
  EXPECT_EQ(bench.cells_for(1).size(), 14u);
  for (SectionIndex fixed : {0, 3, 6}) {  // prep, locked, tutor
    EXPECT_FALSE(bench.can_move(fixed));
    EXPECT_TRUE(bench.cells_for(fixed).empty());
  }
  // Ms Brown is offered for Biology even though the course is not listed for her, as listed_course
  // shows.
  const auto teachers = bench.teachers_for(4);  // Biology, Ms Grey's
  ASSERT_EQ(teachers.size(), 3u);
  EXPECT_EQ(teachers[0].name, "Ms Brown");
  EXPECT_FALSE(teachers[0].listed_course);
  const auto english = bench.teachers_for_code("60101");
  EXPECT_EQ(english[0].name, "Ms Brown");
  EXPECT_TRUE(english[0].listed_course);
  // A locked section offers no teachers, just as it offers no cells.
  EXPECT_TRUE(bench.teachers_for(3).empty());  // locked
  const auto courses = bench.courses_to_open();
  ASSERT_EQ(courses.size(), 4u);
  EXPECT_EQ(courses[1].code, "60202");
  EXPECT_EQ(courses[1].name, "Algebra");
}

TEST(ScheduleWorkbenchTest, UndoAndRedoBringBackEveryStepExactly) {
  ScheduleWorkbench bench = school_bench();
  // The edits cover every kind of change, including a re-seat and a lock change, so undo and redo
  // are checked against each of them.
  const std::vector<std::function<EditOutcome()>> edits = {
      [&] { return bench.move(1, 2); },
      [&] { return bench.change_teacher(4, "Ms Brown"); },
      [&] { return bench.open("60101", "Mr Idle", 7); },
      [&] { return bench.lock(3); },
      [&] { return bench.close(2); },
      [&] { return bench.reseat(); },
      [&] { return bench.unlock(2); },  // English, once section 3
  };
  struct Step {
    ScheduleGrid grid;
    std::vector<SectionIndex> locked;
    std::vector<std::string> problems;
    std::string description;
  };
  auto now = [&](std::string description) {
    return Step{bench.grid(), bench.locked(), texts(bench.problems()), std::move(description)};
  };
  // Step 0 is the schedule before any edit, and each later step holds the state right after its
  // edit along with that edit's description.
  std::vector<Step> steps = {now("")};
  for (const auto& edit : edits) steps.push_back(now(edit().description));
  auto expect_at = [&](std::size_t step) {
    SCOPED_TRACE(step);
    EXPECT_TRUE(same_grid(bench.grid(), steps[step].grid));
    EXPECT_EQ(bench.locked(), steps[step].locked);
    EXPECT_EQ(texts(bench.problems()), steps[step].problems);
  };
  // Undoing from the last step back to step 1 must bring back each earlier step exactly, and offer
  // each edit's own description in turn.
  for (std::size_t step = steps.size() - 1; step > 0; --step) {
    EXPECT_EQ(bench.undo_description(), steps[step].description);
    bench.undo();
    expect_at(step - 1);
  }
  EXPECT_FALSE(bench.can_undo());
  EXPECT_FALSE(bench.has_unwritten_edits());
  // Redo then replays the same steps forward, with the same descriptions.
  for (std::size_t step = 1; step < steps.size(); ++step) {
    EXPECT_EQ(bench.redo_description(), steps[step].description);
    bench.redo();
    expect_at(step);
  }
  EXPECT_FALSE(bench.can_redo());

  // Undoing the close marks the section that came back; a new edit drops
  // the redo list.
  bench.undo();
  bench.undo();
  EXPECT_EQ(bench.undo(), (std::vector<SectionIndex>{2}));
  // Any new edit after an undo clears the redo list.
  bench.move(1, 8);
  EXPECT_FALSE(bench.can_redo());
}

TEST(ScheduleWorkbenchTest, ForgetsTheOldestEditsBeyondAHundred) {
  ScheduleWorkbench bench = school_bench();
  // 105 edits alternate between locking and unlocking section 1, starting with a lock.
  for (int edit = 0; edit < 105; ++edit) {
    if (edit % 2 == 0)
      bench.lock(1);
    else
      bench.unlock(1);
  }
  int undone = 0;
  while (bench.can_undo()) {
    bench.undo();
    ++undone;
  }
  // Only the newest 100 edits can be undone, so undoing stops at the state after the fifth edit,
  // which was a lock.
  EXPECT_EQ(undone, 100);
  EXPECT_EQ(bench.locked(), (std::vector<SectionIndex>{1}));  // after the fifth edit
}

// Unwritten edits are judged by comparing the schedule with the one last marked written, not by
// counting edits made since.
TEST(ScheduleWorkbenchTest, UnwrittenEditsFollowTheScheduleNotTheClicks) {
  ScheduleWorkbench bench = school_bench();
  EXPECT_FALSE(bench.has_unwritten_edits());
  bench.move(1, 3);
  EXPECT_TRUE(bench.has_unwritten_edits());
  bench.mark_written();
  EXPECT_FALSE(bench.has_unwritten_edits());
  // Undo moves the schedule away from the written one, and redo brings it back, so the flag clears
  // again.
  bench.undo();
  EXPECT_TRUE(bench.has_unwritten_edits());
  bench.redo();
  EXPECT_FALSE(bench.has_unwritten_edits());
  bench.reseat();  // nobody to seat: the schedule stays
  EXPECT_FALSE(bench.has_unwritten_edits());
  // A lock counts as a change to the schedule even though no section moves.
  bench.lock(1);
  EXPECT_TRUE(bench.has_unwritten_edits());
}

TEST(ScheduleWorkbenchTest, ReseatingSeatsWhomAMoveDroppedAndKeepsLosingWhomNothingCanSeat) {
  // Section 3, the English section in T2 P1, is locked, so re-seating can use its free seat only
  // if locked sections may still take students.
  ScheduleWorkbench bench = school_bench({3});
  bench.move(1, 2);  // Ann leaves English: she sits in Algebra there
  bench.close(4);    // Cy loses Biology, which has no other section
  const ScheduleFigures before = bench.figures();
  const EditOutcome outcome = bench.reseat();
  EXPECT_EQ(outcome.description, "Re-seat 1 student");
  // Only section 3 takes a new student, and the re-seat describes one student seated.
  EXPECT_EQ(outcome.touched, (std::vector<SectionIndex>{3}));
  // Ann takes the free seat of the locked English section in T2 P1.
  EXPECT_EQ(bench.grid().sections[3].students, (std::vector<int>{2, 0}));
  EXPECT_EQ(bench.grid().cell(1, 0), (ScheduleGrid::Cell{3}));
  EXPECT_EQ(bench.figures().met(), before.met() + 1);
  // Cy's loss remains, since nothing can seat him, and it is listed before the Art overflow.
  EXPECT_EQ(texts(bench.problems()),
            (std::vector<std::string>{"1 student loses 60404 Biology (Ms Grey) in T1 P2",
                                      kArtOverCapacity}));
}

// state() must give the edited grid both with its prep entries and as a master list without them.
TEST(ScheduleWorkbenchTest, StateShowsTheEditedGridWithAndWithoutPreps) {
  ScheduleWorkbench bench = school_bench();
  bench.open("60101", "Mr Idle", 7);
  const RunState state = bench.state();
  EXPECT_TRUE(same_grid(state.chosen_grid_with_preps, bench.grid()));
  // Cell(0, 0), T1 P1, holds only the prep, so it is empty in the master list.
  EXPECT_TRUE(state.master_schedule_list.cell(0, 0).empty());  // the prep is out
  // Cell 7 is T2 P3, cell(1, 2), where the new English section, index 7, was opened.
  EXPECT_EQ(state.master_schedule_list.cell(1, 2), (ScheduleGrid::Cell{7}));
  // The figures count 7 sections, while the grid holds 8 after the open.
  EXPECT_EQ(bench.figures().sections, 7);
}

}  // namespace
}  // namespace tessivane
