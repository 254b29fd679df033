// Copying a chosen file into its working file: every kind of line break
// becomes the platform's, every other byte is kept.
#include "model/working_files.h"

#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>

namespace tessivane::testing {

class WorkingFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void lineBreaksBecomeThePlatforms_data();
  void lineBreaksBecomeThePlatforms();
};

// CR LF and a lone CR each become one LF, LF then CR counts as two breaks, no break is added at
// the end, and breaks inside quoted fields are converted as well.
void WorkingFilesTest::lineBreaksBecomeThePlatforms_data() {
  QTest::addColumn<QByteArray>("chosen");
  QTest::addColumn<QByteArray>("working");
  QTest::newRow("CR LF") << QByteArray("a,b\r\n1,2\r\n") << QByteArray("a,b\n1,2\n");
  QTest::newRow("LF") << QByteArray("a,b\n1,2\n") << QByteArray("a,b\n1,2\n");
  QTest::newRow("CR") << QByteArray("a,b\r1,2\r") << QByteArray("a,b\n1,2\n");
  QTest::newRow("mixed, none at the end") << QByteArray("a\r\nb\rc\nd") << QByteArray("a\nb\nc\nd");
  QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << QByteArray("a\n\nb");
  QTest::newRow("inside a quoted field")
      << QByteArray("\"x\r\ny\",z\r\n") << QByteArray("\"x\ny\",z\n");
  // Non-ASCII bytes, a tab and quotes pass through byte for byte.
  QTest::newRow("other bytes kept") << QByteArray("\xEF\xBB\xBFRen\xC3\xA9,\t\"q\"\r\n")
                                    << QByteArray("\xEF\xBB\xBFRen\xC3\xA9,\t\"q\"\n");
  QTest::newRow("empty") << QByteArray() << QByteArray();
}

void WorkingFilesTest::lineBreaksBecomeThePlatforms() {
  QFETCH(QByteArray, chosen);
  QFETCH(QByteArray, working);
  QTemporaryDir folder;
  const std::filesystem::path root = folder.path().toStdString();
  std::ofstream(root / "chosen.csv", std::ios::binary) << chosen.toStdString();
  // The working file already holds other text, so the comparison shows the copy replaces it rather
  // than appending.
  std::ofstream(root / "Class_Data.csv", std::ios::binary) << "the previous upload";

  copy_into_working_file(root / "chosen.csv", root / "Class_Data.csv");

  std::ifstream in(root / "Class_Data.csv", std::ios::binary);
  QCOMPARE(QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(in), {})), working);
  // Exactly two entries remain, the chosen file and the working file, so the copy leaves no extra
  // file in the folder.
  QCOMPARE(std::distance(std::filesystem::directory_iterator(root), {}), 2);
}

}  // namespace tessivane::testing

// No QApplication is created, since this test uses no widgets.
QTEST_APPLESS_MAIN(tessivane::testing::WorkingFilesTest)
#include "working_files_test.moc"
