// What the OneRoster bundle needs besides the schedule: the school's name
// and the first and last day of each trimester. The school year runs from
// the first trimester's first day to the third's last day and is named by
// the year it ends in. The settings live in a small file in the working
// folder, written by the window's export settings dialog; the runner's
// options override it.
#pragma once

#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tessivane {

using Date = std::chrono::year_month_day;

struct DateSpan {
  Date first;
  Date last;
};

struct RosterSettings {
  std::string school_name;
  std::array<DateSpan, 3> trimesters;
};

inline const std::string kExportSettingsFile = "Export_Settings.txt";
inline const std::string kDefaultSchoolName = "School";

// Today on the computer's calendar.
Date local_today();

// 1 September to 30 June of the school year containing `today` (in July and
// August, the year about to begin), cut into three trimesters of as nearly
// equal a number of days as can be.
std::array<DateSpan, 3> default_trimesters(Date today);
// The same for the school year that ends in `end_year`.
std::array<DateSpan, 3> trimesters_of_year(int end_year);
RosterSettings default_roster_settings(Date today);

// The year the school year ends in.
int school_year(const RosterSettings& settings);

// "2025-09-01"; parse_date takes only that form and real calendar days.
std::string date_text(Date date);
std::optional<Date> parse_date(std::string_view text);

// Raises an InputError naming the problem: an empty school name or one
// holding a line break or a zero byte, a trimester that ends before it
// starts, one that starts before the one before it ends, or a school year
// longer than a year.
void check_roster_settings(const RosterSettings& settings);

// Six dates separated by commas: the first and the last day of trimester 1,
// 2 and 3. Raises an InputError naming the problem (the dates are checked
// to be in order).
std::array<DateSpan, 3> parse_term_dates(std::string_view text);

// What the runner's options put over the settings file.
struct RosterOverrides {
  std::optional<std::string> school_name;
  std::optional<std::array<DateSpan, 3>> trimesters;
};

// The settings file's text and back. Lines are "school name: …" and
// "trimester N: FIRST to LAST"; a line left out keeps the default.
std::string roster_settings_text(const RosterSettings& settings);
// The overrides replace what the file says before the settings are checked.
// Raises an InputError naming `file_name`, the line and the problem.
RosterSettings parse_roster_settings(std::string_view text, const std::string& file_name,
                                     Date today, const RosterOverrides& overrides = {});

// The defaults when the folder has no settings file. Raises an InputError
// when the file cannot be read or is not valid.
RosterSettings read_roster_settings(const std::filesystem::path& folder, Date today,
                                    const RosterOverrides& overrides = {});
// Checks the settings, then writes the file whole or not at all.
void save_roster_settings(const std::filesystem::path& folder, const RosterSettings& settings);

}  // namespace tessivane
