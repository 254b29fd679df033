// Keeping a widget beside another on a screen: placed to the anchor's right,
// top edges level, and moved again whenever the anchor moves or is resized.
// The anchor keeps its place in the screen's stack; the widget stays out of
// it, so nothing stacked on the screen shifts.
#pragma once

class QWidget;

namespace tessivane {

void keep_beside(QWidget& widget, QWidget& anchor, int gap);

}  // namespace tessivane
