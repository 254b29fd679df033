#include "ui/wizard/student_check_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "ui/widgets/colours.h"
#include "ui/widgets/screen_layout.h"
#include "ui/widgets/text_box.h"
#include "ui/widgets/widgets.h"

namespace tessivane {

namespace {

constexpr int kBoxLines = 10;
constexpr int kBoxPadding = 10;

}  // namespace

StudentCheckScreen::StudentCheckScreen(QWidget& window, const WindowContext& context)
    : Screen(window, "framethree"), folder_(context.folder), console_(context.console) {
  createWidgets();
  layOut();
  connectHandlers();
}

void StudentCheckScreen::createWidgets() {
  description_ = make_label(*this, "description", "Please check for any errors displayed below.");
  student_error_ = new TextBox(*this, "Student_error", kBoxLines);
  // The box scrolls through the scrollbar below Next instead of its own.
  student_error_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  finish3_ = make_button(*this, "finish3", "Next", kOrdinaryButton);
  scrollbar_ = new QScrollBar(Qt::Vertical, this);
  scrollbar_->setObjectName("scrollbar");
  back2_ = make_button(*this, "back2", "Back", kOrdinaryButton);
}

void StudentCheckScreen::layOut() {
  stack(*description_);
  stack_growing(*student_error_, kBoxPadding, kBoxPadding);
  stack(*finish3_);
  stack(*scrollbar_);
  place_at(*back2_, 0, 200);
}

void StudentCheckScreen::connectHandlers() {
  // The box's own (hidden) scrollbar and the one on the screen follow each
  // other: moving either scrolls the box.
  QScrollBar* box_scrolling = student_error_->verticalScrollBar();
  scrollbar_->setRange(box_scrolling->minimum(), box_scrolling->maximum());
  connect(box_scrolling, &QScrollBar::rangeChanged, scrollbar_, &QScrollBar::setRange);
  connect(box_scrolling, &QScrollBar::valueChanged, scrollbar_, &QScrollBar::setValue);
  connect(scrollbar_, &QScrollBar::valueChanged, box_scrolling, &QScrollBar::setValue);
}

void StudentCheckScreen::prelim() {
  const StudentCheckReport report = check_.prelim(folder_, console_);
  // The box shows this check alone, so that an earlier file's errors are
  // not taken for the current file's.
  student_error_->clear();
  for (const std::string& text : report.box_insertions) student_error_->insert_at_start(text);
  set_background(*finish3_, report.all_students_correct ? kPressNext : kOrdinaryButton);
}

}  // namespace tessivane
