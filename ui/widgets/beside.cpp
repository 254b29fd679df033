/*
 * Installs a Follower, owned by the widget, as an event filter on the anchor, and repositions the
 * widget whenever the anchor moves, resizes or is shown.
 */
#include "ui/widgets/beside.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include "ui/widgets/screen_layout.h"

namespace tessivane {

namespace {

class Follower : public QObject {
 public:
  Follower(QWidget& widget, QWidget& anchor, int gap)
      : QObject(&widget), widget_(widget), anchor_(anchor), gap_(gap) {}

  // right() is x plus width minus 1, so an anchor at x 10 and width 100 puts the widget at 110
  // plus gap.
  void follow() { place_at(widget_, anchor_.geometry().right() + 1 + gap_, anchor_.y()); }

  bool eventFilter(QObject*, QEvent* event) override {
    const auto type = event->type();
    if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show) follow();
    return false;
  }

 private:
  QWidget& widget_;
  QWidget& anchor_;
  int gap_;
};

}  // namespace

void keep_beside(QWidget& widget, QWidget& anchor, int gap) {
  auto* follower = new Follower(widget, anchor, gap);
  anchor.installEventFilter(follower);
  follower->follow();
}

}  // namespace tessivane
