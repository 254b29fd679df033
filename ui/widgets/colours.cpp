#include "ui/widgets/colours.h"

#include <QPalette>
#include <QWidget>

namespace tessivane {

void set_background(QWidget& widget, const char* colour) {
  QPalette palette = widget.palette();
  palette.setColor(widget.backgroundRole(), QColor(colour));
  widget.setPalette(palette);
  // Frames and labels are transparent until told to paint their own
  // background; buttons paint theirs from the Button role anyway.
  if (widget.backgroundRole() == QPalette::Window) widget.setAutoFillBackground(true);
}

void set_text_colour(QWidget& widget, const char* colour) {
  QPalette palette = widget.palette();
  palette.setColor(widget.foregroundRole(), QColor(colour));
  widget.setPalette(palette);
}

QColor background_of(const QWidget& widget) {
  return widget.palette().color(widget.backgroundRole());
}

}  // namespace tessivane
