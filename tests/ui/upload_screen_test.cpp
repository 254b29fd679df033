// The upload screen: the green highlight on the next file to upload, the
// re-upload buttons, Next once all three files are in, Clear All, the
// working files that every upload and re-upload writes, the chosen files'
// names and the files refused for their slot.
#include "ui/wizard/upload_screen.h"

#include <QLabel>
#include <QTest>

#include "tests/ui/window_harness.h"

namespace tessivane::testing {

namespace {

// One upload slot's names: place is where whichever of upload or re-upload is shown sits, and
// console_word is printed before the chosen path on a first upload.
struct UploadButton {
  const char* upload;
  const char* reupload;
  QPoint place;
  const char* working_file;
  const char* console_word;
  const char* chosen_name;  // the label naming the chosen file
};

// Index in this table is the slot number: 0 teachers, 1 classes, 2 students, the same number
// upload_happend takes.
const std::vector<UploadButton> kButtons = {
    {"upload", "unloadTeach", {100, 75}, "Teacher_Data.csv", "Selected:", "Teacher_chosen"},
    {"upload2", "unloadClass", {250, 75}, "Class_Data.csv", "Selected test:", "Class_chosen"},
    {"upload3", "unloadStudents", {400, 75}, "Student_Data.csv", "Selected:", "Student_chosen"},
};

// The smallest file each slot takes, its one data row holding `value`.
std::string smallest_export(std::size_t slot, const std::string& value) {
  switch (slot) {
    case 0:
      // Teacher slot: 32 empty fields as a header, then one row of 32 fields beginning with value.
      return std::string(31, ',') + "\n" + value + std::string(31, ',') + "\n";
    case 1:
      // Class slot: the six-column class list, with value as the course code.
      return "Code,Course,T1,T2,T3,Capacity\n" + value + ",English 9,y,,,30\n";
    default:
      // Student slot: four columns, with value in the third, the column the student check reads
      // names from.
      return "Time,Email,Name,Q1\n1,a@b," + value + ",60144 English 9\n";
  }
}

std::string read_file(const std::filesystem::path& file) {
  // Binary mode keeps newlines untranslated, so the comparisons are byte for byte.
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the user sees on the upload screen: each button shown, where and in
// which colour, and its text, by name.
QStringList screen_state(WindowHarness& harness) {
  // Hidden buttons are skipped and the lines sorted, so the result does not depend on
  // findChildren's order; QColor::name() gives lower-case hex such as #00aa00.
  QStringList state;
  for (QPushButton* button : harness.find("frametwo")->findChildren<QPushButton*>()) {
    if (!button->isVisible()) continue;
    state << QString("%1 '%2' at %3,%4 in %5")
                 .arg(button->objectName(), button->text())
                 .arg(button->x())
                 .arg(button->y())
                 .arg(background_of(*button).name());
  }
  state.sort();
  return state;
}

}  // namespace

class UploadScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void highlightMovesToTheFirstFileNotUploaded_data();
  void highlightMovesToTheFirstFileNotUploaded();
  void clearAllStartsTheScreenOverAndKeepsTheWorkingFiles();
  void reuploadReplacesOnlyTheWorkingFile();
  void cancellingTheDialogChangesNothing();
  void aFileThatCannotBeReadChangesNothing();
  void aFileForAnotherSlotIsRefused_data();
  void aFileForAnotherSlotIsRefused();
  void chosenNamesAndConversionsShowBelowTheButtons();
  void laterErrorsNameTheChosenFile();
  void longNamesAreCutInTheMiddleAndNotesWrapBelowTheButtons();
  void anUnclearEncodingIsAskedAboutWithTheFirstNames();
};

void UploadScreenTest::highlightMovesToTheFirstFileNotUploaded_data() {
  QTest::addColumn<QList<int>>("order");
  QTest::newRow("teachers, classes, students") << QList<int>{0, 1, 2};
  QTest::newRow("students, teachers, classes") << QList<int>{2, 0, 1};
  QTest::newRow("classes, students, teachers") << QList<int>{1, 2, 0};
  QTest::newRow("students, classes, teachers") << QList<int>{2, 1, 0};
}

void UploadScreenTest::highlightMovesToTheFirstFileNotUploaded() {
  QFETCH(QList<int>, order);
  WindowHarness harness;
  QVERIFY(harness.press("check"));
  QVERIFY(harness.press("finish"));
  harness.take_console_lines();
  // Marks which slots are uploaded so far, indexed by slot.
  std::vector<bool> uploaded(3, false);
  for (int index : order) {
    const UploadButton& file = kButtons[std::size_t(index)];
    const std::string content = smallest_export(std::size_t(index), "60144");
    // The chosen file's name differs from the working file's, so the read below shows the upload
    // copied it under its working name.
    const auto chosen = harness.write_chosen(std::string("chosen ") + file.working_file, content);
    harness.files.answers.push_back(chosen);
    QVERIFY(harness.press(file.upload));
    uploaded[std::size_t(index)] = true;

    // A first upload prints its slot's word and the chosen path, then the line "Tripwire".
    QCOMPARE(harness.take_console_lines(),
             (std::vector<std::string>{std::string(file.console_word) + " " + chosen.string(),
                                       "Tripwire"}));
    QCOMPARE(read_file(harness.folder() / file.working_file), content);
    bool highlighted = false;
    for (std::size_t b = 0; b < kButtons.size(); ++b) {
      QPushButton* upload = harness.button(kButtons[b].upload);
      QPushButton* reupload = harness.button(kButtons[b].reupload);
      QCOMPARE(upload->isVisible(), !uploaded[b]);
      QCOMPARE(reupload->isVisible(), bool(uploaded[b]));
      // Whichever button a slot shows, it stays at that slot's place.
      QCOMPARE((uploaded[b] ? reupload : upload)->pos(), kButtons[b].place);
      if (uploaded[b]) continue;
      // Only the first slot not yet uploaded, in slot order, is green: with students uploaded
      // first, teachers turn green and classes stay pale.
      QCOMPARE(background_of(*upload), QColor(highlighted ? "#FFEBB0" : "#00AA00"));
      highlighted = true;
    }
    const bool all_in = std::all_of(uploaded.begin(), uploaded.end(), [](bool in) { return in; });
    // Next appears only once all three slots are uploaded.
    QCOMPARE(harness.button("finish2")->isVisible(), all_in);
  }
  QPushButton* next = harness.button("finish2");
  QCOMPARE(next->text(), QString("Next"));
  QCOMPARE(next->pos(), QPoint(500, 200));
  QCOMPARE(background_of(*next), QColor("#00AA00"));
}

void UploadScreenTest::clearAllStartsTheScreenOverAndKeepsTheWorkingFiles() {
  WindowHarness harness;
  harness.answer_with_examples();
  for (const char* name : {"check", "finish", "upload", "upload2", "upload3"}) {
    QVERIFY(harness.press(name));
  }
  harness.take_console_lines();
  // Clear All brings back the three upload buttons with teachers green, hides Next and the
  // re-upload buttons, and marks every slot as not uploaded, yet leaves the working files on disk.
  QVERIFY(harness.press("startOver"));

  QCOMPARE(harness.take_console_lines(), std::vector<std::string>{"All files cleared"});
  QCOMPARE(screen_state(harness), (QStringList{"back 'Back' at 0,200 in #ffebb0",
                                               "startOver 'Clear All' at 250,150 in #ffebb0",
                                               "upload 'Upload Teachers' at 100,75 in #00aa00",
                                               "upload2 'Upload Classes' at 250,75 in #ffebb0",
                                               "upload3 'Upload Students' at 400,75 in #ffebb0"}));
  for (const UploadButton& file : kButtons) {
    QVERIFY(std::filesystem::exists(harness.folder() / file.working_file));
    QVERIFY(!harness.window().upload_screen().upload_happend(
        static_cast<int>(&file - kButtons.data())));
  }

  // Uploading anew works as on a fresh screen.
  harness.answer_with_examples();
  for (const char* name : {"upload", "upload2", "upload3"}) QVERIFY(harness.press(name));
  QCOMPARE(harness.button("finish2")->pos(), QPoint(500, 200));
  QCOMPARE(harness.button("back")->pos(), QPoint(0, 200));
}

void UploadScreenTest::reuploadReplacesOnlyTheWorkingFile() {
  WindowHarness harness;
  harness.answer_with_examples();
  for (const char* name : {"check", "finish", "upload", "upload2", "upload3"}) {
    QVERIFY(harness.press(name));
  }
  harness.take_console_lines();
  const QStringList before = screen_state(harness);
  // A working file gone missing is no obstacle to replacing it.
  std::filesystem::remove(harness.folder() / "Student_Data.csv");
  for (const UploadButton& file : kButtons) {
    const std::string content = smallest_export(std::size_t(&file - kButtons.data()), "Jo");
    const auto chosen = harness.write_chosen(std::string("new ") + file.working_file, content);
    harness.files.answers.push_back(chosen);
    QVERIFY(harness.press(file.reupload));
    // A re-upload prints "Selected:" for every slot, the class slot included, and nothing after
    // it.
    QCOMPARE(harness.take_console_lines(),
             std::vector<std::string>{"Selected: " + chosen.string()});
    QCOMPARE(read_file(harness.folder() / file.working_file), content);
    // The label shows only the chosen file's name, without its folder.
    QCOMPARE(harness.find<QLabel>(file.chosen_name)->text().toStdString(),
             chosen.filename().string());
  }
  QCOMPARE(screen_state(harness), before);
}

void UploadScreenTest::cancellingTheDialogChangesNothing() {
  WindowHarness harness;
  // std::nullopt stands for a dialog the user cancelled; three answers mean three times asked.
  harness.files.answers = {kExamples / "Teacher_Data.csv", std::nullopt, std::nullopt};
  for (const char* name : {"check", "finish", "upload"}) QVERIFY(harness.press(name));
  harness.take_console_lines();
  const QStringList before = screen_state(harness);
  const std::string teachers = read_file(harness.folder() / "Teacher_Data.csv");

  QVERIFY(harness.press("upload2"));      // cancelled upload
  QVERIFY(harness.press("unloadTeach"));  // cancelled re-upload
  QCOMPARE(harness.files.times_asked, 3);
  // Cancelling prints nothing, leaves the screen unchanged, and never creates the class working
  // file or touches the teachers' one.
  QCOMPARE(harness.take_console_lines(), std::vector<std::string>{});
  QCOMPARE(screen_state(harness), before);
  QVERIFY(!harness.window().upload_screen().upload_happend(1));
  QVERIFY(!std::filesystem::exists(harness.folder() / "Class_Data.csv"));
  QCOMPARE(read_file(harness.folder() / "Teacher_Data.csv"), teachers);
}

void UploadScreenTest::aFileThatCannotBeReadChangesNothing() {
  WindowHarness harness;
  harness.answer_with_examples();
  for (const char* name : {"check", "finish", "upload"}) QVERIFY(harness.press(name));
  harness.take_console_lines();
  const QStringList before = screen_state(harness);
  const std::string teachers = read_file(harness.folder() / "Teacher_Data.csv");
  const auto missing = harness.folder() / "no such file.csv";
  // The missing path serves upload2 and the first teachers' re-upload; the third answer serves the
  // second re-upload and is refused with the workbook message checked below.
  harness.files.answers = {
      missing, missing,
      harness.write_chosen("book.csv", std::string("PK\x03\x04", 4) + "[Content_Types].xml")};

  QVERIFY(harness.press("upload2"));
  QVERIFY(harness.press("unloadTeach"));
  QVERIFY(harness.press("unloadTeach"));
  const auto lines = harness.take_console_lines();
  QCOMPARE(lines.size(), std::size_t{3});
  QCOMPARE(lines[0], missing.string() + ": cannot read the file (No such file or directory)");
  // Both missing-file attempts give the same message.
  QCOMPARE(lines[1], lines[0]);
  QCOMPARE(lines[2],
           "book.csv: this is a spreadsheet workbook: save it as CSV UTF-8 and upload that");
  // Three refused files leave the screen, the class slot and the teachers' working file as they
  // were.
  QCOMPARE(screen_state(harness), before);
  QVERIFY(!harness.window().upload_screen().upload_happend(1));
  QCOMPARE(read_file(harness.folder() / "Teacher_Data.csv"), teachers);
  // The user is told in a message box too, in the console's words.
  QCOMPARE(harness.alerts.messages.size(), std::size_t{3});
  for (std::size_t i = 0; i < lines.size(); ++i) QCOMPARE(harness.alerts.messages[i], lines[i]);
}

// Each row offers an example file in the wrong slot, or an empty file; the chosen copy is always
// named teachers_2026.csv, so the message names the chosen file rather than the slot.
void UploadScreenTest::aFileForAnotherSlotIsRefused_data() {
  QTest::addColumn<int>("slot");
  QTest::addColumn<QString>("example");
  QTest::addColumn<QString>("message");
  QTest::newRow("teachers as students")
      << 2 << "Teacher_Data.csv"
      << "teachers_2026.csv looks like the teachers' survey export (32 columns), not the "
         "students'";
  QTest::newRow("classes as teachers")
      << 0 << "Class_Data.csv"
      << "teachers_2026.csv looks like the class list (6 columns), not the teachers'";
  QTest::newRow("students as classes")
      << 1 << "Student_Data.csv"
      << "teachers_2026.csv looks like the students' survey export (47 columns), not the class "
         "list";
  QTest::newRow("an empty file") << 1 << ""
                                 << "teachers_2026.csv is empty: choose the export that holds "
                                    "the answers";
}

void UploadScreenTest::aFileForAnotherSlotIsRefused() {
  QFETCH(int, slot);
  QFETCH(QString, example);
  QFETCH(QString, message);
  WindowHarness harness;
  for (const char* name : {"check", "finish"}) QVERIFY(harness.press(name));
  harness.take_console_lines();
  const QStringList before = screen_state(harness);
  // An empty example name stands for an empty file.
  const std::string content = example.isEmpty() ? "" : read_file(kExamples / example.toStdString());
  harness.files.answers.push_back(harness.write_chosen("teachers_2026.csv", content));

  QVERIFY(harness.press(kButtons[std::size_t(slot)].upload));

  QCOMPARE(harness.take_console_lines(), std::vector<std::string>{message.toStdString()});
  QCOMPARE(harness.alerts.messages, std::vector<std::string>{message.toStdString()});
  // A refused file leaves the screen unchanged, the slot not uploaded and no working file written.
  QCOMPARE(screen_state(harness), before);
  QVERIFY(!harness.window().upload_screen().upload_happend(slot));
  QVERIFY(!std::filesystem::exists(harness.folder() / kButtons[std::size_t(slot)].working_file));
}

void UploadScreenTest::chosenNamesAndConversionsShowBelowTheButtons() {
  WindowHarness harness;
  for (const char* name : {"check", "finish"}) QVERIFY(harness.press(name));
  // Before any upload, no chosen-file label is shown.
  for (const UploadButton& file : kButtons) QVERIFY(!harness.find(file.chosen_name)->isVisible());
  std::string semicolons = read_file(kExamples / "Class_Data.csv");
  // Replacing every comma with a semicolon turns the class list into a semicolon-separated file.
  std::replace(semicolons.begin(), semicolons.end(), ',', ';');
  harness.files.answers = {kExamples / "Teacher_Data.csv",
                           harness.write_chosen("classes 2026.csv", semicolons),
                           kExamples / "Student_Data.csv"};
  harness.take_console_lines();
  for (const UploadButton& file : kButtons) QVERIFY(harness.press(file.upload));

  const auto lines = harness.take_console_lines();
  QVERIFY(std::find(lines.begin(), lines.end(),
                    "classes 2026.csv: read as semicolon-separated and written with commas") !=
          lines.end());
  const QStringList expected = {"Teacher_Data.csv", "classes 2026.csv", "Student_Data.csv"};
  for (const UploadButton& file : kButtons) {
    auto* label = harness.find<QLabel>(file.chosen_name);
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), expected[int(&file - kButtons.data())]);
    // Each label sits 32 pixels below its slot's button.
    QCOMPARE(label->pos(), file.place + QPoint(0, 32));
  }
  // The tooltip holds the chosen name and, in parentheses, the conversion note.
  QCOMPARE(harness.find<QLabel>("Class_chosen")->toolTip(),
           QString("classes 2026.csv\n(read as semicolon-separated and written with commas)"));
  QCOMPARE(harness.find<QLabel>("conversion_notes")->text(),
           QString("classes 2026.csv: read as semicolon-separated and written with commas"));
  // The converted working file must equal the comma-separated example.
  QCOMPARE(read_file(harness.folder() / "Class_Data.csv"), read_file(kExamples / "Class_Data.csv"));

  // Clear All hides the chosen names and the conversion notes as well.
  QVERIFY(harness.press("startOver"));
  for (const UploadButton& file : kButtons) QVERIFY(!harness.find(file.chosen_name)->isVisible());
  QVERIFY(!harness.find("conversion_notes")->isVisible());
}

