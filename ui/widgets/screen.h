// A screen of the window: a frame on the screen background with its own
// stack. Screens are built once, hidden, and never rebuilt: the window only
// stacks them or takes them off, and whatever was added to one stays.
#pragma once

#include <QFrame>

namespace tessivane {

class Screen : public QFrame {
 public:
  // `border` is free space inside the frame's edge, drawn in the screen's
  // own colour.
  Screen(QWidget& window, const char* name, int border = 0);
};

}  // namespace tessivane
