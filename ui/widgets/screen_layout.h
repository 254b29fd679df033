// The window's layout terms, mapped onto Qt in this one place:
//
//  - stacked: added below the widgets already stacked on the screen, centred
//    horizontally at its natural size; the stack hugs the top of the screen.
//    Stacking a widget that is already stacked changes nothing; stacking one
//    that was taken off adds it at the bottom, with the padding given now.
//  - filling: like stacked, but the widget takes all the room of its host
//    (how the window shows the upload screen).
//  - placed at x, y: moved to that point of its screen at its natural size,
//    outside the stack and drawn over it; placing it again moves it.
//  - taken off the screen (hidden): it keeps its text and colours and can be
//    stacked or placed again.
//  - padding p above and below: free space around a widget in the stack.
//  - internal padding a, b: the widget is made 2a wider and 2b higher than
//    its natural size.
//
// A screen (and the window, whose stack holds the screens) gets its stack by
// owning a StackLayout; the free functions find it through the widget's
// parent.
#pragma once

#include <QPoint>
#include <QVBoxLayout>
#include <vector>

namespace tessivane {

class StackLayout : public QVBoxLayout {
 public:
  explicit StackLayout(QWidget& host);

  void stack(QWidget& widget, int padding, bool fills);
  void remove(QWidget& widget);
  bool holds(const QWidget& widget) const;

 private:
  struct Entry {
    QWidget* widget;
    int padding;
    bool fills;
  };

  // Qt's box layout cannot move an item to the end, so the items are laid
  // anew from the entries after every change.
  void rebuild();

  std::vector<Entry> entries_;
};

void stack(QWidget& widget, int padding = 0);
void fill(QWidget& widget, int padding = 0);
void place_at(QWidget& widget, int x, int y);
inline void place_at(QWidget& widget, QPoint point) { place_at(widget, point.x(), point.y()); }
void take_off_screen(QWidget& widget);
void add_internal_padding(QWidget& widget, int horizontal, int vertical);
// Stacks a box that grows with its screen: at least its natural size plus
// the internal padding, and sharing the screen's free room with the other
// growing boxes. With `fixed_height` it grows only in width.
void stack_growing(QWidget& widget, int horizontal, int vertical, bool fixed_height = false);

// Whether the widget is in its screen's stack now.
bool is_stacked(const QWidget& widget);

}  // namespace tessivane
