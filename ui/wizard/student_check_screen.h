// Screen 3, the student data check: lists the students of the student file
// last uploaded who did not request exactly 15 classes, and turns Next green
// when nobody is flagged. The check is advisory: Next works in either colour.
#pragma once

#include <filesystem>
#include <ostream>

#include "ui/widgets/screen.h"
#include "ui/wizard/student_data_check.h"
#include "ui/wizard/window_context.h"

class QLabel;
class QPushButton;
class QScrollBar;

namespace tessivane {

class TextBox;

class StudentCheckScreen : public Screen {
 public:
  StudentCheckScreen(QWidget& window, const WindowContext& context);

  // Checks the student working file and shows what it found. Raises an
  // InputError, with nothing shown, when the file cannot be read.
  void prelim();

  QPushButton& back2() { return *back2_; }
  QPushButton& finish3() { return *finish3_; }

 private:
  void createWidgets();
  void layOut();
  void connectHandlers();

  std::filesystem::path folder_;
  std::ostream& console_;
  StudentDataCheck check_;
  QLabel* description_ = nullptr;
  TextBox* student_error_ = nullptr;
  QPushButton* finish3_ = nullptr;
  QScrollBar* scrollbar_ = nullptr;
  QPushButton* back2_ = nullptr;
};

}  // namespace tessivane
