/*
 * Reads, checks, writes and saves the export settings: the school name and the first and last day
 * of each of three trimesters. parse_roster_settings starts from the defaults for today's date and
 * lets each recognised line replace one setting. It then applies the overrides and checks the
 * whole. read_roster_settings feeds it the decoded file, or no text when the file is absent, and
 * save_roster_settings checks the settings before writing the same text form the parser reads.
 */
#include "reports/roster_settings.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "model/atomic_file.h"
#include "model/file_bytes.h"
#include "model/input_error.h"
#include "model/records.h"
#include "model/text_encoding.h"
#include "model/utf8.h"

namespace tessivane {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

// A leap year's length. The span from the first trimester's first day to the third trimester's
// last day may be no longer than this.
constexpr int kLongestYearDays = 366;
constexpr std::size_t kLargestSettingsFile = 64 * 1024;
constexpr std::size_t kLongestSchoolName = 200;

// Trims only spaces, tabs, CRs and LFs, which also removes the CR left at the end of a CRLF line.
std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// Lowers ASCII letters only and leaves the bytes of other UTF-8 characters as they are.
std::string lowered(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

Date required_date(std::string_view text, const std::string& what) {
  const auto date = parse_date(trimmed(text));
  if (!date) {
    throw InputError(what + " is \"" + trimmed(text) +
                     "\", which is not a date written as YYYY-MM-DD");
  }
  return *date;
}

// "2025-09-01 to 2025-11-30".
DateSpan parse_span(std::string_view text, const std::string& what) {
  // Splits at the first " to ". Both halves are trimmed before parsing, so extra spaces around the
  // dates are accepted.
  const auto to = text.find(" to ");
  if (to == std::string_view::npos) {
    throw InputError(what + " should read FIRST to LAST, as in 2025-09-01 to 2025-11-30");
  }
  return {required_date(text.substr(0, to), what + "'s first day"),
          required_date(text.substr(to + 4), what + "'s last day")};
}

}  // namespace

Date local_today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Gives the local calendar day rather than the UTC one.
  localtime_r(&now, &local);
  return Date{std::chrono::year(local.tm_year + 1900),
              std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
              std::chrono::day(static_cast<unsigned>(local.tm_mday))};
}

std::array<DateSpan, 3> trimesters_of_year(int end_year) {
  const sys_days start{std::chrono::year(end_year - 1) / std::chrono::September / 1};
  const sys_days end{std::chrono::year(end_year) / std::chrono::June / 30};
  // Counts both ends. For the year ending 2026, 2025-09-01 to 2026-06-30 is 303 days. Cuts at 101
  // and 202 days give 2025-09-01 to 2025-12-10, 2025-12-11 to 2026-03-21 and 2026-03-22 to
  // 2026-06-30.
  const auto length = (end - start).count() + 1;
  std::array<DateSpan, 3> trimesters;
  for (int t = 0; t < 3; ++t) {
    const sys_days first = start + days(length * t / 3);
    const sys_days last = t == 2 ? end : start + days(length * (t + 1) / 3 - 1);
    trimesters[t] = {Date(first), Date(last)};
  }
  return trimesters;
}

std::array<DateSpan, 3> default_trimesters(Date today) {
  const int year = static_cast<int>(today.year());
  // From July on, today belongs to the school year ending next June. For example, 2025-08-15 and
  // 2026-03-02 both fall in the year ending 2026.
  return trimesters_of_year(today.month() >= std::chrono::July ? year + 1 : year);
}

RosterSettings default_roster_settings(Date today) {
  return {kDefaultSchoolName, default_trimesters(today)};
}

int school_year(const RosterSettings& settings) {
  // A school year is named by the year of its last day.
  return static_cast<int>(settings.trimesters[2].last.year());
}

