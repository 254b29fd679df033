/*
 * Turns survey clocks into time-stamp text and moves a clock from one answer to the next. The
 * clock counts seconds from midnight of the survey's first day. timestamp splits that count into
 * whole days, added to first_day, and a time of day.
 */
#include "tools/survey_clock.h"

#include <algorithm>

namespace tessivane::school_maker {

namespace {

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civil_from_days(std::int64_t days, int& year, int& month, int& day) {
  // The count is shifted so days run from a March-based year. That puts the leap day at the end of
  // the year, and eras of 146097 days repeat every 400 years. Shifted months 10 and 11 are January
  // and February, which is why those months add 1 to the year.
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t day_of_era = days - era * 146097;
  const std::int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t shifted_month = (5 * day_of_year + 2) / 153;
  day = static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
  month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
  year = static_cast<int>(year_of_era + era * 400 + (month <= 2 ? 1 : 0));
}

}  // namespace

std::string two_digits(std::int64_t value) {
  return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string timestamp(std::int64_t first_day, const Clock& clock) {
  int year = 0, month = 0, day = 0;
  civil_from_days(first_day + clock.seconds / 86400, year, month, day);
  const std::int64_t second_of_day = clock.seconds % 86400;
  // The hour has no leading zero; minutes and seconds do.
  return std::to_string(year) + "/" + two_digits(month) + "/" + two_digits(day) + " " +
         std::to_string(second_of_day / 3600) + ":" + two_digits(second_of_day / 60 % 60) + ":" +
         two_digits(second_of_day % 60);
}

void advance(Clock& clock, int responses, Random& random) {
  // The 288000 seconds spread over the responses set the average gap, never less than 30 seconds.
  // With 500 responses the gap is 576, so each step falls between 192 and 960 seconds.
  const int spacing = std::max(30, 10 * 8 * 3600 / std::max(responses, 1));
  clock.seconds += random.between(spacing / 3, spacing * 5 / 3);
  const std::int64_t second_of_day = clock.seconds % 86400;
  // After 16:00 the clock jumps to the next day, between 7:00 and 8:00.
  if (second_of_day > 16 * 3600) {
    clock.seconds += 86400 - second_of_day + 7 * 3600 + random.between(0, 3600);
  }
}

}  // namespace tessivane::school_maker
