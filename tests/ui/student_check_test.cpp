// The student data check on leaving the upload screen: the messages in the
// screen's box and on the console, the green Next when nobody is flagged,
// each check reporting only the file it checked, and the way back when the
// student file cannot be read.
#include <QPlainTextEdit>
#include <QTest>

#include "tests/support/school_files.h"
#include "tests/ui/window_harness.h"
#include "ui/wizard/student_data_check.h"

namespace tessivane::testing {

namespace {

// Gives distinct names for indexes below 676: 0 is "Pupil Aa", 3 "Pupil Da", 7 "Pupil Ha", 27
// "Pupil Bb".
std::string pupil_name(std::size_t index) {
  return std::string("Pupil ") + char('A' + index % 26) + char('a' + index / 26);
}

// A student survey export; student i asks for counts[i] classes.
std::string student_file(const std::vector<int>& counts,
                         const std::vector<std::string>& names = {}) {
  // The warnings expect student i on spreadsheet row i + 2, so the header counts as row 1.
  std::string text = numbered_header(44);
  for (std::size_t i = 0; i < counts.size(); ++i) {
    std::vector<std::string> choices;
    // Each choice is a course number from 60111 upward, so counts[i] of 3 gives 60111, 60112 and
    // 60113 Course.
    for (int c = 0; c < counts[i]; ++c) choices.push_back(std::to_string(60111 + c) + " Course");
    text += student_line(names.empty() ? pupil_name(i) : names[i], choices);
  }
  return text;
}

// 15 classes is the count the check accepts: index 3 with 12 is reported missing 3, and index 7
// with 13 missing 2.
std::vector<int> forty_with_three_and_seven_short() {
  std::vector<int> counts(40, 15);
  counts[3] = 12;
  counts[7] = 13;
  return counts;
}

QString box_text(WindowHarness& harness) {
  return harness.find<QPlainTextEdit>("Student_error")->toPlainText();
}

// Uploads the example teachers and classes and the given students, then
// leaves the upload screen with Next.
[[nodiscard]] bool upload_and_check(WindowHarness& harness, const std::string& students) {
  // The three dialog answers are used in order by upload, upload2 and upload3; only the student
  // file is written fresh for each test.
  harness.files.answers = {kExamples / "Teacher_Data.csv", kExamples / "Class_Data.csv",
                           harness.write_chosen("students.csv", students)};
  // finish2 is the screen's Next, which runs the student check; any failed press stops the
  // sequence and returns false for the caller's QVERIFY.
  for (const char* name : {"check", "finish", "upload", "upload2", "upload3", "finish2"}) {
    if (!harness.press(name)) return false;
  }
  return true;
}

}  // namespace

class StudentCheckTest : public QObject {
  Q_OBJECT