std::string date_text(Date date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

std::optional<Date> parse_date(std::string_view text) {
  // Takes exactly YYYY-MM-DD in digits, so signs, spaces and one-digit months are refused.
  // date.ok() then refuses dates such as 2025-02-29 or month 13.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  int parts[3] = {0, 0, 0};
  const std::size_t starts[3] = {0, 5, 8};
  const std::size_t lengths[3] = {4, 2, 2};
  for (int p = 0; p < 3; ++p) {
    for (std::size_t i = starts[p]; i < starts[p] + lengths[p]; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      parts[p] = parts[p] * 10 + (text[i] - '0');
    }
  }
  const Date date{std::chrono::year(parts[0]), std::chrono::month(static_cast<unsigned>(parts[1])),
                  std::chrono::day(static_cast<unsigned>(parts[2]))};
  if (!date.ok()) return std::nullopt;
  return date;
}

void check_roster_settings(const RosterSettings& settings) {
  // A name of only spaces, tabs or line breaks counts as empty.
  if (trimmed(settings.school_name).empty()) throw InputError("The school name is empty");
  // Saved, a name with a line break would read back as two settings, and
  // one with zero bytes as a file in UTF-16; a lone CR is the line break of
  // a file that would otherwise read as one long school name.
  if (settings.school_name.find_first_of(std::string_view("\0\n\r", 3)) != std::string::npos)
    throw InputError("The school name cannot hold a line break or a zero byte");
  // It goes into every row of the bundle; a longer one is a pasted text.
  if (const std::size_t characters = utf8_characters(settings.school_name);
      characters > kLongestSchoolName) {
    throw InputError("The school name holds at most " + std::to_string(kLongestSchoolName) +
                     " characters, and this one has " + std::to_string(characters) +
                     "; give the school's name alone");
  }
  const auto& terms = settings.trimesters;
  // Each trimester must end no earlier than it starts, so a one-day trimester passes. Each must
  // also start strictly after the one before ends, while gaps between trimesters are allowed.
  for (std::size_t t = 0; t < terms.size(); ++t) {
    if (terms[t].last < terms[t].first) {
      throw InputError(trimester_name(t) + " ends on " + date_text(terms[t].last) +
                       ", before it starts on " + date_text(terms[t].first));
    }
    if (t > 0 && !(terms[t - 1].last < terms[t].first)) {
      throw InputError(trimester_name(t) + " starts on " + date_text(terms[t].first) + ", before " +
                       lowered(trimester_name(t - 1)) + " ends on " + date_text(terms[t - 1].last));
    }
  }
  // Counts both ends: 2025-09-01 to 2026-09-01 is 366 days and passes, and one day more fails.
  const auto length = (sys_days(terms[2].last) - sys_days(terms[0].first)).count() + 1;
  if (length > kLongestYearDays) {
    throw InputError("The school year from " + date_text(terms[0].first) + " to " +
                     date_text(terms[2].last) + " is longer than a year");
  }
}

std::array<DateSpan, 3> parse_term_dates(std::string_view text) {
  std::vector<std::string_view> pieces;
  // A trailing comma or two commas in a row make an empty piece. It counts toward the six and then
  // fails as a date.
  for (std::size_t start = 0;;) {
    const auto comma = text.find(',', start);
    pieces.push_back(text.substr(start, comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (pieces.size() != 6) {
    throw InputError(
        "The term dates need six dates separated by commas (the first and last "
        "day of each trimester), but " +
        std::to_string(pieces.size()) + " were given");
  }
  std::array<DateSpan, 3> terms;
  for (std::size_t t = 0; t < 3; ++t) {
    terms[t] = {required_date(pieces[2 * t], trimester_name(t) + "'s first day"),
                required_date(pieces[2 * t + 1], trimester_name(t) + "'s last day")};
  }
  // Checked with the default name, so only the order of the dates and their span can fail here.
  check_roster_settings({kDefaultSchoolName, terms});
  return terms;
}

std::string roster_settings_text(const RosterSettings& settings) {
  // Writes the "key: value" lines that parse_roster_settings reads back, one line per trimester.
  std::string text = "school name: " + settings.school_name + "\n";
  for (std::size_t t = 0; t < settings.trimesters.size(); ++t) {
    text += "trimester " + std::to_string(t + 1) + ": " + date_text(settings.trimesters[t].first) +
            " to " + date_text(settings.trimesters[t].last) + "\n";
  }
  return text;
}

RosterSettings parse_roster_settings(std::string_view text, const std::string& file_name,
                                     Date today, const RosterOverrides& overrides) {
  RosterSettings settings = default_roster_settings(today);
  std::size_t line_number = 0;
  // Lines are split at LF. After the last line, start runs one past the end of the text, which
  // ends the loop.
  for (std::size_t start = 0; start < text.size();) {
    const auto end = std::min(text.find('\n', start), text.size());
    const std::string line = trimmed(text.substr(start, end - start));
    start = end + 1;
    ++line_number;
    // Blank lines and lines starting with # are skipped but still counted, so later errors name
    // the right line.
    if (line.empty() || line.front() == '#') continue;
    const std::string where = file_name + " line " + std::to_string(line_number);
    const auto colon = line.find(':');
    const std::string key = lowered(trimmed(line.substr(0, colon)));
    // A line without a colon is all key with an empty value. Only "school name" matches it, and
    // the final check then refuses the empty name.
    const std::string value = colon == std::string::npos ? "" : trimmed(line.substr(colon + 1));
    try {
      if (key == "school name") {
        // A setting given twice keeps the value from the later line.
        settings.school_name = value;
      } else if (key.size() == 11 && key.starts_with("trimester ") && key[10] >= '1' &&
                 key[10] <= '3') {
        const std::size_t t = static_cast<std::size_t>(key[10] - '1');
        settings.trimesters[t] = parse_span(value, trimester_name(t));
      } else {
        throw InputError("\"" + line +
                         "\" is not a setting; the settings are \"school name\" and "
                         "\"trimester 1\" to \"trimester 3\"");
      }
    } catch (const InputError& error) {
      // Puts the file name and line number in front of any error raised for this line.
      throw InputError(where + ": " + error.what());
    }
  }
  // Overrides replace the file's values before the check, and the trimester override replaces all
  // three spans at once.
  if (overrides.school_name) settings.school_name = *overrides.school_name;
  if (overrides.trimesters) settings.trimesters = *overrides.trimesters;
  try {
    // Checks the combined settings, so a file's trimesters can fail against an overriding school
    // name or the other way round.
    check_roster_settings(settings);
  } catch (const InputError& error) {
    throw InputError(file_name + ": " + error.what());
  }
  return settings;
}

RosterSettings read_roster_settings(const std::filesystem::path& folder, Date today,
                                    const RosterOverrides& overrides) {
  const auto file = folder / kExportSettingsFile;
  // An error while looking for the file counts as no file, so the defaults apply.
  std::error_code ignored;
  const std::string bytes = std::filesystem::exists(file, ignored)
                                ? read_file_bytes(file, kExportSettingsFile, "could not be read",
                                                  kLargestSettingsFile, "a settings file")
                                : std::string();
  // Saved by a text editor in any of the encodings the uploads take; a
  // byte-order mark is no part of the first setting.
  std::string text = text_as_utf8(bytes, kExportSettingsFile).text;
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return parse_roster_settings(text, kExportSettingsFile, today, overrides);
}

void save_roster_settings(const std::filesystem::path& folder, const RosterSettings& settings) {
  // Settings that would fail to read back are refused before the file is touched.
  check_roster_settings(settings);
  write_file_atomically(folder / kExportSettingsFile, roster_settings_text(settings));
}

}  // namespace tessivane
