// Making the named widgets of the screens: every widget carries the name
// the handlers and tests know it by, and its colour from the start.
//
// The window's buttons work from the keyboard as a user expects: Enter (as
// well as Space) presses the focused button, and the focused button carries
// a frame that shows on every colour the buttons have.
#pragma once

#include <QPushButton>

class QLabel;
class QWidget;

namespace tessivane {

class WizardButton : public QPushButton {
 public:
  WizardButton(const char* text, QWidget& parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

// The colour of the focus frame.
inline constexpr const char* kFocusFrame = "#1A3FD0";

QPushButton* make_button(QWidget& screen, const char* name, const char* text, const char* colour);
// A label on the screen's background colour, its lines centred.
QLabel* make_label(QWidget& screen, const char* name, const char* text);
// A label that keeps Qt's own background.
QLabel* make_plain_label(QWidget& screen, const char* name, const char* text);

}  // namespace tessivane
