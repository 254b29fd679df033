// Survey time stamps, as the form export writes them: each survey's answers
// arrive one after another from eight in the morning of its first day.
#pragma once

#include <cstdint>
#include <string>

#include "tools/school_random.h"

namespace tessivane::school_maker {

struct Clock {
  std::int64_t seconds;  // since midnight of the first survey day
};

// The clock of a survey's first answer, before it is advanced to that answer.
inline constexpr Clock kSurveyOpens{8 * 3600};

// "2025/03/03 8:05:09": the day `first_day` (counted from 1970-01-01) plus the clock.
std::string timestamp(std::int64_t first_day, const Clock& clock);

// Answers come in during school hours, spread over about two weeks.
void advance(Clock& clock, int responses, Random& random);

// At least two digits, with a leading zero below 10: "08".
std::string two_digits(std::int64_t value);

}  // namespace tessivane::school_maker
