// The upload screen: the green highlight on the next file to upload, the
// re-upload buttons, Next once all three files are in, Clear All, and the
// working files that every upload and re-upload writes.
#include "ui/upload_screen.h"

#include <QTest>

#include "tests/ui/window_harness.h"

namespace tessivane::testing {

namespace {

struct UploadButton {
  const char* upload;
  const char* reupload;
  QPoint place;
  const char* working_file;
  const char* console_word;
};

const std::vector<UploadButton> kButtons = {
    {"upload", "unloadTeach", {100, 75}, "Teacher_Data.csv", "Selected:"},
    {"upload2", "unloadClass", {250, 75}, "Class_Data.csv", "Selected test:"},
    {"upload3", "unloadStudents", {400, 75}, "Student_Data.csv", "Selected:"},
};

std::string read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the user sees on the upload screen: each button shown, where and in
// which colour, and its text, by name.
QStringList screen_state(WindowHarness& harness) {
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
  std::vector<bool> uploaded(3, false);
  for (int index : order) {
    const UploadButton& file = kButtons[std::size_t(index)];
    const auto chosen =
        harness.write_chosen(std::string("chosen ") + file.working_file, "a,b\n1,2\n");
    harness.files.answers.push_back(chosen);
    QVERIFY(harness.press(file.upload));
    uploaded[std::size_t(index)] = true;

    QCOMPARE(harness.take_console_lines(),
             (std::vector<std::string>{std::string(file.console_word) + " " + chosen.string(),
                                       "Tripwire"}));
    QCOMPARE(read_file(harness.folder() / file.working_file), std::string("a,b\n1,2\n"));
    bool highlighted = false;
    for (std::size_t b = 0; b < kButtons.size(); ++b) {
      QPushButton* upload = harness.button(kButtons[b].upload);
      QPushButton* reupload = harness.button(kButtons[b].reupload);
      QCOMPARE(upload->isVisible(), !uploaded[b]);
      QCOMPARE(reupload->isVisible(), bool(uploaded[b]));
      QCOMPARE((uploaded[b] ? reupload : upload)->pos(), kButtons[b].place);
      if (uploaded[b]) continue;
      QCOMPARE(background_of(*upload), QColor(highlighted ? "#FFEBB0" : "#00AA00"));
      highlighted = true;
    }
    const bool all_in = std::all_of(uploaded.begin(), uploaded.end(), [](bool in) { return in; });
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
    const auto chosen = harness.write_chosen(std::string("new ") + file.working_file, "x,y\n3,4\n");
    harness.files.answers.push_back(chosen);
    QVERIFY(harness.press(file.reupload));
    QCOMPARE(harness.take_console_lines(),
             std::vector<std::string>{"Selected: " + chosen.string()});
    QCOMPARE(read_file(harness.folder() / file.working_file), std::string("x,y\n3,4\n"));
  }
  QCOMPARE(screen_state(harness), before);
}

void UploadScreenTest::cancellingTheDialogChangesNothing() {
  WindowHarness harness;
  harness.files.answers = {kExamples / "Teacher_Data.csv", std::nullopt, std::nullopt};
  for (const char* name : {"check", "finish", "upload"}) QVERIFY(harness.press(name));
  harness.take_console_lines();
  const QStringList before = screen_state(harness);
  const std::string teachers = read_file(harness.folder() / "Teacher_Data.csv");

  QVERIFY(harness.press("upload2"));      // cancelled upload
  QVERIFY(harness.press("unloadTeach"));  // cancelled re-upload
  QCOMPARE(harness.files.times_asked, 3);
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
  harness.files.answers = {missing, missing, harness.write_chosen("latin1.csv", "Ren\xe9\n")};

  QVERIFY(harness.press("upload2"));
  QVERIFY(harness.press("unloadTeach"));
  QVERIFY(harness.press("unloadTeach"));
  const auto lines = harness.take_console_lines();
  QCOMPARE(lines.size(), std::size_t{3});
  QCOMPARE(lines[0], missing.string() + ": cannot read the file (No such file or directory)");
  QCOMPARE(lines[1], lines[0]);
  QVERIFY(lines[2].ends_with("latin1.csv: the file is not UTF-8 text"));
  QCOMPARE(screen_state(harness), before);
  QVERIFY(!harness.window().upload_screen().upload_happend(1));
  QCOMPARE(read_file(harness.folder() / "Teacher_Data.csv"), teachers);
  // The user is told in a message box too, in the console's words.
  QCOMPARE(harness.alerts.messages.size(), std::size_t{3});
  for (std::size_t i = 0; i < lines.size(); ++i) QCOMPARE(harness.alerts.messages[i], lines[i]);
}

}  // namespace tessivane::testing

QTEST_MAIN(tessivane::testing::UploadScreenTest)
#include "upload_screen_test.moc"
