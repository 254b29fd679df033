// Viewer dialogs that answer nothing: every dialog counts as cancelled or
// declined, so a test or a benchmark overrides only the ones it scripts.
#pragma once

#include "ui/viewer/viewer_dialogs.h"

namespace tessivane::testing {

class QuietViewerDialogs : public ViewerDialogs {
 public:
  std::optional<std::filesystem::path> choose_export_folder(QWidget&) override { return {}; }
  bool confirm_replace(QWidget&, const std::vector<std::filesystem::path>&) override {
    return false;
  }
  std::optional<std::filesystem::path> choose_pdf_file(QWidget&, const std::string&) override {
    return {};
  }
  bool print(QWidget&, const Timetable&, const std::string&) override { return false; }
};

}  // namespace tessivane::testing
