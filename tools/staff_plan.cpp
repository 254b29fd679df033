#include "tools/staff_plan.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "tools/person_names.h"
#include "tools/section_hand_out.h"
#include "tools/teacher_search.h"

namespace tessivane::school_maker {

namespace {

constexpr std::size_t kFewestCourses = 4;
constexpr int kStudentsPerTeacher = 12;

// Departments that have teachers of their own; the rest are shared out.
bool is_home_department(int department, int sections) {
  return (department >= 601 && department <= 607) || (department == 611 && sections >= 8);
}

// Seats the staff in departments by their share of the sections (highest
// sections per seat first, after one seat for every staffed department).
std::vector<int> staff_departments(const std::map<int, int>& home_sections, int staff) {
  std::map<int, int> seats;
  for (const auto& [department, sections] : home_sections) {
    if (sections > 0) seats[department] = 1;
  }
  for (int given = static_cast<int>(seats.size()); given < staff; ++given) {
    int best = 0;
    double best_share = -1;
    for (const auto& [department, count] : seats) {
      const double share = static_cast<double>(home_sections.at(department)) / count;
      if (share > best_share) {
        best_share = share;
        best = department;
      }
    }
    if (best == 0) break;
    ++seats[best];
  }
  std::vector<int> departments;
  for (const auto& [department, count] : seats) {
    departments.insert(departments.end(), static_cast<std::size_t>(count), department);
  }
  return departments;
}

// The course's own department first, then anyone with room, then whoever is
// least loaded.
std::optional<std::size_t> next_teacher(const School& school, const std::vector<Teacher>& teachers,
                                        const std::vector<std::size_t>& order, std::size_t course,
                                        int department, const std::vector<int>& loads) {
  const std::array<Search, 4> searches = {{
      {department, kPlannedLoad, kMostCourses},
      {0, kPlannedLoad, kMostCourses},
      {0, kMostLoad, kMostCourses + 3},
      {0, INT_MAX, SIZE_MAX},
  }};
  for (const Search& search : searches) {
    if (auto found = best_teacher(school, teachers, order, course, search, loads)) return found;
  }
  return std::nullopt;
}

void staff_course(const School& school, std::vector<Teacher>& teachers,
                  const std::vector<std::size_t>& order, std::size_t course, int department,
                  int sections) {
  int remaining = sections;
  while (remaining > 0) {
    const auto chosen =
        next_teacher(school, teachers, order, course, department, planned_loads(teachers));
    if (!chosen) return;
    Teacher& teacher = teachers[*chosen];
    const int given = std::min(remaining, std::max(1, kPlannedLoad - teacher.load));
    teacher.courses.push_back(course);
    teacher.load += given;
    remaining -= given;
  }
}

// How many teachers list each course.
std::vector<std::size_t> lister_counts(const std::vector<Teacher>& teachers,
                                       std::size_t course_count) {
  std::vector<std::size_t> counts(course_count, 0);
  for (const Teacher& teacher : teachers) {
    for (std::size_t course : teacher.courses) ++counts[course];
  }
  return counts;
}

// Busy and shared courses get a second teacher, and every teacher offers at
// least four courses, as they would on a real survey.
void widen_offers(const School& school, std::vector<Teacher>& teachers,
                  const std::vector<std::size_t>& order, const std::vector<std::size_t>& staffed,
                  const std::vector<int>& sections, const std::vector<int>& home) {
  std::vector<std::size_t> listers = lister_counts(teachers, school.courses.size());
  for (std::size_t course : staffed) {
    // Shared courses get a second teacher too: the filler codes' demand
    // depends on the run's own draws, so their one teacher may be full.
    if ((sections[course] < 3 && home[course] != 0) || listers[course] > 1) continue;
    const Search search{home[course], kPlannedLoad + 2, kMostCourses};
    if (auto second =
            best_teacher(school, teachers, order, course, search, planned_loads(teachers))) {
      teachers[*second].courses.push_back(course);
      ++listers[course];
    }
  }
  for (std::size_t i : order) {
    Teacher& teacher = teachers[i];
    for (int pass = 0; pass < 2 && teacher.courses.size() < kFewestCourses; ++pass) {
      std::vector<std::size_t> options;
      for (std::size_t course : staffed) {
        if (teaches(teacher, course)) continue;
        if (pass == 0 && home[course] != teacher.department) continue;
        options.push_back(course);
      }
      std::stable_sort(options.begin(), options.end(),
                       [&](std::size_t x, std::size_t y) { return listers[x] < listers[y]; });
      for (std::size_t course : options) {
        if (teacher.courses.size() >= kFewestCourses) break;
        teacher.courses.push_back(course);
        ++listers[course];
      }
    }
  }
}

// Courses too small to run still had a teacher willing to offer them.
void offer_small_courses(std::vector<Teacher>& teachers, const std::vector<std::size_t>& order,
                         const std::vector<std::size_t>& small, const std::vector<int>& home) {
  for (std::size_t course : small) {
    std::optional<std::size_t> best;
    for (std::size_t i : order) {
      const Teacher& teacher = teachers[i];
      if (teacher.dismissed || (home[course] != 0 && teacher.department != home[course])) continue;
      if (!best || teacher.courses.size() < teachers[*best].courses.size()) best = i;
    }
    if (best) teachers[*best].courses.push_back(course);
  }
}

// The teacher's own department first, shared courses after, and courses too
// small to run last, so that the first courses named are ones that will run.
void order_courses(const School& school, Teacher& teacher, const std::vector<std::size_t>& small) {
  const auto rank = [&](std::size_t course) {
    if (std::find(small.begin(), small.end(), course) != small.end()) return 2;
    return school.courses[course].department == teacher.department ? 0 : 1;
  };
  std::stable_sort(teacher.courses.begin(), teacher.courses.end(),
                   [&](std::size_t a, std::size_t b) { return rank(a) < rank(b); });
}

// Courses from teachers' proposals that no student chose; their teachers end
// up with nothing to teach.
std::vector<std::size_t> proposed_courses(const School& school) {
  std::vector<std::size_t> proposed;
  for (std::size_t i = 0; i < school.courses.size(); ++i) {
    if (school.courses[i].offering->kind == Kind::kProposed) proposed.push_back(i);
  }
  return proposed;
}

int draw_prep_period(Random& random) { return random.percent(25) ? 6 : random.between(1, 5); }

Teacher new_teacher(int department, std::set<std::string>& names, Random& random) {
  Teacher teacher;
  teacher.name = unique_name(names, random);
  teacher.department = department;
  teacher.prep_period = draw_prep_period(random);
  return teacher;
}

}  // namespace

std::vector<Teacher> make_teachers(const School& school, const Demand& demand, Random& random) {
  std::vector<int> sections(school.courses.size(), 0);
  std::map<int, int> department_sections;
  for (std::size_t i = 0; i < school.courses.size(); ++i) {
    sections[i] = course_sections(school.courses[i], demand);
    department_sections[school.courses[i].department] += sections[i];
  }
  std::map<int, int> home_sections;
  int total_sections = 0;
  for (const auto& [department, count] : department_sections) {
    total_sections += count;
    if (is_home_department(department, count)) home_sections[department] = count;
  }
  std::vector<int> home(school.courses.size(), 0);
  for (std::size_t i = 0; i < school.courses.size(); ++i) {
    if (home_sections.count(school.courses[i].department) != 0)
      home[i] = school.courses[i].department;
  }

  const std::vector<std::size_t> proposed = proposed_courses(school);
  const int dismissed =
      std::min(static_cast<int>(proposed.size() / 3), school.size >= 1000 ? 2 : 1);
  const int by_size = (school.size + kStudentsPerTeacher / 2) / kStudentsPerTeacher - dismissed;
  const int by_load = (total_sections + kPlannedLoad - 2) / (kPlannedLoad - 1);
  const int active = std::max({by_size, by_load, static_cast<int>(home_sections.size())});

  std::set<std::string> names;
  std::vector<Teacher> teachers;
  for (int department : staff_departments(home_sections, active)) {
    teachers.push_back(new_teacher(department, names, random));
  }
  std::vector<std::size_t> order(teachers.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  random.shuffle(order);  // ties between equally loaded teachers fall anywhere

  // Busiest courses first, each with its own department's teachers when it
  // has any; the shared departments go to whoever has the least load.
  std::vector<std::size_t> staffed;
  for (std::size_t i = 0; i < school.courses.size(); ++i) {
    if (sections[i] > 0) staffed.push_back(i);
  }
  std::stable_sort(staffed.begin(), staffed.end(), [&](std::size_t a, std::size_t b) {
    if ((home[a] != 0) != (home[b] != 0)) return home[a] != 0;
    return sections[a] > sections[b];
  });
  for (std::size_t course : staffed)
    staff_course(school, teachers, order, course, home[course], sections[course]);
  widen_offers(school, teachers, order, staffed, sections, home);
  cover_unstaffed(school, teachers, order, classes_by_demand(school, demand), home, random);

  std::vector<std::size_t> small;
  for (std::size_t i = 0; i < school.courses.size(); ++i) {
    if (sections[i] == 0 && requested_but_small(school.courses[i], demand)) small.push_back(i);
  }
  offer_small_courses(teachers, order, small, home);
  for (Teacher& teacher : teachers) order_courses(school, teacher, small);

  for (int d = 0; d < dismissed; ++d) {
    const auto first = proposed.begin() + d * 3;
    Teacher teacher = new_teacher(school.courses[*first].department, names, random);
    teacher.dismissed = true;
    teacher.courses.assign(first, first + 3);
    teachers.push_back(teacher);
  }
  random.shuffle(teachers);  // survey answers arrive in no particular order
  return teachers;
}

}  // namespace tessivane::school_maker
