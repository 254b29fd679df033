// What the class list says of each course code, gathered once so that every
// stage reads the same answer: the code's first class row, the seats a
// section of it offers and the trimesters it runs in. A code on several
// class rows offers the most seats any of them gives and runs in every
// trimester any of them marks. Codes are looked up by their plain forms, so
// an integer class code and a requested text find each other; a code without
// a class row has no seats and runs nowhere.
//
// The catalog holds a reference to the class list, so it must not outlive it.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/records.h"

namespace tessivane {

// Bit c set for each of the five cells of the trimester (0 to 2).
inline std::uint16_t trimester_cells(int trimester) {
  constexpr unsigned kFiveCells = (1U << ScheduleGrid::kPeriods) - 1;
  return static_cast<std::uint16_t>(kFiveCells << ScheduleGrid::cell_number(trimester, 0));
}

class CourseCatalog {
 public:
  explicit CourseCatalog(const std::vector<ClassRow>& class_list);

  bool has_class(const std::string& code) const { return courses_.contains(code); }
  // The first class row of a code that has one (see has_class).
  const ClassRow& first_row(const std::string& code) const;
  // The class codes in class-list order, each once.
  const std::vector<std::string>& codes() const { return codes_; }

  // The largest capacity of the code's class rows as the class list writes
  // it (30.5 stays 30.5); 0 when none has one.
  double largest_capacity(const std::string& code) const;
  // The seats a section of the code offers: the largest capacity rounded up
  // to whole seats.
  std::int64_t seats(const std::string& code) const;

  // Whether the code's class runs in the trimester (0 to 2).
  bool runs_in(const std::string& code, int trimester) const;
  bool runs_in_some_trimester(const std::string& code) const;
  // Bit c set for each cell of the trimesters the code's class runs in.
  std::uint16_t allowed_cells(const std::string& code) const;

 private:
  struct Course {
    std::size_t first_row = 0;
    double largest_capacity = 0.0;
    unsigned trimesters = 0;  // bit t: runs in trimester t
  };
  const Course* find(const std::string& code) const;

  const std::vector<ClassRow>& class_list_;
  std::unordered_map<std::string, Course> courses_;
  std::vector<std::string> codes_;
};

}  // namespace tessivane
