// The export settings dialog: the school's name and the first and last day
// of each trimester, which the OneRoster bundle needs. Picking a school year
// fills in that year's default dates (1 September to 30 June in three equal
// trimesters). OK is refused, with the problem named under the fields,
// while the name is empty or the dates are out of order.
#pragma once

#include <QDialog>
#include <array>

#include "reports/roster_settings.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace tessivane {

class ExportSettingsDialog : public QDialog {
 public:
  ExportSettingsDialog(const RosterSettings& current, QWidget* parent);

  // What the fields hold now, checked or not.
  RosterSettings settings() const;

  // Handlers, one per user action.
  void use_school_year();
  void accept() override;

  QLineEdit& school_name() { return *school_name_; }
  QSpinBox& school_year() { return *school_year_; }
  QDateEdit& date(std::size_t trimester, bool last) { return *dates_[trimester * 2 + last]; }
  QLabel& problem() { return *problem_; }

 private:
  void createWidgets(const RosterSettings& current);
  void layOut();
  void connectHandlers();
  void show_dates(const std::array<DateSpan, 3>& trimesters);

  QLineEdit* school_name_ = nullptr;
  QSpinBox* school_year_ = nullptr;
  std::array<QDateEdit*, 6> dates_{};
  QLabel* problem_ = nullptr;
};

}  // namespace tessivane