 private slots:
  void fortyStudentsTwoOfThemShort();
  void messagesForEachKindOfStudent_data();
  void messagesForEachKindOfStudent();
  void cleanFileCheckedTwice();
  void eachCheckReportsTheFileItChecked();
  void warningsNameTheSpreadsheetRow();
  void unreadableStudentFileBringsBackTheUploadScreen_data();
  void unreadableStudentFileBringsBackTheUploadScreen();
};

void StudentCheckTest::fortyStudentsTwoOfThemShort() {
  WindowHarness harness;
  QVERIFY(upload_and_check(harness, student_file(forty_with_three_and_seven_short())));

  // Flagged students do not stop the wizard: Next still leads on to framethree.
  QCOMPARE(harness.shown_screen(), QString("framethree"));
  QCOMPARE(box_text(harness),
           "40 students have been imported into the program successfully.\n"
           "\n"
           "Warning: row 5 (Student_3), Pupil Da, only has 12 classes\n"
           "Warning: row 9 (Student_7), Pupil Ha, only has 13 classes");
  const auto lines = harness.take_console_lines();
  // Only the last eight console lines belong to the check; the upload lines come before them.
  const std::vector<std::string> check_lines(lines.end() - 8, lines.end());
  QCOMPARE(check_lines, (std::vector<std::string>{
                            "",
                            "ERROR Student_3, Pupil Da, only has 12 classes",
                            "Student 3 is missing 3 classes",
                            "",
                            "ERROR Student_7, Pupil Ha, only has 13 classes",
                            "Student 7 is missing 2 classes",
                            "",
                            "2 students have too many/too little classes",
                        }));
  // With anyone flagged, finish3 stays pale instead of green, yet pressing it still works.
  QCOMPARE(background_of(*harness.button("finish3")), QColor("#FFEBB0"));
  QVERIFY(harness.press("finish3"));
}

// In each row the last student gets the given name and the others get pupil_name; the box column
// lists the box's text from top to bottom.
void StudentCheckTest::messagesForEachKindOfStudent_data() {
  QTest::addColumn<std::vector<int>>("counts");
  QTest::addColumn<std::string>("name");
  QTest::addColumn<QStringList>("box");
  QTest::addColumn<QStringList>("console");
  QTest::newRow("one class short")
      << std::vector<int>{14} << std::string("Pupil Aa")
      << QStringList{"1 student have been imported into the program successfully.\n",
                     "\nWarning: row 2 (Student_0), Pupil Aa, only has 14 classes"}
      << QStringList{"", "ERROR Student_0, Pupil Aa, only has 14 classes",
                     "Student 0 is missing 1 class", "",
                     "1 students have too many/too little classes"};
  // Student_1 asks for 16 classes, one over 15, and is reported on row 3.
  QTest::newRow("one class extra")
      << std::vector<int>{15, 16} << std::string("Pupil Ba")
      << QStringList{"2 students have been imported into the program successfully.\n",
                     "\nWarning: row 3 (Student_1), Pupil Ba, has an extra 1 class"}
      << QStringList{"", "ERROR!! Student_1, Pupil Ba, has 16 classes", "Student 1 has an extra 1",
                     "", "1 students have too many/too little classes"};
  // An empty name shows as "nan", and 0 classes counts as missing all 15.
  QTest::newRow("no classes, no name")
      << std::vector<int>{0} << std::string()
      << QStringList{"1 student have been imported into the program successfully.\n",
                     "\nWarning: row 2 (Student_0), nan, only has 0 classes"}
      << QStringList{"", "ERROR Student_0, nan, only has 0 classes",
                     "Student 0 is missing 15 classes", "",
                     "1 students have too many/too little classes"};
  // A shared name flags nobody (0 students) but adds a warning to the box and the console, below
  // the all-correct message.
  QTest::newRow("two students of one name")
      << std::vector<int>{15, 15} << std::string("Pupil Aa")
      << QStringList{"2 students have been imported into the program successfully.\n",
                     "The Student Data has been checked.\nAll Students have the correct number "
                     "of classes.\n\nPlease click next.",
                     "\nWARNING 2 students are named Pupil Aa (rows 2 and 3 of the file); the "
                     "results add the row to tell them apart"}
      << QStringList{"",
                     "WARNING 2 students are named Pupil Aa (rows 2 and 3 of the file); the "
                     "results add the row to tell them apart",
                     "", "0 students have too many/too little classes"};
  QTest::newRow("one student, all correct")
      << std::vector<int>{15} << std::string("Pupil Aa")
      << QStringList{"1 student have been imported into the program successfully.\n",
                     "The Student Data has been checked.\nAll Students have the correct number "
                     "of classes.\n\nPlease click next."}
      << QStringList{"", "0 students have too many/too little classes"};
}

// Calls StudentDataCheck::prelim directly on a folder holding Student_Data.csv, with no window,
// and captures its console output in a stream.
void StudentCheckTest::messagesForEachKindOfStudent() {
  QFETCH(std::vector<int>, counts);
  QFETCH(std::string, name);
  QFETCH(QStringList, box);
  QFETCH(QStringList, console);
  QTemporaryDir folder;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < counts.size(); ++i)
    names.push_back(i + 1 == counts.size() ? name : pupil_name(i));
  std::ofstream(std::filesystem::path(folder.path().toStdString()) / "Student_Data.csv")
      << student_file(counts, names);
  StudentDataCheck check;
  std::ostringstream printed;

  const StudentCheckReport report = check.prelim(folder.path().toStdString(), printed);

  QStringList top_down;  // each insertion goes above the ones before it
  // Prepending reverses the insertions: the import message, inserted last, ends up first in
  // top_down.
  for (const std::string& text : report.box_insertions)
    top_down.prepend(QString::fromStdString(text));
  QCOMPARE(top_down, box);
  // The printed stream holds each console line followed by a newline, the last one included.
  QCOMPARE(QString::fromStdString(printed.str()), console.join('\n') + '\n');
}

// Going back and pressing Next again must leave the box with one copy of the messages, not two,
// and Next still green.
void StudentCheckTest::cleanFileCheckedTwice() {
  WindowHarness harness;
  QVERIFY(upload_and_check(harness, student_file({15, 15, 15})));
  QVERIFY(harness.press("back2"));
  QVERIFY(harness.press("finish2"));

  const QString once =
      "3 students have been imported into the program successfully.\n"
      "The Student Data has been checked.\nAll Students have the correct number of classes.\n\n"
      "Please click next.";
  QCOMPARE(box_text(harness), once);
  QCOMPARE(background_of(*harness.button("finish3")), QColor("#00AA00"));
}