void UploadScreenTest::longNamesAreCutInTheMiddleAndNotesWrapBelowTheButtons() {
  WindowHarness harness;
  for (const char* name : {"check", "finish"}) QVERIFY(harness.press(name));
  std::string semicolons = read_file(kExamples / "Class_Data.csv");
  std::replace(semicolons.begin(), semicolons.end(), ',', ';');
  const std::string long_name = "Class_Data_semicolon_separated_export_of_the_survey_2026.csv";
  harness.files.answers = {kExamples / "Teacher_Data.csv",
                           harness.write_chosen(long_name, semicolons)};
  QVERIFY(harness.press("upload"));
  QVERIFY(harness.press("upload2"));

  auto* name = harness.find<QLabel>("Class_chosen");
  QVERIFY2(name->text().startsWith("Class_"), qPrintable(name->text()));
  QVERIFY2(name->text().endsWith(".csv"), qPrintable(name->text()));
  // The name is shortened in the middle with U+2026, keeping "Class_" at the start and ".csv" at
  // the end, and fits within 140 pixels plus 2 of slack.
  QVERIFY(name->text().contains(QChar(0x2026)));  // the ellipsis, in the middle
  QVERIFY(name->toolTip().startsWith(QString::fromStdString(long_name)));
  QVERIFY(name->width() <= 140 + 2);

  // The notes wrap inside the screen and cover no button.
  QWidget& screen = *harness.find("frametwo");
  auto* notes = harness.find<QLabel>("conversion_notes");
  QVERIFY(notes->isVisible());
  QVERIFY(notes->wordWrap());
  // The notes must lie inside the screen and overlap no shown button; the shortened name must also
  // stay clear of Clear All.
  QVERIFY(screen.rect().contains(notes->geometry()));
  for (QPushButton* button : screen.findChildren<QPushButton*>()) {
    if (button->isVisible())
      QVERIFY2(!button->geometry().intersects(notes->geometry()), qPrintable(button->objectName()));
  }
  QVERIFY(!name->geometry().intersects(harness.button("startOver")->geometry()));
}

