// Screen 5, the results: a box of the requested classes that some students
// did not get, one per run that had any, and a box telling where the master
// schedule file is, one per visit from the run screen. Nothing added here is
// ever taken away.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ui/screen.h"

class QPushButton;

namespace tessivane {

class ResultsScreen : public Screen {
 public:
  explicit ResultsScreen(QWidget& window);

  // A new failure box below everything on the screen; each line goes in at
  // the top of the box, in the order given.
  void add_failure_box(const std::vector<std::string>& lines);
  // A new read-only box naming the master schedule file.
  void add_location_box(const std::filesystem::path& master_schedule_file);

  QPushButton& back4() { return *back4_; }

 private:
  void createWidgets();
  void layOut();

  QPushButton* back4_ = nullptr;
};

}  // namespace tessivane
