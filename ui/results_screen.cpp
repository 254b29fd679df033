#include "ui/results_screen.h"

#include <QPushButton>

#include "ui/colours.h"
#include "ui/result_texts.h"
#include "ui/screen_layout.h"
#include "ui/text_box.h"
#include "ui/widgets.h"

namespace tessivane {

namespace {

constexpr int kFailureBoxLines = 10;
constexpr int kLocationBoxLines = 2;
constexpr int kBoxPadding = 10;
constexpr int kBorder = 1;

}  // namespace

ResultsScreen::ResultsScreen(QWidget& window) : Screen(window, "framefive", kBorder) {
  createWidgets();
  layOut();
}

void ResultsScreen::createWidgets() {
  back4_ = make_button(*this, "back4", "Back", kOrdinaryButton);
}

void ResultsScreen::layOut() { stack(*back4_); }

void ResultsScreen::add_failure_box(const std::vector<std::string>& lines) {
  auto* box = new TextBox(*this, "failure_text_box", kFailureBoxLines);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  add_internal_padding(*box, kBoxPadding, kBoxPadding);
  stack(*box);
  for (const std::string& line : lines) box->insert_at_start(line);
}

void ResultsScreen::add_location_box(const std::filesystem::path& master_schedule_file) {
  auto* box = new TextBox(*this, "loction", kLocationBoxLines);
  box->setFrameShape(QFrame::NoFrame);
  box->insert_at_start(location_text(master_schedule_file));
  add_internal_padding(*box, kBoxPadding, kBoxPadding);
  stack(*box);
  box->setReadOnly(true);
  box->keep_selection_colour_unfocused();
}

}  // namespace tessivane
