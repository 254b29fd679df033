// Screen 1, the checklist: what the scheduler should check in the survey
// sheets before uploading them. Its Next button appears once the list has
// been shown.
#pragma once

#include <ostream>

#include "ui/widgets/screen.h"
#include "ui/wizard/window_context.h"

class QLabel;
class QPushButton;

namespace tessivane {

class ChecklistScreen : public Screen {
 public:
  ChecklistScreen(QWidget& window, const WindowContext& context);

  // Shows the checklist lines and Next, and counts the steps on the console.
  void checklist();

  QPushButton& finish() { return *finish_; }

 private:
  void createWidgets();
  void layOut();
  void connectHandlers();

  std::ostream& console_;
  const HandlerGuard& guard_;
  QLabel* title_ = nullptr;
  QPushButton* check_ = nullptr;
  QPushButton* finish_ = nullptr;
  int counter_ = 0;  // checklist steps taken so far
};

}  // namespace tessivane
