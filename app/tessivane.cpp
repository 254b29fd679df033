// The window program: builds the window, shows it and hands control to Qt.
#include <QApplication>

#include "ui/main_window.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  tessivane::MainWindow window;
  window.show();
  return QApplication::exec();
}
