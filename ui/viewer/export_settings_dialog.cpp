/*
 * A dialog that edits the export settings: the school name and the first and last day of three
 * trimesters. dates_ holds six date edits, paired so that trimester t uses index t·2 for its first
 * day and t·2+1 for its last. The year spin box only feeds the "Use this year's dates" button,
 * which replaces all six dates. settings() builds the result from the name and the dates alone.
 * accept checks that result and, while the check throws, keeps the dialog open with the error
 * shown. Any change to a date or to the name clears the shown error.
 */
#include "ui/viewer/export_settings_dialog.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "model/input_error.h"
#include "model/records.h"

namespace tessivane {

namespace {

// The range the school-year spin box allows.
constexpr int kEarliestYear = 2000;
constexpr int kLatestYear = 2200;

// The std::chrono month and day convert only to unsigned, hence the double casts to int.
QDate qt_date(Date date) {
  return QDate(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
               static_cast<int>(static_cast<unsigned>(date.day())));
}

Date our_date(const QDate& date) {
  return Date{std::chrono::year(date.year()),
              std::chrono::month(static_cast<unsigned>(date.month())),
              std::chrono::day(static_cast<unsigned>(date.day()))};
}

}  // namespace

ExportSettingsDialog::ExportSettingsDialog(const RosterSettings& current, QWidget* parent)
    : QDialog(parent) {
  createWidgets(current);
  layOut();
  connectHandlers();
}

void ExportSettingsDialog::createWidgets(const RosterSettings& current) {
  setObjectName("export_settings_dialog");
  setWindowTitle("Export settings");
  school_name_ = new QLineEdit(QString::fromStdString(current.school_name), this);
  school_name_->setObjectName("school_name");
  school_year_ = new QSpinBox(this);
  school_year_->setObjectName("school_year");
  school_year_->setRange(kEarliestYear, kLatestYear);
  // The spin box starts at the school year of the settings passed in.
  school_year_->setValue(tessivane::school_year(current));
  school_year_->setPrefix("ends in ");
  for (auto& date : dates_) {
    date = new QDateEdit(this);
    date->setDisplayFormat("yyyy-MM-dd");
    date->setCalendarPopup(true);
  }
  show_dates(current.trimesters);
  problem_ = new QLabel(this);
  problem_->setObjectName("problem");
  problem_->setWordWrap(true);
  problem_->setStyleSheet("color: #B3261E");
}

void ExportSettingsDialog::layOut() {
  auto* form = new QFormLayout;
  form->addRow("School name:", school_name_);
  auto* year_row = new QHBoxLayout;
  auto* use_year = new QPushButton("Use this year's dates", this);
  use_year->setObjectName("use_school_year");
  year_row->addWidget(school_year_);
  year_row->addWidget(use_year);
  form->addRow("School year:", year_row);
  connect(use_year, &QPushButton::clicked, this, [this] { use_school_year(); });

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("First day", this), 0, 1);
  grid->addWidget(new QLabel("Last day", this), 0, 2);
  // Row 0 holds the headings, and trimester t sits on row t+1 with its name, first day and last
  // day; e.g. t = 1 puts dates_[2] and dates_[3] on row 2.
  for (int t = 0; t < 3; ++t) {
    grid->addWidget(
        new QLabel(QString::fromStdString(trimester_name(static_cast<std::size_t>(t))), this),
        t + 1, 0);
    grid->addWidget(dates_[t * 2], t + 1, 1);
    grid->addWidget(dates_[t * 2 + 1], t + 1, 2);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // Connected through this lambda so that the overriding accept, with its check, is the one that
  // runs.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { accept(); });
  connect(buttons, &QDialogButtonBox::rejected, this, [this] { reject(); });
  auto* whole = new QVBoxLayout(this);
  whole->addLayout(form);
  whole->addLayout(grid);
  whole->addWidget(problem_);
  whole->addWidget(buttons);
}

void ExportSettingsDialog::connectHandlers() {
  for (auto* date : dates_) connect(date, &QDateEdit::dateChanged, problem_, &QLabel::clear);
  connect(school_name_, &QLineEdit::textChanged, problem_, &QLabel::clear);
}

void ExportSettingsDialog::show_dates(const std::array<DateSpan, 3>& trimesters) {
  for (std::size_t t = 0; t < trimesters.size(); ++t) {
    dates_[t * 2]->setDate(qt_date(trimesters[t].first));
    dates_[t * 2 + 1]->setDate(qt_date(trimesters[t].last));
  }
}

RosterSettings ExportSettingsDialog::settings() const {
  RosterSettings settings;
  settings.school_name = school_name_->text().trimmed().toStdString();
  // Starts from a default RosterSettings, so any field not set here keeps its default value.
  for (std::size_t t = 0; t < settings.trimesters.size(); ++t) {
    settings.trimesters[t] = {our_date(dates_[t * 2]->date()), our_date(dates_[t * 2 + 1]->date())};
  }
  return settings;
}

void ExportSettingsDialog::use_school_year() {
  // Overwrites all six dates at once; each change clears the shown error through its dateChanged
  // connection.
  show_dates(trimesters_of_year(school_year_->value()));
}

void ExportSettingsDialog::accept() {
  try {
    // On an InputError the message goes to problem_ and the dialog stays open; only settings that
    // pass the check reach QDialog::accept, which closes the dialog.
    check_roster_settings(settings());
  } catch (const InputError& error) {
    problem_->setText(QString::fromStdString(error.what()));
    return;
  }
  QDialog::accept();
}

}  // namespace tessivane
