// A window driven offscreen for tests: a fresh folder for its working and
// schedule files, the console captured, the file dialog answered from a
// script, the pause and the message boxes recorded instead of waited for.
#pragma once

#include <QCoreApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ui/widgets/colours.h"
#include "ui/wizard/main_window.h"

namespace tessivane::testing {

inline const std::filesystem::path kExamples = TESSIVANE_EXAMPLES;

class ScriptedFiles : public FileChooser {
 public:
  std::optional<std::filesystem::path> choose(QWidget&) override {
    ++times_asked;
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }

  // An empty answer is a cancelled dialog.
  std::deque<std::optional<std::filesystem::path>> answers;
  int times_asked = 0;
};

// Records each pause and, during it, does what the test asks of the user.
class RecordingPause : public Pause {
 public:
  void pause(int seconds, RunInputGate&, const std::function<void(int)>& seconds_left) override {
    pauses.push_back(seconds);
    tell_seconds_left = seconds_left;
    if (during) during();
    tell_seconds_left = nullptr;
  }
  std::vector<int> pauses;
  std::function<void()> during;
  // During the pause: tells the window how many seconds are left.
  std::function<void(int)> tell_seconds_left;
};

class RecordingAlerts : public Alerts {
 public:
  void warn(QWidget&, const std::string& message) override { messages.push_back(message); }
  bool confirm(QWidget&, const std::string& question) override {
    questions.push_back(question);
    return answer;
  }
  std::vector<std::string> messages;
  std::vector<std::string> questions;
  bool answer = true;
};

inline const std::vector<const char*> kScreens = {"frame", "frametwo", "framethree", "framefour",
                                                  "framefive"};

class WindowHarness {
 public:
  // `folder` empty: the window works in a fresh folder of its own. With
  // `real_pause` the run waits its full pause in the window's event loop.
  explicit WindowHarness(std::optional<std::filesystem::path> folder = std::nullopt,
                         bool real_pause = false)
      : folder_(folder ? *folder : root() / "work"),
        window_(std::make_unique<MainWindow>(WindowSetup{
            folder_, &console, &files, real_pause ? nullptr : &pause, &alerts, std::uint64_t{7}})) {
    std::filesystem::create_directories(root() / "chosen");
    std::filesystem::create_directories(root() / "work");
    window_->show();
    settle();
  }

  MainWindow& window() { return *window_; }
  const std::filesystem::path& folder() const { return folder_; }

  // A file the user could pick in the dialog (outside the working folder).
  std::filesystem::path write_chosen(const std::string& name, const std::string& content) {
    const auto file = root() / "chosen" / name;
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }

  // The next dialogs pick the example school's teacher, class and student files.
  void answer_with_examples() {
    for (const char* name : {"Teacher_Data.csv", "Class_Data.csv", "Student_Data.csv"}) {
      files.answers.push_back(kExamples / name);
    }
  }

  template <class Widget = QWidget>
  Widget* find(const char* name) {
    return window_->findChild<Widget*>(name);
  }
  QPushButton* button(const char* name) { return find<QPushButton>(name); }

  // Clicks the named button as the user would; false when the user could
  // not, because it is not on screen.
  [[nodiscard]] bool press(const char* name) {
    QPushButton* target = button(name);
    if (!target || !target->isVisible()) return false;
    QTest::mouseClick(target, Qt::LeftButton);
    settle();
    return true;
  }

  // The screen on show; "" when none or several are.
  QString shown_screen() {
    QString shown;
    for (const char* name : kScreens) {
      if (!find(name)->isVisible()) continue;
      if (!shown.isEmpty()) return "";
      shown = name;
    }
    return shown;
  }

  // Checklist, Next, the three example files, Next: on the student check screen.
  [[nodiscard]] bool reach_student_check() {
    answer_with_examples();
    for (const char* name : {"check", "finish", "upload", "upload2", "upload3", "finish2"}) {
      if (!press(name)) return false;
    }
    return shown_screen() == "framethree";
  }

  // Lines printed since the last call.
  std::vector<std::string> take_console_lines() {
    std::vector<std::string> lines;
    std::istringstream text(console.str());
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    console.str("");
    return lines;
  }

  // Lets Qt lay out whatever the last action changed.
  static void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }

  std::ostringstream console;
  ScriptedFiles files;
  RecordingPause pause;
  RecordingAlerts alerts;

 private:
  std::filesystem::path root() const { return temporary_.path().toStdString(); }

  QTemporaryDir temporary_;
  std::filesystem::path folder_;
  std::unique_ptr<MainWindow> window_;
};

// The stacked widgets of a screen in their order on screen, top to bottom.
template <class Widget = QWidget>
std::vector<Widget*> visible_in_order(QWidget& screen, const char* name) {
  std::vector<Widget*> found;
  for (Widget* widget : screen.findChildren<Widget*>(name)) {
    if (widget->isVisible()) found.push_back(widget);
  }
  // Top to bottom, and left to right along one row.
  std::sort(found.begin(), found.end(), [](Widget* a, Widget* b) {
    return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
  });
  return found;
}

}  // namespace tessivane::testing
