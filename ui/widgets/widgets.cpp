/*
 * Builds the named buttons and labels of the screens, each with its colour set at creation. The
 * buttons click on a plain Enter and draw their own focus frame over the style's painting.
 */
#include "ui/widgets/widgets.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include "ui/widgets/colours.h"

namespace tessivane {

namespace {

constexpr int kFocusFrameWidth = 2;
constexpr int kFocusFrameInset = 3;

}  // namespace

WizardButton::WizardButton(const char* text, QWidget& parent) : QPushButton(text, &parent) {}

void WizardButton::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Any other key, or Enter with a modifier, goes to the base class, so Space still presses the
  // button there.
  if (!enter || event->modifiers() != Qt::NoModifier) {
    QPushButton::keyPressEvent(event);
    return;
  }
  click();
}

void WizardButton::paintEvent(QPaintEvent* event) {
  // The frame is drawn after the base paint so that it lies over the button's own colour; an inset
  // of 3 px keeps the 2 px pen inside the button's edge.
  QPushButton::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  painter.setPen(QPen(QColor(kFocusFrame), kFocusFrameWidth));
  painter.drawRect(
      rect().adjusted(kFocusFrameInset, kFocusFrameInset, -kFocusFrameInset, -kFocusFrameInset));
}

QPushButton* make_button(QWidget& screen, const char* name, const char* text, const char* colour) {
  auto* button = new WizardButton(text, screen);
  button->setObjectName(name);
  set_background(*button, colour);
  return button;
}

// Reuses make_plain_label, then paints the label in the screen colour.
QLabel* make_label(QWidget& screen, const char* name, const char* text) {
  QLabel* label = make_plain_label(screen, name, text);
  set_background(*label, kScreenBackground);
  return label;
}

QLabel* make_plain_label(QWidget& screen, const char* name, const char* text) {
  auto* label = new QLabel(text, &screen);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace tessivane
