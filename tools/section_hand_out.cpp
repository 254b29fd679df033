#include "tools/section_hand_out.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "tools/teacher_search.h"

namespace tessivane::school_maker {

namespace {

// How often the run's hand-out of sections is played to find classes that
// could be left without a teacher, and the load at which a teacher counts as
// full in those plays: two short of the run's, since the requests the run
// adds to short lists are only estimated here.
constexpr int kHandOutTrials = 12;
constexpr int kHandOutLoad = kMostLoad - 2;
constexpr int kCoverRounds = 40;

struct HandOut {
  std::set<std::size_t> unstaffed;  // courses left without a teacher at least once
  std::vector<int> loads;           // each teacher's sections, summed over the trials
};

// Plays the run's hand-out of sections: each goes to a random teacher among
// those who list the class and are not yet full. The staff plan
// only estimates that draw, so a few plays show where it falls short.
HandOut play_hand_out(const std::vector<Teacher>& teachers, const std::vector<ClassDemand>& classes,
                      std::size_t course_count, Random& random) {
  std::vector<std::vector<std::size_t>> listers(course_count);
  for (std::size_t t = 0; t < teachers.size(); ++t) {
    if (teachers[t].dismissed) continue;
    for (std::size_t course : teachers[t].courses) listers[course].push_back(t);
  }
  HandOut result{{}, std::vector<int>(teachers.size(), 0)};
  for (int trial = 0; trial < kHandOutTrials; ++trial) {
    std::vector<int> load(teachers.size(), 0);
    for (const ClassDemand& demand : classes) {
      for (int section = 0; section < demand.sections; ++section) {
        std::vector<std::size_t> open;
        for (std::size_t t : listers[demand.course]) {
          if (load[t] < kHandOutLoad) open.push_back(t);
        }
        if (open.empty()) {
          result.unstaffed.insert(demand.course);
          continue;
        }
        ++load[random.pick(open)];
      }
    }
    for (std::size_t t = 0; t < teachers.size(); ++t) result.loads[t] += load[t];
  }
  return result;
}

}  // namespace

std::vector<ClassDemand> classes_by_demand(const School& school, const Demand& demand) {
  std::vector<ClassDemand> classes;
  for (std::size_t i = 0; i < school.courses.size(); ++i) {
    for (const std::string& code : school.courses[i].codes) {
      const int requests = requests_of(demand, code);
      const int sections = sections_needed(school.courses[i], code, requests);
      if (sections > 0) classes.push_back({i, requests, sections});
    }
  }
  std::stable_sort(classes.begin(), classes.end(), [](const ClassDemand& a, const ClassDemand& b) {
    return a.requests > b.requests;
  });
  return classes;
}

void cover_unstaffed(const School& school, std::vector<Teacher>& teachers,
                     const std::vector<std::size_t>& order, const std::vector<ClassDemand>& classes,
                     const std::vector<int>& home, Random& random) {
  for (int round = 0; round < kCoverRounds; ++round) {
    const HandOut hand_out = play_hand_out(teachers, classes, school.courses.size(), random);
    if (hand_out.unstaffed.empty()) return;
    for (std::size_t course : hand_out.unstaffed) {
      const std::array<Search, 2> searches = {{
          {home[course], kMostLoad * kHandOutTrials, kMostCourses + 2},
          {0, kMostLoad * kHandOutTrials, kMostCourses + 2},
      }};
      for (const Search& search : searches) {
        if (auto chosen = best_teacher(school, teachers, order, course, search, hand_out.loads)) {
          teachers[*chosen].courses.push_back(course);
          break;
        }
      }
    }
  }
}

}  // namespace tessivane::school_maker
