// A read-only multi-line text box of a given number of lines, as wide as Qt
// makes a text box by default. Messages go in at the very start, above
// everything already there, so the newest message is read first.
#pragma once

#include <QPlainTextEdit>
#include <string>

namespace tessivane {

class TextBox : public QPlainTextEdit {
 public:
  TextBox(QWidget& screen, const char* name, int lines);

  void insert_at_start(const std::string& text);
  // A selection keeps its highlight when the box loses the keyboard focus.
  void keep_selection_colour_unfocused();

  QSize sizeHint() const override;

 private:
  int lines_;
};

}  // namespace tessivane
