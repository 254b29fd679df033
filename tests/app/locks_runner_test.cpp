// Locks from the runner: sections agreed with staff stand through
// --improve, and a lock that names no section or cannot be kept is refused
// naming its line before the improvement writes anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>

#include "tests/support/runner.h"
#include "tests/support/temp_folder.h"

namespace tessivane {
namespace {

using testing::Outcome;
using testing::run_runner;

// One entry of a teacher's row in Master_Schedule.csv.
struct Slot {
  // Section code as the master file gives it; fixed_preps leaves it empty for the preps it builds.
  std::string code;
  std::string teacher;
  int trimester = 0;
  int period = 0;
  // The defaulted comparison orders by code, then teacher, trimester and period, so sorting,
  // lower_bound and == in the first test match a lock only when all four agree.
  friend auto operator<=>(const Slot&, const Slot&) = default;
};

// Each line holds a teacher's name before its first comma and then any number of tuples, and each
// tuple the pattern matches becomes one Slot for that teacher: a line "Teacher",('60144', 'English
// 9', 'Tri', '1', ', period', 2) gives code 60144, trimester 1, period 2.
std::vector<Slot> master_slots(const std::string& master_file) {
  // Captures the code, one trimester digit and one period digit; the course name between them may
  // hold escaped quotes and is not kept.
  static const std::regex kSlot(R"(\('(\d+)', '(?:[^']|\\')*', 'Tri', '(\d)', ', period', (\d)\))");
  std::vector<Slot> slots;
  std::istringstream lines(master_file);
  for (std::string line; std::getline(lines, line);) {
    const auto comma = line.find(',');
    // A line without a comma, such as an empty one, names no teacher and is skipped.
    if (comma == std::string::npos) continue;
    std::string teacher = line.substr(0, comma);
    // A quoted name loses its first and last characters, the quotes around it.
    if (!teacher.empty() && teacher.front() == '"') teacher = teacher.substr(1, teacher.size() - 2);
    for (auto match = std::sregex_iterator(line.begin(), line.end(), kSlot);
         match != std::sregex_iterator(); ++match) {
      slots.push_back({(*match)[1], teacher, std::stoi((*match)[2]), std::stoi((*match)[3])});
    }
  }
  return slots;
}

// The cells the teachers' preps fix, read off the teacher file's answers:
// "51001 Prep - Trimester 1, Period 1" holds T1 P1. The master file leaves
// preps out, and a lock beside one is refused.
std::vector<Slot> fixed_preps(const std::string& teacher_file) {
  // Five digits: 5, the trimester 1 to 3, two free digits, then the period 1 to 5, so 52034 gives
  // trimester 2, period 4.
  static const std::regex kPrep(R"(\b5([123])\d\d([1-5])\b)");
  std::vector<Slot> preps;
  std::istringstream lines(teacher_file);
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) {
    // Splits the row on commas outside double quotes and drops the quote characters; the vector
    // starts with one empty field so the first cell has somewhere to grow.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (char character : line) {
      if (character == '"')
        quoted = !quoted;
      else if (character == ',' && !quoted)
        fields.emplace_back();
      else
        fields.back() += character;
    }
    // Rows too short to reach the three answer columns are passed over.
    if (fields.size() < 6) continue;
    // Columns 3 to 5 are searched for preps and column 2 gives the teacher; a prep carries no
    // code.
    for (std::size_t field = 3; field < 6; ++field) {
      std::smatch match;
      if (std::regex_search(fields[field], match, kPrep))
        preps.push_back({"", fields[2], std::stoi(match[1]), std::stoi(match[2])});
    }
  }
  return preps;
}

// The slots whose teacher has no other entry in their cell.
std::vector<Slot> clash_free(const std::vector<Slot>& slots, const std::vector<Slot>& preps = {}) {
  // Slots and preps are counted together per teacher and cell, so a section sharing its cell with
  // another section or a prep of the same teacher counts 2 or more.
  std::map<std::tuple<std::string, int, int>, int> entries;
  for (const auto& slot : slots) ++entries[{slot.teacher, slot.trimester, slot.period}];
  for (const auto& prep : preps) ++entries[{prep.teacher, prep.trimester, prep.period}];
  std::vector<Slot> free;
  for (const auto& slot : slots) {
    // Only slots come back, never preps: two sections of one teacher in T1 P2 both count 2 and
    // both drop out, and a lone section beside that teacher's prep in its cell drops out too.
    if (entries[{slot.teacher, slot.trimester, slot.period}] == 1) free.push_back(slot);
  }
  return free;
}

