// Making the named widgets of the screens: every widget carries the name
// the handlers and tests know it by, and its colour from the start.
#pragma once

class QLabel;
class QPushButton;
class QWidget;

namespace tessivane {

QPushButton* make_button(QWidget& screen, const char* name, const char* text, const char* colour);
// A label on the screen's background colour, its lines centred.
QLabel* make_label(QWidget& screen, const char* name, const char* text);
// A label that keeps Qt's own background.
QLabel* make_plain_label(QWidget& screen, const char* name, const char* text);

}  // namespace tessivane
