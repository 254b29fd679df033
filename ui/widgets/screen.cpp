/*
 * Builds a named, frameless screen frame with its own StackLayout, hidden until the window stacks
 * it.
 */
#include "ui/widgets/screen.h"

#include "ui/widgets/colours.h"
#include "ui/widgets/screen_layout.h"

namespace tessivane {

Screen::Screen(QWidget& window, const char* name, int border) : QFrame(&window) {
  setObjectName(name);
  setFrameShape(QFrame::NoFrame);
  setContentsMargins(border, border, border, border);
  set_background(*this, kScreenBackground);
  new StackLayout(*this);
  hide();
}

}  // namespace tessivane
