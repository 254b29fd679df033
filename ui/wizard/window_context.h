// What the window hands each of its screens: the folder of the working and
// schedule files, the console, the desktop collaborators and the guard that
// every handler runs under.
#pragma once

#include <filesystem>
#include <ostream>

#include "ui/widgets/collaborators.h"
#include "ui/widgets/handler_guard.h"

namespace tessivane {

struct WindowContext {
  std::filesystem::path folder;
  std::ostream& console;
  FileChooser& file_chooser;
  Pause& pause;
  Alerts& alerts;
  const HandlerGuard& guard;
};

}  // namespace tessivane
