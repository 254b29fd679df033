/*
 * Screen one stacks a title and a Checklist button. Each press of the button advances a step
 * counter seven times, printing every step, stacking the checklist line for each step from 1 to 6
 * and stacking Next.
 */
#include "ui/wizard/checklist_screen.h"

#include <QLabel>
#include <QPushButton>
#include <array>

#include "model/render.h"
#include "ui/widgets/colours.h"
#include "ui/widgets/screen_layout.h"
#include "ui/widgets/widgets.h"

namespace tessivane {

namespace {

// Entry 0 is a placeholder that is never shown: the lines are numbered by
// the step counter, which starts at 1.
constexpr std::array<const char*, 7> kCheck = {
    "Default",
    "Please check this list to ensure that the code runs smoothly:",
    "1. Check number of students is accurate",
    "2. Check number of teachers is accurate",
    "3. Check that the sheet has right number of columns",
    "4. Check google sheet has, teacher, class and student data",
    "5. Check that the number of classes input by students is accurate",
};

constexpr int kStepsPerPress = 7;
constexpr int kCheckButtonPadding = 20;

}  // namespace

ChecklistScreen::ChecklistScreen(QWidget& window, const WindowContext& context)
    : Screen(window, "frame"), console_(context.console), guard_(context.guard) {
  createWidgets();
  layOut();
  connectHandlers();
}

void ChecklistScreen::createWidgets() {
  title_ = make_label(*this, "Title", "Brolleth Google Sheet Checklist");
  check_ = make_button(*this, "check", "Checklist", kOrdinaryButton);
  set_text_colour(*check_, "#000000");
  finish_ = make_button(*this, "finish", "Next", kOrdinaryButton);
}

void ChecklistScreen::layOut() {
  stack(*title_);
  stack(*check_, kCheckButtonPadding);
  // Next starts off the stack and is first stacked by a press of Checklist.
  take_off_screen(*finish_);
}

void ChecklistScreen::connectHandlers() {
  guard_.connect(*check_, [this] { checklist(); });
}

void ChecklistScreen::checklist() {
  // Checklist is already stacked, so this stack call changes nothing.
  set_background(*check_, kOrdinaryButton);
  stack(*check_, kCheckButtonPadding);
  set_background(*finish_, kOrdinaryButton);
  stack(*finish_);
  for (int step = 0; step < kStepsPerPress; ++step) {
    ++counter_;
    console_line(console_, counter_);
    // Past the last entry every press only re-stacks Next, which is already there.
    if (counter_ > static_cast<int>(kCheck.size()) - 1) {
      stack(*finish_);
      continue;
    }
    // Each line is a new label with the same object name, owned by the screen.
    QLabel* line = make_label(*this, "checklist_line", kCheck[static_cast<std::size_t>(counter_)]);
    stack(*line);
  }
}

}  // namespace tessivane
