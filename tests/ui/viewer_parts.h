// A schedule viewer on its own for a test, with what it works with: a
// scratch working folder, the console and alerts recorded, the test's
// dialogs and the window's versions.
#pragma once

#include <QTemporaryDir>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/ui/window_harness.h"
#include "ui/viewer/schedule_viewer.h"
#include "ui/widgets/handler_guard.h"
#include "versions/version_keeper.h"

namespace tessivane::testing {

template <class Dialogs>
struct ViewerParts {
  // A file of the working folder, as it is on disk.
  std::string read(const std::string& name) const {
    std::ifstream in(folder / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  QTemporaryDir scratch;
  std::filesystem::path folder{scratch.path().toStdString()};
  std::ostringstream console;
  RecordingAlerts alerts;
  QWidget window;
  HandlerGuard guard{window, console, alerts};
  Dialogs dialogs;
  VersionKeeper keeper;
  ScheduleViewer viewer{dialogs, guard};
};

}  // namespace tessivane::testing