std::string locks_text(const std::vector<Slot>& slots) {
  // One lock per row in the header's column order, the teacher quoted so a comma in a name stays
  // in its field, e.g. 60144,"Teacher",1,2.
  std::string text = "Code,Teacher,Trimester,Period\n";
  for (const auto& slot : slots) {
    text += slot.code + ",\"" + slot.teacher + "\"," + std::to_string(slot.trimester) + "," +
            std::to_string(slot.period) + "\n";
  }
  return text;
}

// "Teacher clashes: 28 -> 0 (...)": the two numbers of a summary line.
std::pair<long, long> before_after(const std::string& output, const std::string& label) {
  // The label must begin a line, so the same words inside another line are not taken.
  const auto at = output.find("\n" + label + ": ");
  // A missing label gives -1 for both numbers.
  if (at == std::string::npos) return {-1, -1};
  // Skips the newline, the label and the colon with its space, hence label.size() + 3, leaving the
  // number, the arrow and the second number.
  std::istringstream line(output.substr(at + label.size() + 3));
  long before = 0;
  long after = 0;
  std::string arrow;
  // The arrow is read as a word of its own and thrown away.
  line >> before >> arrow >> after;
  return {before, after};
}

// copy_file fails when the file is already there, so each call needs a fresh folder.
void copy_school(const std::filesystem::path& from, const testing::TempFolder& folder) {
  for (const char* file : {"Teacher_Data.csv", "Class_Data.csv", "Student_Data.csv"})
    std::filesystem::copy_file(from / file, folder.path() / file);
}

TEST(LocksRunnerTest, FiftyClashFreeSectionsOfALargeSchoolStandAfterTheImprovement) {
  const std::filesystem::path school = std::filesystem::path(TESSIVANE_SCHOOLS) / "s3000";
  // When the large school's student file is absent the test is skipped, not failed.
  if (!std::filesystem::exists(school / "Student_Data.csv")) GTEST_SKIP() << "no " << school;
  testing::TempFolder folder;
  copy_school(school, folder);
  const std::string run = "--dir " + folder.path().string() + " --seed 1";
  // The plain run writes the master schedule the locks are drawn from.
  ASSERT_EQ(run_runner(run).status, 0);
  // Candidates are sections alone in their teacher's cell once preps are counted, since a lock
  // beside a prep is refused.
  auto candidates = clash_free(master_slots(folder.read("Master_Schedule.csv")),
                               fixed_preps(folder.read("Teacher_Data.csv")));
  ASSERT_GE(candidates.size(), 50u);
  // A fixed seed picks the same 50 locks on every run.
  std::shuffle(candidates.begin(), candidates.end(), std::mt19937(18));
  std::vector<Slot> locked(candidates.begin(), candidates.begin() + 50);
  const auto locks = folder.write("locks.csv", locks_text(locked));

  const Outcome outcome = run_runner(run + " --improve --locks " + locks.string());
  ASSERT_EQ(outcome.status, 0) << outcome.output.substr(outcome.output.rfind("Improving"));
  auto improved = master_slots(folder.read("Master_Schedule.csv"));
  // Sorted by Slot's comparison so lower_bound can find each lock.
  std::sort(improved.begin(), improved.end());
  for (const auto& slot : locked) {
    const auto found = std::lower_bound(improved.begin(), improved.end(), slot);
    ASSERT_TRUE(found != improved.end() && *found == slot)
        << slot.code << " " << slot.teacher << " T" << slot.trimester << " P" << slot.period;
    improved.erase(found);  // a lock stands once
  }
  // The improvement's own promises still hold.
  const auto clashes = before_after(outcome.output, "Teacher clashes");
  // Even with 50 sections held, the improvement may not add teacher clashes or lose fully met
  // students.
  EXPECT_LE(clashes.second, clashes.first);
  const auto complete =
      before_after(outcome.output, "Students with every request met in a taught seat");
  EXPECT_GE(complete.second, complete.first);
}

