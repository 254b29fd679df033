// The real dialogs of the window, answered from the keyboard as a user
// would: a question about losing work answers No to a stray Enter.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "ui/desktop_collaborators.h"

namespace tessivane::testing {

class DesktopDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void aQuestionAnswersNoToEnterAndEscape_data();
  void aQuestionAnswersNoToEnterAndEscape();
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

}  // namespace tessivane::testing

QTEST_MAIN(tessivane::testing::DesktopDialogsTest)
#include "desktop_dialogs_test.moc"
