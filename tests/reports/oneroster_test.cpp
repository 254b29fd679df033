// The OneRoster bundle, read back by the validator: a small school with
// awkward names passes with the schedule's counts, identifiers stay the same
// from export to export, names and e-mails survive byte for byte, and the
// settings behind the school year are checked.
#include "reports/oneroster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "model/input_error.h"
#include "reports/schedule_report.h"
#include "tests/support/oneroster_validator.h"
#include "tests/support/records.h"
#include "tests/support/temp_folder.h"

namespace tessivane {
namespace {

using testing::read_oneroster_bundle;
using testing::RosterBundle;

// Wraps plain integers in chrono's year, month and day so the cases below can write dates as
// numbers.
Date date(int year, unsigned month, unsigned day) {
  return Date{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
}

// Three trimesters that meet without a gap, each starting the day after the last one ends, from
// 2025-09-01 to 2026-06-30. The tests name such a school year by the year it ends in, 2026.
RosterSettings settings_2026() {
  return {"Riverbend High",
          {DateSpan{date(2025, 9, 1), date(2025, 11, 30)},
           DateSpan{date(2025, 12, 1), date(2026, 3, 15)},
           DateSpan{date(2026, 3, 16), date(2026, 6, 30)}}};
}

// Two teachers of English (one in two periods), a section in two
// trimesters, one without a teacher, a prep, and students whose names and
// e-mails are everything a survey can hold.
RunState roster_school() {
  using testing::section;
  using testing::teacher;
  // The state is built by hand, with no scheduling run, so each field holds exactly the edge case
  // a test relies on.
  RunState state;
  // Two courses: 60111 becomes the English classes and 60221 the Algebra ones. No course is listed
  // for the prep code 50001, and the bundle is expected to hold two courses.
  state.class_list = {testing::class_row("60111", "English 9A", "yyy", 30),
                      testing::class_row("60221", "Algebra", "yy", 30)};
  // Cher's one-word name is what produces the teacher warning checked in the names test.
  state.teacher_list = {teacher("Zed Young", {"60111"}), teacher("Ada Byron", {"60111"}),
                        teacher("Cher", {"60221"})};
  // Contacts are matched to teachers by name. "Left School" teaches nothing and must not appear as
  // a user. Zed's mixed-case e-mail must survive as his username. Ada's empty e-mail makes her
  // username fall back, and her room's comma forces quoting in classes.csv. Cher's missing room
  // becomes an empty location.
  state.teacher_contacts = {{"Left School", "left@school.org", "A-1"},
                            {"Zed Young", "ZYoung@School.org", "B12"},
                            {"Ada Byron", "", "Room 7, upstairs"},
                            {"Cher", "cher@school.org", CellValue()}};
  // Each name tests one case: the "Family, Given" form with an apostrophe and a non-ASCII letter,
  // embedded quotes, a formula-like start, an empty name (reported with the label "Student on row
  // 5"), and two students both called Ann Lee.
  state.student_names = {"O'Neil, Zoë", "\"Bo\" Kim", "=SUM(A1) Lee", "", "Ann Lee", "Ann Lee"};
  // E-mails starting with = and + must be kept as they are. The missing one leaves that student
  // with a fallback username. The two Ann Lee addresses differ only in case, and the test expects
  // the second one's username to fall back to "student-6-ann-lee".
  state.student_emails = {"zoe@students.org", "=bo@students.org", "+lee@students.org",
                          CellValue(),        "ann@students.org", "ANN@students.org"};
  // Six default entries so the student count matches the six names and e-mails.
  state.student_list.resize(6);
  // A reference, so every append below lands in the state's own grid.
  ScheduleGrid& grid = state.master_schedule_list;
  // The expected classes read the first argument as the trimester index and the second as the
  // period index, written one higher. This one is trimester 1, period 3.
  grid.append(0, 2, section("60111", "English 9A", "Zed Young", {0, 1, 2}));
  // Zed's second English section, in period 1 of trimester 1, shares its cell with Ada's.
  grid.append(0, 0, section("60111", "English 9A", "Zed Young", {3, 4}));
  // Because sections are numbered by cell and then by teacher, Ada's section in cell (0,0) becomes
  // 60111-01 and Zed's 60111-02, even though Zed's was appended first.
  grid.append(0, 0, section("60111", "English 9A", "Ada Byron", {5}));
  // A prep section: the test expects it to produce no class, no course and no enrollment.
  grid.append(0, 0, section("50001", "Prep", "Ada Byron"));
  // Student 0 is listed twice, and the seat count expects him once. Seats total 3 + 2 + 1 + 2 + 1
  // = 9.
  const std::size_t algebra = grid.append(0, 4, section("60221", "Algebra", "Cher", {0, 5, 0}));
  // The same Algebra section is placed again in trimester 2, period 5. It becomes one class whose
  // termSourcedIds list two terms and whose enrollments run from 2025-09-01 to 2026-03-15.
  grid.append_existing(1, 4, algebra);
  // "No Teacher" matches no teacher in the list, so this class gets no teacher enrollment. That
  // leaves four taught classes out of five.
  grid.append(2, 1, section("60221", "Algebra", "No Teacher", {1}));
  return state;
}

// Holds both the bundle as generated, with its files and warnings, and the validator's reading of
// the zipped bytes, so tests can check either side.
struct Exported {
  OneRosterBundle bundle;
  RosterBundle read;
};

// Follows the full path a real export takes (report, then roster, then bundle, then zip) and then
// reads the result back. It uses settings_2026 unless a test passes other settings.
Exported export_of(const RunState& state, const RosterSettings& settings = settings_2026()) {
  Exported exported;
  exported.bundle = oneroster_bundle(make_schedule_report(state).roster, settings);
  exported.read = read_oneroster_bundle(zip_archive(exported.bundle.files));
  return exported;
}

// Indexes one file's records by sourcedId. A duplicate sourcedId silently keeps only the last row,
// so duplicates are left to the validator's own check.
std::map<std::string, std::map<std::string, std::string>> by_id(const RosterBundle& bundle,
                                                                const std::string& file) {
  std::map<std::string, std::map<std::string, std::string>> rows;
  for (const auto& record : bundle.records(file)) rows[record.at("sourcedId")] = record;
  return rows;
}

TEST(OneRosterTest, TheBundlePassesTheValidatorWithTheSchedulesCounts) {
  const Exported exported = export_of(roster_school());
  const RosterBundle& bundle = exported.read;
  // Any validator problem is printed in full, so a failure shows which rule broke.
  EXPECT_TRUE(bundle.problems.empty()) << ::testing::PrintToString(bundle.problems);
  // Five sections (the prep is none), three teachers, six students, four
  // of the sections taught, nine seats (a student listed twice sits once).
  EXPECT_EQ(bundle.count("classes.csv"), 5u);
  // Only 60111 and 60221; the prep course contributes none.
  EXPECT_EQ(bundle.count("courses.csv"), 2u);
  EXPECT_EQ(bundle.count("users.csv", "role", "teacher"), 3u);
  EXPECT_EQ(bundle.count("users.csv", "role", "student"), 6u);
  EXPECT_EQ(bundle.count("enrollments.csv", "role", "teacher"), 4u);
  EXPECT_EQ(bundle.count("enrollments.csv", "role", "student"), 9u);
  // Only the trimesters are counted here; the school year is a separate session whose type is
  // schoolYear.
  EXPECT_EQ(bundle.count("academicSessions.csv", "type", "term"), 3u);
  // The manifest must match row for row: the six files written are bulk and every other OneRoster
  // file is absent.
  EXPECT_EQ(bundle.files.at("manifest.csv"),
            (testing::CsvRows{{"propertyName", "value"},
                              {"manifest.version", "1.0"},
                              {"oneroster.version", "1.1"},
                              {"file.academicSessions", "bulk"},
                              {"file.categories", "absent"},
                              {"file.classes", "bulk"},
                              {"file.classResources", "absent"},
                              {"file.courses", "bulk"},
                              {"file.courseResources", "absent"},
                              {"file.demographics", "absent"},
                              {"file.enrollments", "bulk"},
                              {"file.lineItems", "absent"},
                              {"file.orgs", "bulk"},
                              {"file.resources", "absent"},
                              {"file.results", "absent"},
                              {"file.users", "bulk"},
                              {"source.systemName", "Tessivane"}}));
  // The school year's dates come from the first trimester's first day and the last trimester's
  // last day.
  const auto sessions = by_id(bundle, "academicSessions.csv");
  EXPECT_EQ(sessions.at("year-caba3ae31392d847").at("startDate"), "2025-09-01");
  EXPECT_EQ(sessions.at("year-caba3ae31392d847").at("endDate"), "2026-06-30");
  // Each term points to the school year as its parent.
  EXPECT_EQ(sessions.at("term-0e5835ff18632a50").at("parentSourcedId"), "year-caba3ae31392d847");
  // The organization row must be typed as a school.
  EXPECT_EQ(by_id(bundle, "orgs.csv").at("org-a17ad55a04408612").at("type"), "school");
}

TEST(OneRosterTest, ClassesAreNumberedPerCourseByCellThenTeacherAndSitInTheTeachersRoom) {
  // Each row is flattened to six columns so the whole table can be compared in one expectation.
  const RosterBundle bundle = export_of(roster_school()).read;
  std::vector<std::vector<std::string>> classes;
  for (const auto& row : bundle.records("classes.csv")) {
    classes.push_back({row.at("classCode"), row.at("title"), row.at("location"),
                       row.at("termSourcedIds"), row.at("periods"), row.at("sourcedId")});
  }
  // The three term identifiers are bound to names so the expected table reads by trimester.
  const std::string term1 = "term-fbafbe86024d6e18";
  const std::string term2 = "term-0e5835ff18632a50";
  const std::string term3 = "term-27d2489f9f37816c";
  // Rows appear in cell order (trimester, then period, then placement order within the cell),
  // while their numbers follow cell and then teacher name. Period 5 comes after period 3 within
  // trimester 1, and trimester 3's class comes last.
  EXPECT_EQ(classes,
            (std::vector<std::vector<std::string>>{
                {"60111-02", "English 9A (60111-02)", "B12", term1, "1", "class-2ca6bc98c6e7727e"},
                {"60111-01", "English 9A (60111-01)", "Room 7, upstairs", term1, "1",
                 "class-4ec9162386e75190"},
                {"60111-03", "English 9A (60111-03)", "B12", term1, "3", "class-bd9ec7c8f212286b"},
                {"60221-01", "Algebra (60221-01)", "", term1 + "," + term2, "5",
                 "class-f3c065532da4e0d6"},
                {"60221-02", "Algebra (60221-02)", "", term3, "2", "class-2f5d64b053925910"}}));
  // A list of more than one value, and a value with a comma, are quoted.
  const auto files = export_of(roster_school()).bundle.files;
  // The raw bytes are checked here because the validator's read-back has already removed the CSV
  // quoting.
  const auto classes_file = std::find_if(
      files.begin(), files.end(), [](const ZipEntry& file) { return file.name == "classes.csv"; });
  ASSERT_NE(classes_file, files.end());
  const std::string& text = classes_file->bytes;
  // The two term identifiers are joined by a comma, so the whole list must be one quoted field.
  EXPECT_NE(text.find(",\"" + term1 + "," + term2 + "\","), std::string::npos);
  // The room holds a comma, so it must be quoted to stay one field.
  EXPECT_NE(text.find(",\"Room 7, upstairs\","), std::string::npos);
  // The section without a teacher has no teacher row; the others one each.
  for (const auto& enrollment : bundle.records("enrollments.csv")) {
    // Every teacher enrollment is expected to be marked primary.
    if (enrollment.at("role") == "teacher") {
      EXPECT_EQ(enrollment.at("primary"), "true");
    }
    // The class spanning two trimesters: its enrollments run from the first term's start to the
    // second term's end.
    if (enrollment.at("classSourcedId") == "class-f3c065532da4e0d6") {
      EXPECT_EQ(enrollment.at("beginDate"), "2025-09-01");
      EXPECT_EQ(enrollment.at("endDate"), "2026-03-15");
    }
  }
}

TEST(OneRosterTest, NamesAndEMailsSurviveUnchangedAndUnsplittableNamesAreReported) {
  const Exported exported = export_of(roster_school());
  std::vector<std::vector<std::string>> users;
  // Five columns per user keep the comparison to what the test is about.
  for (const auto& user : exported.read.records("users.csv")) {
    users.push_back({user.at("sourcedId"), user.at("username"), user.at("givenName"),
                     user.at("familyName"), user.at("email")});
  }
  // Teachers come first in teacher-list order, then students in row order. Given and family names
  // come from split_name, and usernames are the e-mail byte for byte when one is usable.
  EXPECT_EQ(
      users,
      (std::vector<std::vector<std::string>>{
          {"user-ce30e4c150315f73", "ZYoung@School.org", "Zed", "Young", "ZYoung@School.org"},
          {"user-932796ec07422021", "teacher-3-ada-byron", "Ada", "Byron", ""},
          {"user-dbf3072dcdba191e", "cher@school.org", "Cher", "Cher", "cher@school.org"},
          {"user-ee6d5f5cb4d03f81", "zoe@students.org", "Zoë", "O'Neil", "zoe@students.org"},
          {"user-4871f724b2fa94d4", "=bo@students.org", "\"Bo\"", "Kim", "=bo@students.org"},
          {"user-a7c0861b043fd65b", "+lee@students.org", "=SUM(A1)", "Lee", "+lee@students.org"},
          {"user-f02c3abee62c1ba5", "student-4", "Student on row 5", "Student on row 5", ""},
          {"user-38fe01d456312bf2", "ann@students.org", "Ann", "Lee", "ann@students.org"},
          {"user-221ec2e712d18045", "student-6-ann-lee", "Ann", "Lee", "ANN@students.org"}}));
  // Exactly two warnings, the teacher's before the student's; the formula-like and quoted names
  // produce none.
  EXPECT_EQ(exported.bundle.warnings,
            (std::vector<std::string>{
                "users.csv: teacher row 4 has the one-word name \"Cher\"; it is both the given "
                "and the family name",
                "users.csv: Student on row 5 has no name; \"Student on row 5\" is both its given "
                "and its family name"}));
}

// Two independent exports of the same state.
TEST(OneRosterTest, TwoExportsOfOneScheduleGiveTheSameBytes) {
  const Exported first = export_of(roster_school());
  const Exported second = export_of(roster_school());
  // Comparing the zipped bytes, not only the parsed files, holds the archive's own headers to
  // identical output as well.
  EXPECT_EQ(zip_archive(first.bundle.files), zip_archive(second.bundle.files));
  // The parsed rows must match too, so a difference shows which file changed.
  EXPECT_EQ(first.read.files, second.read.files);
}

// Each kind of record has its prefix and 16 hex digits of the SHA-256 of
// what it is known by: an enrollment's key is a class's and a user's
// together, over 60 characters with two "@", its identifier 20.
TEST(OneRosterTest, EveryIdIsItsKindsPrefixAndSixteenHexDigits) {
  // The same export, now checked for the shape of every identifier.
  const RosterBundle bundle = export_of(roster_school()).read;
  EXPECT_TRUE(bundle.problems.empty()) << ::testing::PrintToString(bundle.problems);
  // Academic sessions are left out here because their prefix depends on the row's type.
  const std::vector<std::pair<std::string, std::string>> prefixes = {{"orgs.csv", "org-"},
                                                                     {"courses.csv", "course-"},
                                                                     {"classes.csv", "class-"},
                                                                     {"users.csv", "user-"},
                                                                     {"enrollments.csv", "enr-"}};
  // The identifier must be exactly the prefix plus 16 characters of lowercase hex. For example,
  // "org-" plus 16 gives 20 characters, and an uppercase digit fails.
  const auto hex16 = [](const std::string& id, std::size_t from) {
    return id.size() == from + 16 &&
           id.find_first_not_of("0123456789abcdef", from) == std::string::npos;
  };
  for (const auto& [file, prefix] : prefixes) {
    // Makes sure each file has rows, so the inner loop cannot pass with nothing to check.
    ASSERT_GT(bundle.count(file), 0u) << file;
    for (const auto& record : bundle.records(file)) {
      const std::string& id = record.at("sourcedId");
      // rfind with a start of 0 is a starts-with test.
      EXPECT_TRUE(id.rfind(prefix, 0) == 0 && hex16(id, prefix.size())) << file << " " << id;
    }
  }
  for (const auto& session : bundle.records("academicSessions.csv")) {
    // Any type other than schoolYear is expected to carry the term prefix.
    const std::string prefix = session.at("type") == "schoolYear" ? "year-" : "term-";
    const std::string& id = session.at("sourcedId");
    EXPECT_TRUE(id.rfind(prefix, 0) == 0 && hex16(id, prefix.size())) << id;
  }
  // Cher's enrollment in 60221-01, once
  // "enrollment-class-2026-60221-t1p5+t2p5-cher@school.org-cher@school.org".
  const auto enrollments = by_id(bundle, "enrollments.csv");
  // Cher's enrollment in the two-trimester Algebra class: its identifier must link to that class
  // and to Cher's user row.
  ASSERT_TRUE(enrollments.contains("enr-325f5083f1669a19"));
  EXPECT_EQ(enrollments.at("enr-325f5083f1669a19").at("classSourcedId"), "class-f3c065532da4e0d6");
  EXPECT_EQ(enrollments.at("enr-325f5083f1669a19").at("userSourcedId"), "user-dbf3072dcdba191e");
  // The second Ann Lee, student 5, sits in Ada's section 60111-01.
  EXPECT_TRUE(enrollments.contains("enr-b453053d955c6c2a")) << "Ann Lee (row 6) in 60111-01";
  EXPECT_EQ(by_id(bundle, "courses.csv").at("course-fc4d18941fa288bf").at("courseCode"), "60111");
  // The trimester-3 Algebra class must point to the 60221 course.
  EXPECT_EQ(by_id(bundle, "classes.csv").at("class-2f5d64b053925910").at("courseSourcedId"),
            "course-2e4821c36c42f009");
}

// The school's sections placed in another order, and trimesters of other
// dates in the same school year: every record keeps its identifier.
TEST(OneRosterTest, IdsDependOnTheRecordsNotOnTheirOrderOrTheTrimestersDates) {
  using testing::section;
  // The same sections in reverse order, with student lists reversed and Algebra placed first in
  // trimester 2.
  RunState reordered = roster_school();
  ScheduleGrid& grid = reordered.master_schedule_list;
  // The grid is emptied before the sections are appended again in the new order.
  grid = ScheduleGrid();
  grid.append(2, 1, section("60221", "Algebra", "No Teacher", {1}));
  // The Algebra section now starts in trimester 2 and is then placed in trimester 1, the reverse
  // of the original.
  const std::size_t algebra = grid.append(1, 4, section("60221", "Algebra", "Cher", {0, 5, 0}));
  grid.append_existing(0, 4, algebra);
  // Unlike the original, the prep is placed before the teachers' sections in cell (0,0).
  grid.append(0, 0, section("50001", "Prep", "Ada Byron"));
  grid.append(0, 0, section("60111", "English 9A", "Ada Byron", {5}));
  grid.append(0, 0, section("60111", "English 9A", "Zed Young", {4, 3}));
  grid.append(0, 2, section("60111", "English 9A", "Zed Young", {2, 1, 0}));
  // Same school year, 2025-09-01 to 2026-06-30, but split into equal trimesters. The boundaries
  // move, and the identifiers must not.
  RosterSettings other_dates = settings_2026();
  other_dates.trimesters = trimesters_of_year(2026);

  // The original school with its own dates serves as the baseline.
  const RosterBundle first = export_of(roster_school()).read;
  const RosterBundle second = export_of(reordered, other_dates).read;
  // The reordered bundle must still pass the validator on its own.
  EXPECT_TRUE(second.problems.empty()) << ::testing::PrintToString(second.problems);
  // Lists identifiers in file order, so the next check can show the order changed.
  const auto ids_in_order = [](const RosterBundle& bundle, const std::string& file) {
    std::vector<std::string> ids;
    for (const auto& record : bundle.records(file)) ids.push_back(record.at("sourcedId"));
    return ids;
  };
  // Shows that the reordering really changed the output, so the matching identifiers below are not
  // trivial.
  EXPECT_NE(ids_in_order(first, "classes.csv"), ids_in_order(second, "classes.csv"))
      << "the classes should come in another order";
  // The session dates differ, so the files differ even though their identifiers match.
  EXPECT_NE(first.files.at("academicSessions.csv"), second.files.at("academicSessions.csv"));
  // All six files with identifiers are compared.
  for (const char* file : {"orgs.csv", "academicSessions.csv", "courses.csv", "classes.csv",
                           "users.csv", "enrollments.csv"}) {
    auto a = ids_in_order(first, file);
    auto b = ids_in_order(second, file);
    // Sorting compares identifiers as sets, ignoring the order in which rows appear.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b) << file;
  }
  // Each class still holds the same people.
  std::set<std::pair<std::string, std::string>> first_seats;
  std::set<std::pair<std::string, std::string>> second_seats;
  for (const auto& row : first.records("enrollments.csv"))
    first_seats.emplace(row.at("classSourcedId"), row.at("userSourcedId"));
  for (const auto& row : second.records("enrollments.csv"))
    second_seats.emplace(row.at("classSourcedId"), row.at("userSourcedId"));
  // Same seats in both exports, regardless of placement order.
  EXPECT_EQ(first_seats, second_seats);
}

// A line break or a tab inside a cell ends a row or a field for some
// importers: in names, titles and rooms each becomes a space (a CR LF pair
// one space), and nothing else in the file changes.
TEST(OneRosterTest, LineBreaksAndTabsInNamesAndTitlesBecomeSpaces) {
  // A Roster is filled directly, skipping the run state and the report, so raw control characters
  // reach the bundle.
  Roster roster;
  // The third field is the row number used in warnings; the room mixes a tab and a line feed.
  roster.teachers = {{"Young,\r\nZed", "zed@school.org", 1, "B\t12\n(upstairs)"}};
  // Three students: line breaks inside a name, a tab after a comma, and a trailing CR LF.
  roster.students = {{"Ann\nMarie\tLee", "ann@students.org", 1, ""},
                     {"O'Neil,\tZo\xC3\xAB", "", 2, ""},
                     {"Cher\r\n", "cher@students.org", 3, ""}};
  // The course title mixes a CR LF pair and a tab.
  roster.sections = {{"60111", "English\r\n9A\tHonours", 0, {0, 1}, {0, 1, 2}}};
  RosterSettings settings = settings_2026();
  // The school name mixes a tab and a CR LF pair.
  settings.school_name = "Riverbend\tHigh\r\nSchool";
  // The bundle is built from the roster directly, without a schedule report.
  const OneRosterBundle bundle = oneroster_bundle(roster, settings);
  const RosterBundle read = read_oneroster_bundle(zip_archive(bundle.files));
  // The cleaned bundle must pass the validator.
  EXPECT_TRUE(read.problems.empty()) << ::testing::PrintToString(read.problems);

  // The tab and the CR LF pair each became a single space.
  EXPECT_EQ(read.records("orgs.csv").at(0).at("name"), "Riverbend High School");
  // The course title is cleaned the same way.
  EXPECT_EQ(read.records("courses.csv").at(0).at("title"), "English 9A Honours");
  // The class title and room are checked next.
  const auto the_class = read.records("classes.csv").at(0);
  // The class title carries the cleaned course title.
  EXPECT_EQ(the_class.at("title"), "English 9A Honours (60111-01)");
  // "B\t12\n(upstairs)" gives "B 12 (upstairs)": the tab and the line feed each become one space.
  EXPECT_EQ(the_class.at("location"), "B 12 (upstairs)");
  // Given and family names of every user, in file order.
  std::vector<std::vector<std::string>> names;
  for (const auto& user : read.records("users.csv"))
    names.push_back({user.at("givenName"), user.at("familyName")});
  // "Young,\r\nZed" still splits at the comma, and the trailing CR LF on Cher disappears rather
  // than becoming a space.
  EXPECT_EQ(
      names,
      (std::vector<std::vector<std::string>>{
          {"Zed", "Young"}, {"Ann Marie", "Lee"}, {"Zo\xC3\xAB", "O'Neil"}, {"Cher", "Cher"}}));
  // Only Cher, whose row number 3 comes from the roster entry itself, is warned about.
  EXPECT_EQ(bundle.warnings, (std::vector<std::string>{
                                 "users.csv: student row 3 has the one-word name \"Cher\"; it is "
                                 "both the given and the family name"}));
  // Every CR LF pair is replaced with a comma, removing the row terminators. Any CR, LF or tab
  // still present must then have come from inside a cell.
  for (const auto& file : bundle.files) {
    std::string cells = file.bytes;
    // The search restarts at the same position, which is safe because the comma put there can
    // never start another match.
    for (auto at = cells.find("\r\n"); at != std::string::npos; at = cells.find("\r\n", at))
      cells.replace(at, 2, ",");
    EXPECT_EQ(cells.find_first_of("\r\n\t"), std::string::npos) << file.name;
  }
}

// What an importer refuses, put into a good bundle one fault at a time:
// the validator must name each, so the tests that rely on it can trust it.
TEST(OneRosterTest, TheValidatorFindsEveryIdAnImporterWouldRefuse) {
  // A bundle known to pass serves as the base, and each fault is applied to a fresh copy of it.
  const std::vector<ZipEntry> good = export_of(roster_school()).bundle.files;
  // Which file to alter, the text to replace, the replacement, and a piece of the problem the
  // validator must report.
  struct Fault {
    std::string file;
    std::string from;
    std::string to;
    std::string problem;
  };
  // The prefix (5) plus 60 letters makes 65 characters, one over the 64 allowed.
  const std::string long_id = "user-" + std::string(60, 'a');
  // The faults cover a sourcedId that is too long, one with a bad character, a duplicate, a
  // reference to an unknown class, a reference to an unknown term, a tab in a quoted cell and a CR
  // LF in a quoted cell. The quotes keep the CSV parsable, so the problem found is the control
  // character itself.
  const std::vector<Fault> faults = {
      {"users.csv", "user-ce30e4c150315f73", long_id,
       "users.csv: sourcedId of 65 characters, more than 64: " + long_id},
      {"classes.csv", "class-2ca6bc98c6e7727e", "class-2026@school",
       "classes.csv: sourcedId with a character other than A-Z, a-z, 0-9, '.', '_' and '-': "
       "class-2026@school"},
      {"courses.csv", "course-fc4d18941fa288bf", "course fc4d",
       "courses.csv: sourcedId with a character other than"},
      {"users.csv", "user-932796ec07422021", "user-ce30e4c150315f73",
       "users.csv: sourcedId twice: user-ce30e4c150315f73"},
      {"enrollments.csv", "class-f3c065532da4e0d6", "class-0000000000000000",
       "classSourcedId class-0000000000000000 is not in classes.csv"},
      {"classes.csv", "term-27d2489f9f37816c", "term-2026-3",
       "termSourcedIds term-2026-3 is not in academicSessions.csv"},
      {"users.csv", ",Zed,", ",\"Z\ted\",",
       "users.csv user-ce30e4c150315f73: givenName holds a tab or a line break"},
      {"orgs.csv", "Riverbend High", "\"Riverbend\r\nHigh\"",
       "orgs.csv org-a17ad55a04408612: name holds a tab or a line break"},
  };
  // Each fault is applied to its own copy of the good files.
  for (const Fault& fault : faults) {
    std::vector<ZipEntry> files = good;
    for (ZipEntry& file : files) {
      if (file.name != fault.file) continue;
      // Only the first occurrence is replaced, which is enough to break one row.
      const auto at = file.bytes.find(fault.from);
      // Stops the case if the text to replace is gone, so a changed export cannot make it pass
      // without injecting anything.
      ASSERT_NE(at, std::string::npos) << fault.from;
      file.bytes.replace(at, fault.from.size(), fault.to);
    }
    // The altered files are zipped again and read back.
    const auto problems = read_oneroster_bundle(zip_archive(files)).problems;
    // Matching by substring lets an expected message stop early, as the space fault's does.
    const bool named = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
      return p.find(fault.problem) != std::string::npos;
    });
    EXPECT_TRUE(named) << fault.problem << "\n" << ::testing::PrintToString(problems);
  }
}

// The fallback "Student 9" stands in for names with no words. The last field is true only when the
// given and family names came from different parts of the name.
TEST(OneRosterTest, NamesSplitAtTheCommaOrBeforeTheLastWord) {
  // Worked cases: "  Mary  Ann   van Dijk " collapses its spaces and splits before "Dijk". "Lee,"
  // has only one part, so "Lee" fills both names and whole is false. " +Lee, Ann" is trimmed,
  // starts with +, and so splits before the last word. "@Lee,Ann" is one word with no space.
  const std::vector<std::tuple<std::string, std::string, std::string, bool>> cases = {
      {"Ann Lee", "Ann", "Lee", true},
      {"  Mary  Ann   van Dijk ", "Mary Ann van", "Dijk", true},
      {"Lee, Ann Marie", "Ann Marie", "Lee", true},
      {"García Márquez, José", "José", "García Márquez", true},
      {"Lee,", "Lee", "Lee", false},
      {", Ann", "Ann", "Ann", false},
      {"Cher", "Cher", "Cher", false},
      {"", "Student 9", "Student 9", false},
      {" , ", "Student 9", "Student 9", false},
      {"Lee, Ann", "Ann", "Lee", true},
      {"Ann Marie Lee", "Ann Marie", "Lee", true},
      // Line breaks and tabs part words like spaces.
      {"Ann\nLee", "Ann", "Lee", true},
      {"Ann\tMarie\r\nLee", "Ann Marie", "Lee", true},
      {"Lee,\r\nAnn", "Ann", "Lee", true},
      {"\n\t", "Student 9", "Student 9", false},
      // A name that starts like a formula is not "Family, Given".
      {"=HYPERLINK(\"x\",\"y\")", "=HYPERLINK(\"x\",\"y\")", "=HYPERLINK(\"x\",\"y\")", false},
      {"=HYPERLINK(\"http://x\", \"click\")", "=HYPERLINK(\"http://x\",", "\"click\")", true},
      {" +Lee, Ann", "+Lee,", "Ann", true},
      {"-Lee, Ann", "-Lee,", "Ann", true},
      {"@Lee,Ann", "@Lee,Ann", "@Lee,Ann", false},
      {"Lee, =Ann", "=Ann", "Lee", true},
  };
  // Each case is labelled with its input name, so a failure shows which one.
  for (const auto& [name, given, family, whole] : cases) {
    // The same fallback label is used for every case.
    const SplitName split = split_name(name, "Student 9");
    // All three results are compared at once with tie.
    EXPECT_EQ(std::tie(split.given, split.family, split.whole), std::tie(given, family, whole))
        << name;
  }
}

// The school year is named by the year it ends in, with 1 July as the turnover: 2026-06-30 belongs
// to 2026 and 2026-07-01 to 2027.
TEST(RosterSettingsTest, DefaultsAreTheSchoolYearOfTodayInThreeEqualTrimesters) {
  const std::vector<std::pair<Date, int>> cases = {{date(2025, 10, 15), 2026},
                                                   {date(2026, 6, 30), 2026},
                                                   {date(2026, 7, 1), 2027},
                                                   {date(2027, 1, 2), 2027}};
  for (const auto& [today, year] : cases) {
    // Default settings are derived from today's date.
    const RosterSettings settings = default_roster_settings(today);
    EXPECT_EQ(school_year(settings), year);
    EXPECT_EQ(settings.trimesters[0].first, date(year - 1, 9, 1));
    // The first trimester starts on 1 September of the previous year and the last ends on 30 June.
    EXPECT_EQ(settings.trimesters[2].last, date(year, 6, 30));
    // The defaults must also pass the checks applied to user settings.
    EXPECT_NO_THROW(check_roster_settings(settings));
  }
  // 2027-09-01 to 2028-06-30 is 304 days (a leap year): 101, 101 and 102.
  const auto terms = trimesters_of_year(2028);
  EXPECT_EQ(date_text(terms[0].last), "2027-12-10");
  EXPECT_EQ(date_text(terms[1].first), "2027-12-11");
  EXPECT_EQ(date_text(terms[1].last), "2028-03-20");
  EXPECT_EQ(date_text(terms[2].first), "2028-03-21");
}

TEST(RosterSettingsTest, TermDatesAreSixDatesInOrder) {
  // Index 1 is trimester 2, whose last day is the fourth date.
  EXPECT_EQ(date_text(parse_term_dates("2025-09-02,2025-11-28,2025-12-01,2026-03-13,2026-03-16,"
                                       "2026-06-19")[1]
                          .last),
            "2026-03-13");
  // The faults are: a wrong count, an impossible date (November 31), an end before its start, a
  // trimester starting on the same day the previous one ends, and a span over a year.
  const std::vector<std::pair<std::string, std::string>> faults = {
      {"2025-09-02,2025-11-28",
       "six dates separated by commas (the first and last day of each "
       "trimester), but 2 were given"},
      {"2025-09-02,2025-11-31,2025-12-01,2026-03-13,2026-03-16,2026-06-19",
       "Trimester 1's last day is \"2025-11-31\", which is not a date written as YYYY-MM-DD"},
      {"2025-09-02,2025-08-28,2025-12-01,2026-03-13,2026-03-16,2026-06-19",
       "Trimester 1 ends on 2025-08-28, before it starts on 2025-09-02"},
      {"2025-09-02,2025-12-01,2025-12-01,2026-03-13,2026-03-16,2026-06-19",
       "Trimester 2 starts on 2025-12-01, before trimester 1 ends on 2025-12-01"},
      {"2025-09-02,2025-11-28,2025-12-01,2026-03-13,2026-03-16,2026-09-19",
       "The school year from 2025-09-02 to 2026-09-19 is longer than a year"},
  };
  // Each bad text must throw InputError with the expected message inside it.
  for (const auto& [text, message] : faults) {
    try {
      parse_term_dates(text);
      ADD_FAILURE() << text;
    } catch (const InputError& error) {
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
    }
  }
}

// A date in October 2025, so the defaults fall in school year 2026.
TEST(RosterSettingsTest, TheFileKeepsWhatItSaysAndNamesTheLineOfAFault) {
  const Date today = date(2025, 10, 1);
  const RosterSettings saved = settings_2026();
  // Written by roster_settings_text and read back, the settings must come out the same.
  const RosterSettings read =
      parse_roster_settings(roster_settings_text(saved), kExportSettingsFile, today);
  // The school name survives the round trip.
  EXPECT_EQ(read.school_name, "Riverbend High");
  // So does a trimester's end date.
  EXPECT_EQ(read.trimesters[1].last, saved.trimesters[1].last);
  // A line left out keeps the default.
  EXPECT_EQ(parse_roster_settings("# ours\nschool name: St. Mary's: Upper\n", "f", today)
                .trimesters[0]
                .first,
            date(2025, 9, 1));
  // A fault on one line is reported with "f line N:". A fault in how lines combine gets only "f:".
  // With trimester 1 alone, trimester 2 keeps its default start of 2025-12-11: 303 days split into
  // thirds of 101, so trimester 1's default ends on 2025-12-10.
  const std::vector<std::pair<std::string, std::string>> faults = {
      {"school name: A\ntrimester 4: 2025-09-01 to 2025-10-01\n", "f line 2: \"trimester 4:"},
      {"trimester 2: 2025-12-01 until 2026-03-01\n", "f line 1: Trimester 2 should read FIRST to"},
      {"\n\ntrimester 1: 2025-09-01 to 2025-12-31\n",
       "f: Trimester 2 starts on 2025-12-11, before trimester 1 ends on 2025-12-31"},
      {"school name:\n", "f: The school name is empty"},
      {"school name: " + std::string(201, 'a') + "\n",
       "f: The school name holds at most 200 characters, and this one has 201"},
  };
  // Each bad text must throw.
  for (const auto& [text, message] : faults) {
    try {
      parse_roster_settings(text, "f", today);
      ADD_FAILURE() << text;
    } catch (const InputError& error) {
      // rfind with a start of 0 requires the message to be the start of what(), including the file
      // and line part.
      EXPECT_EQ(std::string(error.what()).rfind(message, 0), 0u) << error.what();
    }
  }
}

// The settings file as a text editor saves it: with a byte-order mark, or in
// the Windows code page of Western Europe; what reaches the bundle is UTF-8.
TEST(RosterSettingsTest, TheFileIsReadInTheEncodingItWasSavedIn) {
  // Today fixes the defaults for every line the file leaves out.
  const Date today = date(2025, 10, 1);
  // The byte-order mark must be dropped, and Windows-1252 byte E9 must become UTF-8 C3 A9. The
  // second case also ends its line with CR LF.
  for (const auto& [bytes, name] : std::vector<std::pair<std::string, std::string>>{
           {"\xEF\xBB\xBFschool name: Caf\xC3\xA9 High\n", "UTF-8 with a byte-order mark"},
           {"school name: Caf\xE9 High\r\n", "Windows-1252"}}) {
    // Labels failures with the encoding being tried.
    SCOPED_TRACE(name);
    testing::TempFolder folder;
    // read_roster_settings finds the file in the folder by the name kExportSettingsFile.
    folder.write(kExportSettingsFile, bytes);
    // Both encodings must give the same UTF-8 name.
    EXPECT_EQ(read_roster_settings(folder.path(), today).school_name, "Caf\xC3\xA9 High");
  }
}

TEST(ZipArchiveTest, StoresWhatDeflateCannotShrinkAndDeflatesTheRest) {
  // Pseudo-random bytes that deflate cannot shrink; the fixed seed gives the same bytes on every
  // run.
  std::string noise;
  for (unsigned i = 0, x = 7; i < 300; ++i, x = x * 1103515245u + 12345u)
    noise += static_cast<char>(x >> 16);
  // Three entries: a tiny one, the incompressible noise, and 5000 identical bytes that compress
  // well.
  const std::string zip = zip_archive({{"manifest.csv", "propertyName,value\r\n"},
                                       {"noise.bin", noise},
                                       {"users.csv", std::string(5000, 'a')}});
  // An empty bundle for unzip to fill.
  RosterBundle bundle;
  // Unzipping directly skips the CSV checks, which noise.bin would not pass.
  testing::bundle_detail::unzip(zip, bundle);
  // The archive itself must be well formed.
  EXPECT_TRUE(bundle.problems.empty()) << ::testing::PrintToString(bundle.problems);
  ASSERT_EQ(bundle.entries.size(), 3u);
  // Entries come back in archive order, with the noise byte for byte.
  EXPECT_EQ(bundle.entries[1].second, noise);
  // The repeated bytes must also come back whole.
  EXPECT_EQ(bundle.entries[2].second, std::string(5000, 'a'));
  // Storing the 5000 repeated bytes alone would exceed 5000, so a total under 1000 shows they were
  // deflated.
  EXPECT_LT(zip.size(), 1000u);
}

}  // namespace
}  // namespace tessivane
