#include "ui/widgets/text_box.h"

#include <QTextCursor>

namespace tessivane {

TextBox::TextBox(QWidget& screen, const char* name, int lines)
    : QPlainTextEdit(&screen), lines_(lines) {
  setObjectName(name);
  // The boxes only tell; Tab moves on to the next control instead of typing
  // into the box, and the arrow keys still scroll and select.
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setTabChangesFocus(true);
}

void TextBox::insert_at_start(const std::string& text) {
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::Start);
  cursor.insertText(QString::fromStdString(text));
}

void TextBox::keep_selection_colour_unfocused() {
  QPalette colours = palette();
  for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
    colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
  }
  setPalette(colours);
}

QSize TextBox::sizeHint() const {
  const int text_height = lines_ * fontMetrics().lineSpacing();
  const int margins = 2 * static_cast<int>(document()->documentMargin()) + 2 * frameWidth();
  return {QPlainTextEdit::sizeHint().width(), text_height + margins};
}

}  // namespace tessivane
