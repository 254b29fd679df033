// The real dialogs of the window, answered as a user would: a question
// about losing work answers No to a stray Enter, and the file dialog opens
// in the folder of the last file chosen.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "ui/wizard/desktop_collaborators.h"

namespace tessivane::testing {

class DesktopDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void aQuestionAnswersNoToEnterAndEscape_data();
  void aQuestionAnswersNoToEnterAndEscape();
  void theFileDialogOpensWhereTheLastFileWasChosen();
};

void DesktopDialogsTest::aQuestionAnswersNoToEnterAndEscape_data() {
  QTest::addColumn<int>("key");
  QTest::newRow("Enter") << int(Qt::Key_Return);
  QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void DesktopDialogsTest::aQuestionAnswersNoToEnterAndEscape() {
  QFETCH(int, key);
  QWidget window;
  window.show();
  QString default_button;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    default_button = box->defaultButton() ? box->defaultButton()->text() : QString();
    QTest::keyClick(box, Qt::Key(key));
  });
  MessageBoxAlerts alerts;
  QVERIFY(!alerts.confirm(window, "A schedule is being made. Stop it and close Tessivane?"));
  QCOMPARE(default_button, QString("&No"));
}

// Answers the file dialog that is about to open with `file`, noting the
// folder it opened in.
void answer_file_dialog(const QString& file, QString& opened_in) {
  QTimer::singleShot(0, [file, &opened_in] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    opened_in = dialog->directory().absolutePath();
    dialog->selectFile(file);
    QMetaObject::invokeMethod(dialog, "accept");
  });
}

void DesktopDialogsTest::theFileDialogOpensWhereTheLastFileWasChosen() {
  QTemporaryDir exports;
  const QString file = QDir(exports.path()).filePath("Student_Data.csv");
  std::ofstream(file.toStdString()) << "x";
  QWidget window;
  window.show();
  DialogFileChooser chooser;
  QString opened_in;
  answer_file_dialog(file, opened_in);
  const auto first = chooser.choose(window);
  QVERIFY(first.has_value());
  QCOMPARE(QString::fromStdString(first->string()), file);

  answer_file_dialog(file, opened_in);
  QVERIFY(chooser.choose(window).has_value());
  QCOMPARE(opened_in, QDir(exports.path()).absolutePath());
}

}  // namespace tessivane::testing

QTEST_MAIN(tessivane::testing::DesktopDialogsTest)
#include "desktop_dialogs_test.moc"