// "Søren Åberg" in Windows-1252 reads as words in Windows-1250 too.
void UploadScreenTest::anUnclearEncodingIsAskedAboutWithTheFirstNames() {
  const std::string classes =
      "Code,Course,T1,T2,T3,Capacity\n60144,S\xF8ren \xC5"
      "berg Studies,y,y,y,30\n";
  // Each pass uses a fresh harness: once the user accepts the shown names, once refuses them.
  for (const bool accepted : {true, false}) {
    WindowHarness harness;
    for (const char* name : {"check", "finish"}) QVERIFY(harness.press(name));
    harness.alerts.answer = accepted;
    harness.files.answers.push_back(harness.write_chosen("classes.csv", classes));

    QVERIFY(harness.press("upload2"));

    // Refusing records a second question, accepting only one; just the first question is compared.
    QCOMPARE(harness.alerts.questions.size(), accepted ? std::size_t{1} : std::size_t{2});
    QCOMPARE(harness.alerts.questions.front(),
             std::string("classes.csv is not UTF-8 text. Read as Windows-1252 (Western "
                         "European), its first names are:\n\nS\xC3\xB8ren \xC3\x85"
                         "berg Studies\n\nAre these names written correctly?"));
    // On acceptance the working file is written in UTF-8; on refusal no working file is written
    // and one message is shown.
    QCOMPARE(harness.window().upload_screen().upload_happend(1), accepted);
    if (accepted) {
      QCOMPARE(read_file(harness.folder() / "Class_Data.csv"),
               std::string("Code,Course,T1,T2,T3,Capacity\n60144,S\xC3\xB8ren \xC3\x85"
                           "berg Studies,y,y,y,30\n"));
    } else {
      QVERIFY(!std::filesystem::exists(harness.folder() / "Class_Data.csv"));
      QCOMPARE(harness.alerts.messages.size(), std::size_t{1});
    }
  }
}

void UploadScreenTest::laterErrorsNameTheChosenFile() {
  WindowHarness harness;
  harness.files.answers = {
      harness.write_chosen("teachers_2026.csv", read_file(kExamples / "Teacher_Data.csv")),
      kExamples / "Class_Data.csv",
      harness.write_chosen("students_2026.csv", read_file(kExamples / "Student_Data.csv"))};
  for (const char* name : {"check", "finish", "upload", "upload2", "upload3"}) {
    QVERIFY(harness.press(name));
  }
  // All files upload fine; removing the working student file afterwards makes Next fail at the
  // check.
  std::filesystem::remove(harness.folder() / "Student_Data.csv");
  harness.take_console_lines();

  QVERIFY(harness.press("finish2"));

  // A later error names the working file and, in parentheses, the file the user chose for it.
  const std::string message =
      "Student_Data.csv (from students_2026.csv): cannot open the file (No such file or "
      "directory)";
  QCOMPARE(harness.take_console_lines(), std::vector<std::string>{message});
  QCOMPARE(harness.alerts.messages, std::vector<std::string>{message});
}

}  // namespace tessivane::testing

QTEST_MAIN(tessivane::testing::UploadScreenTest)
#include "upload_screen_test.moc"
