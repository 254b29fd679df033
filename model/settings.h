// The fixed settings of a scheduling run. They are set once, here, and never
// change: there is no configuration file and no option that alters them.
#pragma once

namespace tessivane::settings {

inline constexpr int semester = 3;    // trimesters per year
inline constexpr int period_max = 5;  // periods per trimester
// Requests in a complete student list, and the most sections one teacher
// receives in one schedule attempt.
inline constexpr int class_max = period_max * semester;
// Starting width of the band of high conflict rates.
inline constexpr double conflict_range_value = 0.01;
// The smallest conflict rate that can become a trimester's top rate.
inline constexpr double minimum_conflict = 1e-10;
// The verbose console trace.
inline constexpr bool print_mode = true;
inline constexpr int student_reshuffle = 5;   // enrollment passes per attempt
inline constexpr int schedule_reshuffle = 5;  // schedule attempts per run
// Seats of head-room taken off a capacity before demand is divided by it.
inline constexpr int class_extra_num = 8;

}  // namespace tessivane::settings
