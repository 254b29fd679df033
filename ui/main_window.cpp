/*
 * Gives the window its title, a 700 by 500 size and a light blue background, and centres it on the
 * primary screen when one exists.
 */
#include "ui/main_window.h"

#include <QGuiApplication>
#include <QScreen>

namespace tessivane {

namespace {
constexpr int kWidth = 700;
constexpr int kHeight = 500;
}  // namespace

MainWindow::MainWindow() {
  setWindowTitle("Tessivane");
  resize(kWidth, kHeight);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    move((area.width() - kWidth) / 2, (area.height() - kHeight) / 2);
  }
  setStyleSheet("background-color: #E0EAFF;");
}

}  // namespace tessivane
