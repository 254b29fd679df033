/*
 * Creates named buttons and labels parented to the screen, which then owns and deletes them;
 * make_label is make_plain_label plus the screen's background colour.
 */
#include "ui/widgets.h"

#include <QLabel>
#include <QPushButton>

#include "ui/colours.h"

namespace tessivane {

QPushButton* make_button(QWidget& screen, const char* name, const char* text, const char* colour) {
  auto* button = new QPushButton(text, &screen);
  button->setObjectName(name);
  set_background(*button, colour);
  return button;
}

QLabel* make_label(QWidget& screen, const char* name, const char* text) {
  QLabel* label = make_plain_label(screen, name, text);
  set_background(*label, kScreenBackground);
  return label;
}

QLabel* make_plain_label(QWidget& screen, const char* name, const char* text) {
  auto* label = new QLabel(text, &screen);
  label->setObjectName(name);
  // Centred both ways, so short and multi-line texts sit in the middle of the label.
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace tessivane
