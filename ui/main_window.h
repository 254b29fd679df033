// The program's one window: the wizard that leads a school scheduler from
// the checklist to the two schedule files.
#pragma once

#include <QWidget>

namespace tessivane {

class MainWindow : public QWidget {
 public:
  MainWindow();
};

}  // namespace tessivane
