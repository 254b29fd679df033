// The course catalog every sample school draws from, and its departments. A
// school offers every entry whose `min_students` it reaches, so a small school
// has the core and a handful of electives and a large one about five times as
// many courses.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace tessivane::school_maker {

enum class Kind {
  kCore,      // reached through a grade's sequence, never drawn as an elective
  kElective,  // drawn by popularity
  kOffRoll,   // late start, early release, off-campus study, PALs, aides
  kSupport,   // directed studies, study hall, academic tutor
  kProposed,  // offered by a teacher, requested by nobody
};

// Grades as bits of `Offering::grades`, grade 9 the lowest.
inline unsigned grade_bit(int grade) { return 1u << (grade - 9); }

struct Offering {
  int code;  // of the first part; a second part has the next code
  std::string_view name;
  Kind kind;
  int parts;  // 2 for a course taken as an A and a B trimester
  int min_students;
  int weight;  // popularity among electives
  unsigned grades;
  std::string_view terms;  // "y"/"-" per trimester; empty: chosen per school
  int capacity;            // 0: the department's usual class size
};

// Every entry, department by department; a school's courses keep this order.
std::span<const Offering> catalog_offerings();

struct Department {
  int prefix;
  std::string_view name;
  int capacity;
};

inline constexpr std::array<Department, 11> kDepartments = {{
    {601, "English", 30},
    {602, "Mathematics", 32},
    {603, "Science", 28},
    {604, "History", 32},
    {605, "Visual and Performing Arts", 28},
    {606, "World Languages", 30},
    {607, "Physical Education", 32},
    {608, "Directed Studies", 24},
    {609, "Off-Roll and PALs", 30},
    {610, "Academic", 30},
    {611, "PLTW", 26},
}};

// The department of a catalog code's three-digit prefix; throws
// std::logic_error for a prefix outside them, which only a wrong entry in the
// catalog can give.
const Department& department_of(int prefix);

}  // namespace tessivane::school_maker
