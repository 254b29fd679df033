// The window's layout terms on a bare screen: stacking, re-stacking, taking
// off and stacking again, placing over the stack, internal padding.
#include "ui/widgets/screen_layout.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace tessivane::testing {

namespace {

// A shown 400 by 300 host with a StackLayout set to SetNoConstraint, so the layout does not pin
// the host's size and the 400 used in the centring check below stays the width.
struct BareScreen {
  BareScreen() {
    (new StackLayout(host))->setSizeConstraint(QLayout::SetNoConstraint);
    host.resize(400, 300);
    host.show();
  }
  QLabel* label(const char* text) { return new QLabel(text, &host); }
  // activate() makes the layout place its children now; processEvents() then delivers the pending
  // move, resize and show events before any geometry is read.
  void settle() {
    host.layout()->activate();
    QCoreApplication::processEvents();
  }
  QWidget host;
};

}  // namespace

class ScreenLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void restackingChangesNothingAndTakingOffForgetsThePlace();
  void placedWidgetsStandOverTheStack();
};

void ScreenLayoutTest::restackingChangesNothingAndTakingOffForgetsThePlace() {
  BareScreen screen;
  QLabel* first = screen.label("first");
  QLabel* second = screen.label("second");
  // first is stacked with padding 20 and second with none; the padding shows above first (y 20)
  // and again between the two, so for a first label of height 17, second lands at 20 + 17 + 20 =
  // 57.
  stack(*first, 20);
  stack(*second);
  screen.settle();
  QCOMPARE(first->y(), 20);
  QCOMPARE(second->y(), first->geometry().bottom() + 1 + 20);
  // Stacked widgets are centred across the host: a label 60 wide sits at x (400 - 60) / 2 = 170.
  QCOMPARE(first->x(), (400 - first->width()) / 2);

  stack(*first);  // already stacked: keeps its place and its padding
  screen.settle();
  QCOMPARE(first->y(), 20);
  QVERIFY(second->y() > first->y());

  // Taking first off hides it and frees its slot, so second, which has no padding, moves up to y
  // 0.
  take_off_screen(*first);
  screen.settle();
  QVERIFY(first->isHidden());
  QCOMPARE(second->y(), 0);
  stack(*first);  // back at the bottom, without the old padding
  screen.settle();
  QVERIFY(first->isVisible());
  // first comes back right under second, with no gap, because take_off_screen dropped its padding
  // of 20.
  QCOMPARE(first->y(), second->geometry().bottom() + 1);
}

void ScreenLayoutTest::placedWidgetsStandOverTheStack() {
  BareScreen screen;
  QLabel* stacked = screen.label("stacked");
  auto* placed = new QPushButton("placed", &screen.host);
  stack(*stacked);
  // A placed widget keeps its own point and size hint, and stacking "below" afterwards does not
  // move it.
  place_at(*placed, 10, 0);
  stack(*screen.label("below"));
  screen.settle();
  QCOMPARE(placed->pos(), QPoint(10, 0));
  QCOMPARE(placed->size(), placed->sizeHint());
  QVERIFY(!is_stacked(*placed));
  // The stacked label also starts at y 0, so childAt at the button's centre returning the button
  // shows the placed widget lies on top.
  QCOMPARE(screen.host.childAt(placed->geometry().center()), placed);

  place_at(*placed, 100, 50);
  screen.settle();
  QCOMPARE(placed->pos(), QPoint(100, 50));

  QLabel* padded = screen.label("padded");
  const QSize natural = padded->sizeHint();
  // Padding 10 across and 5 down on each side grows the size by twice each: a 50 by 17 hint
  // becomes 70 by 27.
  add_internal_padding(*padded, 10, 5);
  stack(*padded);
  screen.settle();
  QCOMPARE(padded->size(), natural + QSize(20, 10));
}

}  // namespace tessivane::testing

QTEST_MAIN(tessivane::testing::ScreenLayoutTest)
#include "screen_layout_test.moc"
