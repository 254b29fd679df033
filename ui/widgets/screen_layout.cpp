/*
 * Keeps a per-host list of stacked widgets and relays the Qt box layout from that list after every
 * change. The free functions reach the list through the widget's parent, so a widget can only be
 * stacked on a parent that owns a StackLayout.
 */
#include "ui/widgets/screen_layout.h"

#include <QHBoxLayout>
#include <QWidget>
#include <algorithm>
#include <stdexcept>

namespace tessivane {

namespace {

// Returns null when the widget has no parent or its parent's layout is not a StackLayout.
StackLayout* stack_of(const QWidget& widget) {
  const QWidget* host = widget.parentWidget();
  return host ? dynamic_cast<StackLayout*>(host->layout()) : nullptr;
}

// Used by the stacking calls, where a missing stack is a programming error; the error message
// names the widget.
StackLayout& required_stack_of(const QWidget& widget) {
  StackLayout* layout = stack_of(widget);
  if (!layout) {
    throw std::logic_error("stacking " + widget.objectName().toStdString() +
                           ", whose screen has no stack");
  }
  return *layout;
}

}  // namespace

StackLayout::StackLayout(QWidget& host) : QVBoxLayout(&host) {
  // Stacked widgets touch one another; only their paddings part them.
  setSpacing(0);
  setContentsMargins(0, 0, 0, 0);
  rebuild();
}

void StackLayout::stack(QWidget& widget, int padding, bool fills) {
  // A second stack call is ignored, so the first padding and fill setting stay in force.
  if (holds(widget)) return;
  entries_.push_back({&widget, padding, fills});
  rebuild();
}

void StackLayout::remove(QWidget& widget) {
  std::erase_if(entries_, [&](const Entry& entry) { return entry.widget == &widget; });
  rebuild();
}

bool StackLayout::holds(const QWidget& widget) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& entry) { return entry.widget == &widget; });
}

// Deleting the taken layout items does not delete their widgets. Example: a non-filling entry with
// padding 20 becomes 20 px of space, the centred widget, then 20 px more.
void StackLayout::rebuild() {
  while (QLayoutItem* item = takeAt(0)) delete item;
  bool something_fills = false;
  for (const Entry& entry : entries_) {
    if (entry.padding > 0) addSpacing(entry.padding);
    if (entry.fills) {
      auto* row = new QHBoxLayout;
      // A filling widget gets its padding as side margins as well, and stretch 1 lets it share the
      // free height.
      row->setContentsMargins(entry.padding, 0, entry.padding, 0);
      row->addWidget(entry.widget);
      addLayout(row, 1);
      something_fills = true;
    } else {
      addWidget(entry.widget, 0, Qt::AlignHCenter);
    }
    if (entry.padding > 0) addSpacing(entry.padding);
  }
  // With nothing stretching, this trailing stretch takes the spare room and keeps the stack at the
  // top.
  if (!something_fills) addStretch(1);
}

void stack(QWidget& widget, int padding) {
  required_stack_of(widget).stack(widget, padding, false);
  widget.show();
}

void fill(QWidget& widget, int padding) {
  required_stack_of(widget).stack(widget, padding, true);
  widget.show();
}

void place_at(QWidget& widget, int x, int y) {
  // The widget leaves the stack first so the layout does not pull it back into place.
  if (StackLayout* layout = stack_of(widget); layout && layout->holds(widget)) {
    layout->remove(widget);
  }
  widget.adjustSize();
  widget.move(x, y);
  widget.raise();
  widget.show();
}

void take_off_screen(QWidget& widget) {
  widget.hide();
  if (StackLayout* layout = stack_of(widget); layout && layout->holds(widget)) {
    layout->remove(widget);
  }
}

void add_internal_padding(QWidget& widget, int horizontal, int vertical) {
  // The natural size, not the one an earlier padding fixed.
  widget.setMinimumSize(0, 0);
  widget.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // Example: a natural size of 80x30 with padding 10, 5 becomes a fixed 100x40.
  widget.setFixedSize(widget.sizeHint() + QSize(2 * horizontal, 2 * vertical));
}

void stack_growing(QWidget& widget, int horizontal, int vertical, bool fixed_height) {
  widget.setMinimumSize(0, 0);
  widget.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // Example: a natural size of 80x30 with padding 10, 5 gives a minimum of 100x40; the horizontal
  // value is also used as the stack padding.
  widget.setMinimumSize(widget.sizeHint() + QSize(2 * horizontal, 2 * vertical));
  if (fixed_height) widget.setMaximumHeight(widget.minimumHeight());
  required_stack_of(widget).stack(widget, horizontal, true);
  widget.show();
}

bool is_stacked(const QWidget& widget) {
  const StackLayout* layout = stack_of(widget);
  return layout && layout->holds(widget);
}

}  // namespace tessivane