void StudentCheckTest::eachCheckReportsTheFileItChecked() {
  WindowHarness harness;
  QVERIFY(upload_and_check(harness, student_file(forty_with_three_and_seven_short())));
  const QString flawed_check = box_text(harness);
  QVERIFY(flawed_check.contains("Warning: row 9 (Student_7)"));
  QCOMPARE(background_of(*harness.button("finish3")), QColor("#FFEBB0"));

  // A corrected file passes: Next turns green, nothing of the first file stays.
  QVERIFY(harness.press("back2"));
  // The corrected file is queued as the next dialog answer and taken by the students' re-upload
  // button.
  harness.files.answers.push_back(
      harness.write_chosen("corrected.csv", student_file(std::vector<int>(40, 15))));
  QVERIFY(harness.press("unloadStudents"));
  // Emptying the console here lets the comparison below see only the second check's lines.
  harness.take_console_lines();
  QVERIFY(harness.press("finish2"));
  QCOMPARE(box_text(harness),
           "40 students have been imported into the program successfully.\n"
           "The Student Data has been checked.\nAll Students have the correct number of "
           "classes.\n\nPlease click next.");
  QCOMPARE(harness.take_console_lines(),
           (std::vector<std::string>{"", "0 students have too many/too little classes"}));
  QCOMPARE(background_of(*harness.button("finish3")), QColor("#00AA00"));

  // The flawed file again: its errors alone, and Next no longer green.
  QVERIFY(harness.press("back2"));
  harness.files.answers.push_back(
      harness.write_chosen("flawed.csv", student_file(forty_with_three_and_seven_short())));
  QVERIFY(harness.press("unloadStudents"));
  QVERIFY(harness.press("finish2"));
  // The flawed file gives exactly the first check's text again, with nothing left from the clean
  // check in between.
  QCOMPARE(box_text(harness), flawed_check);
  QCOMPARE(background_of(*harness.button("finish3")), QColor("#FFEBB0"));
}

// Rows of empty fields between the students keep their spreadsheet numbers.
void StudentCheckTest::warningsNameTheSpreadsheetRow() {
  std::string text = student_file({15, 13});
  // 43 commas make 44 empty fields, the header's width, and two such rows go just before Pupil
  // Ba's line, moving it from row 3 to row 5 while it stays Student_1.
  const std::string blank_row = std::string(43, ',') + "\n";
  text.insert(text.rfind('\n', text.find("Pupil Ba")) + 1, blank_row + blank_row);
  WindowHarness harness;
  QVERIFY(upload_and_check(harness, text));
  QCOMPARE(box_text(harness),
           "2 students have been imported into the program successfully.\n"
           "\n"
           "Warning: row 5 (Student_1), Pupil Ba, only has 13 classes");
  // The ERROR line is fourth from the end, after which come the missing-count line, a blank line
  // and the summary.
  QCOMPARE(harness.take_console_lines().end()[-4],
           std::string("ERROR Student_1, Pupil Ba, only has 13 classes"));
}

// Two ways the student file fails: the working file is removed, or it holds a two-column table
// without the name column.
void StudentCheckTest::unreadableStudentFileBringsBackTheUploadScreen_data() {
  QTest::addColumn<bool>("remove");
  QTest::addColumn<std::string>("content");
  QTest::addColumn<std::string>("error");
  QTest::newRow("missing")
      << true << std::string()
      << std::string("Student_Data.csv: cannot open the file (No such file or directory)");
  QTest::newRow("not a student export")
      << false << std::string("name,age\nAda,12\n")
      << std::string(
             "Student_Data.csv has 2 columns, but the student survey export holds each "
             "student's name in its third column");
}

// The working Student_Data.csv is spoiled after a good upload, so the fault appears at the check
// on Next and not at the upload.
void StudentCheckTest::unreadableStudentFileBringsBackTheUploadScreen() {
  QFETCH(bool, remove);
  QFETCH(std::string, content);
  QFETCH(std::string, error);
  WindowHarness harness;
  harness.answer_with_examples();
  for (const char* name : {"check", "finish", "upload", "upload2", "upload3"})
    QVERIFY(harness.press(name));
  const auto working = harness.folder() / "Student_Data.csv";
  if (remove)
    std::filesystem::remove(working);
  else
    std::ofstream(working) << content;
  harness.take_console_lines();

  QVERIFY(harness.press("finish2"));

  // The wizard stays on the upload screen, prints the error once, shows it in an alert and leaves
  // the box empty.
  QCOMPARE(harness.shown_screen(), QString("frametwo"));
  QCOMPARE(harness.take_console_lines(), std::vector<std::string>{error});
  QCOMPARE(harness.alerts.messages, std::vector<std::string>{error});
  QCOMPARE(box_text(harness), QString());
  // The user can mend the file and go on.
  harness.files.answers.push_back(kExamples / "Student_Data.csv");
  // Re-uploading the example student file mends the slot, and Next then reaches framethree.
  QVERIFY(harness.press("unloadStudents"));
  QVERIFY(harness.press("finish2"));
  QCOMPARE(harness.shown_screen(), QString("framethree"));
}

}  // namespace tessivane::testing

QTEST_MAIN(tessivane::testing::StudentCheckTest)
#include "student_check_test.moc"