TEST(LocksRunnerTest, ALockThatCannotBeKeptIsRefusedNamingItsLineAndNothingIsImproved) {
  testing::TempFolder folder;
  copy_school(TESSIVANE_EXAMPLES, folder);
  const std::string run = "--dir " + folder.path().string() + " --seed 7";
  ASSERT_EQ(run_runner(run).status, 0);
  const auto slots = master_slots(folder.read("Master_Schedule.csv"));
  ASSERT_GE(slots.size(), 2u);
  // Two sections of one teacher locked into one cell.
  const auto second = std::find_if(slots.begin() + 1, slots.end(), [&](const Slot& slot) {
    return slot.teacher == slots[0].teacher;
  });
  // The search started after slots[0], so the match is a different section of the same teacher;
  // the test needs that teacher to have two.
  ASSERT_NE(second, slots.end());
  // Moving that section into slots[0]'s cell double-books the teacher, a lock that cannot be kept.
  Slot clash = *second;
  clash.trimester = slots[0].trimester;
  clash.period = slots[0].period;
  // Same teacher and cell as slots[0], but a code the test expects to name no section.
  Slot unknown = slots[0];
  unknown.code = "69999";
  const std::string teacher = slots[0].teacher;
  const std::vector<std::pair<std::vector<Slot>, std::string>> cases = {
      {{slots[0], clash}, "locks.csv, line 3: the lock of " + clash.code + " taught by " + teacher},
      {{slots[0], unknown}, "locks.csv, line 3: the lock of 69999 taught by " + teacher},
  };
  // The plain run's student schedule, which a refused improvement must leave as it is.
  const std::string plain = folder.read("Student_Schedule.csv");
  for (const auto& [locked, expected] : cases) {
    const auto locks = folder.write("locks.csv", locks_text(locked));
    const Outcome outcome = run_runner(run + " --improve --locks " + locks.string());
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.output.find("\n" + expected), std::string::npos) << outcome.output;
    EXPECT_EQ(outcome.output.find("Improving the schedule"), std::string::npos);
    // No _plain copy means the improvement never began writing.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "Student_Schedule_plain.csv"));
    EXPECT_EQ(folder.read("Student_Schedule.csv"), plain);
  }
  // The named file need not exist: --locks without --improve is a usage error, status 2.
  const Outcome without_improve = run_runner(run + " --locks x.csv");
  EXPECT_EQ(without_improve.status, 2);
  EXPECT_NE(without_improve.output.find("--locks goes with --improve"), std::string::npos);
}

TEST(LocksRunnerTest, AVersionSavedWithLocksKeepsThemAndTheComparisonNamesThem) {
  testing::TempFolder folder;
  copy_school(TESSIVANE_EXAMPLES, folder);
  const std::string run = "--dir " + folder.path().string() + " --seed 7";
  ASSERT_EQ(run_runner(run + " --save-version plain").status, 0);
  // No preps are counted here; two sections alone in their cells are locked where they stand.
  const auto slots = clash_free(master_slots(folder.read("Master_Schedule.csv")));
  ASSERT_GE(slots.size(), 2u);
  const auto locks = folder.write("locks.csv", locks_text({slots[0], slots[1]}));
  const Outcome locked =
      run_runner(run + " --improve --locks " + locks.string() + " --save-version locked");
  ASSERT_EQ(locked.status, 0) << locked.output;
  const Outcome comparison =
      run_runner("--dir " + folder.path().string() + " --compare plain locked");
  ASSERT_EQ(comparison.status, 0) << comparison.output;
  // Both locks count as changes between the plain version and the locked one.
  EXPECT_NE(comparison.output.find("\nSections locked or unlocked: 2\n"), std::string::npos)
      << comparison.output;
  // Each lock appears as a move from no cell to its own trimester and period, e.g. ", Teacher:
  // locked in no cell -> locked in T1 P2".
  for (const auto& slot : {slots[0], slots[1]}) {
    const std::string cell =
        "T" + std::to_string(slot.trimester) + " P" + std::to_string(slot.period);
    EXPECT_NE(
        comparison.output.find(", " + slot.teacher + ": locked in no cell -> locked in " + cell),
        std::string::npos)
        << slot.code << " " << cell;
  }
}

}  // namespace
}  // namespace tessivane
