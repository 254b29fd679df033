/*
 * Builds the students of a sample school and each one's course requests. make_roster creates
 * students one at a time. For each, make_student draws a grade, an ability and a list length. It
 * adds the core courses of the grade, then optional extras, trims those extras back to the goal,
 * and fills the rest with weighted electives or a study hall. After the whole roster exists,
 * hand_out_rare_electives swaps rare electives into a few lists. Every draw comes from the one
 * Random, so the order of the calls decides every later result.
 */
#include "tools/student_requests.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string_view>

#include "tools/catalog_codes.h"
#include "tools/course_catalog.h"
#include "tools/person_names.h"
#include "tools/student_columns.h"

namespace tessivane::school_maker {

namespace {

// Every path here that adds or swaps in a course checks this first: add_code, eligible_electives
// and the rare-elective swap. So each course appears at most once in a student's list.
bool has_course(const Student& student, std::size_t course) {
  return std::any_of(student.choices.begin(), student.choices.end(),
                     [&](const Choice& choice) { return choice.course == course; });
}

// Adds the course when the school offers it; says whether it did.
bool add_code(const School& school, Student& student, int column, int code) {
  const auto course = course_index(school, code);
  // An empty result means the school has no course for the code; nothing is added then.
  if (!course || has_course(student, *course)) return false;
  student.choices.push_back({column, *course});
  return true;
}

// The advanced version when the student is advanced and the school has it.
void add_level(const School& school, Student& student, int column, int regular, int advanced) {
  // An advanced student at a school without the advanced code falls back to the regular one. When
  // neither is offered, add_code adds nothing.
  if (student.ability == Ability::kAdvanced && offers(school, advanced)) {
    add_code(school, student, column, advanced);
  } else {
    add_code(school, student, column, regular);
  }
}

int draw_grade(Random& random) {
  // Tickets 0–26 give grade 9, 27–51 grade 10, 52–75 grade 11 and 76–99 grade 12.
  const std::size_t ticket = random.below(100);
  if (ticket < 27) return 9;
  if (ticket < 52) return 10;
  if (ticket < 76) return 11;
  return 12;
}

Ability draw_ability(Random& random) {
  // Tickets 0–14 give support, 15–74 standard and 75–99 advanced.
  const std::size_t ticket = random.below(100);
  if (ticket < 15) return Ability::kSupport;
  if (ticket < 75) return Ability::kStandard;
  return Ability::kAdvanced;
}

// Most lists are complete; a few are short or long, for the data check and
// the request repair to find.
int draw_list_length(Random& random) {
  const std::size_t ticket = random.below(100);
  // Tickets 0–4 give a short list of 12 to 14 entries, tickets 5–6 a long one of 16 or 17, and the
  // rest kFullList.
  if (ticket < 5) return random.between(12, 14);
  if (ticket < 7) return random.between(16, 17);
  return kFullList;
}

void add_math(const School& school, Student& student, Random& random) {
  // Seniors may skip math: advanced ones take it 90% of the time, the others 70%.
  if (student.grade == 12 && !random.percent(student.ability == Ability::kAdvanced ? 90 : 70))
    return;
  const int offset = student.ability == Ability::kAdvanced  ? 1
                     : student.ability == Ability::kSupport ? -1
                                                            : 0;
  // The level is the year of school shifted by ability and held to 0–4. An advanced 11th grader
  // gets 11 − 9 + 1 = 3; a support 9th grader gets −1, held at 0. Only an advanced senior reaches
  // 4.
  const auto level = static_cast<std::size_t>(std::clamp(student.grade - 9 + offset, 0, 4));
  // This branch excludes advanced seniors. Any other senior who takes math gets statistics 40% of
  // the time when it is offered, in place of the level course.
  if (student.grade == 12 && student.ability != Ability::kAdvanced && offers(school, kStatistics) &&
      random.percent(40)) {
    add_code(school, student, kMathColumn, kStatistics);
    return;
  }
  // Level 4 means an advanced senior, who takes BC calculus 35% of the time when it is offered.
  if (level == 4 && offers(school, kCalculusBc) && random.percent(35)) {
    add_code(school, student, kMathColumn, kCalculusBc);
    return;
  }
  add_level(school, student, kMathColumn, kMath[level], kHonorsMath[level]);
}

std::vector<std::size_t> eligible_electives(const School& school, const Student& student, int room,
                                            int department) {
  std::vector<std::size_t> eligible;
  for (std::size_t i = 0; i < school.courses.size(); ++i) {
    const Course& course = school.courses[i];
    // A zero weight would never win a draw, so such courses are left out at the start.
    if (course.offering->kind != Kind::kElective || course.weight == 0) continue;
    if ((course.offering->grades & grade_bit(student.grade)) == 0) continue;
    // `room` is the count of entries still open, and a course needs one entry per code. With room
    // 2, a three-code course is skipped.
    if (static_cast<int>(course.codes.size()) > room || has_course(student, i)) continue;
    // Department 0 means any department.
    if (department != 0 && course.department != department) continue;
    eligible.push_back(i);
  }
  return eligible;
}

std::optional<std::size_t> draw_elective(const School& school, const Student& student, int room,
                                         int department, Random& random) {
  const std::vector<std::size_t> eligible = eligible_electives(school, student, room, department);
  std::vector<int> weights;
  for (std::size_t i : eligible) weights.push_back(school.courses[i].weight);
  // `weights` runs parallel to `eligible`, so the drawn position is mapped back to the course
  // index below.
  const auto drawn = random.weighted(weights);
  if (!drawn) return std::nullopt;
  return eligible[*drawn];
}

void add_science(const School& school, Student& student, Random& random) {
  // Grades 9 to 11 take the grade's science by index grade − 9. Seniors have no required science.
  if (student.grade < 12) {
    const auto level = static_cast<std::size_t>(student.grade - 9);
    add_level(school, student, kScienceColumn, kScience[level], kHonorsScience[level]);
    return;
  }
  // An advanced senior tries an AP science half the time. When the school offers none, the senior
  // goes on to the elective branch.
  if (student.ability == Ability::kAdvanced && random.percent(50)) {
    std::vector<int> offered;
    for (int code : kApScience) {
      if (offers(school, code)) offered.push_back(code);
    }
    if (!offered.empty()) {
      add_code(school, student, kScienceColumn, random.pick(offered));
      return;
    }
  }
  if (random.percent(55)) {
    // Room 1 allows only single-code courses from department 603. The choice is pushed directly
    // because draw_elective has already excluded courses the student has.
    if (const auto course = draw_elective(school, student, 1, 603, random)) {
      student.choices.push_back({kScienceColumn, *course});
    }
  }
}

void add_history(const School& school, Student& student) {
  // Grade 9 gets no history, and seniors get two courses.
  switch (student.grade) {
    case 10:
      add_level(school, student, kHistoryColumn, kWorldHistory, kApWorldHistory);
      break;
    case 11:
      add_level(school, student, kHistoryColumn, kUsHistory, kApUsHistory);
      break;
    case 12:
      add_level(school, student, kHistoryColumn, kGovernment, kApGovernment);
      add_level(school, student, kHistoryColumn, kEconomics, kApMacroeconomics);
      break;
    default:
      break;
  }
}

// The language level a student of the grade is at: mostly one per year.
int language_level(const Student& student, Random& random) {
  // The base level is grade − 8: grade 9 starts at 1 and moves up to 2 one time in five, while
  // later grades may move down by one. An advanced senior is set to 5 half the time, even after
  // that shift.
  int level = student.grade - 8;
  if (random.percent(20)) level += student.grade == 9 ? 1 : -1;
  if (student.grade == 12 && student.ability == Ability::kAdvanced && random.percent(50)) level = 5;
  return level;
}

void add_language(const School& school, Student& student, Random& random) {
  // The chance of taking a language falls with each grade: 80% in grade 9, then 75, 55 and 40.
  constexpr std::array<int, 4> kTaking = {80, 75, 55, 40};
  if (!random.percent(kTaking[static_cast<std::size_t>(student.grade - 9)])) return;
  std::vector<int> weights;
  for (const Language& language : kLanguages) {
    // A language whose first level the school does not offer gets weight 0, so it cannot be drawn.
    weights.push_back(offers(school, language.levels[0]) ? language.weight : 0);
  }
  const auto drawn = random.weighted(weights);
  if (!drawn) return;
  const Language& language = kLanguages[*drawn];
  // Only the first language in kLanguages has the heritage track. It is open to grades 9 and 10
  // and chosen 20% of the time, by index grade − 9.
  if (*drawn == 0 && student.grade <= 10 && offers(school, kHeritageSpanish[0]) &&
      random.percent(20)) {
    add_code(school, student, kLanguageColumn,
             kHeritageSpanish[static_cast<std::size_t>(student.grade - 9)]);
    return;
  }
  // The level is drawn after the language, so swapping these calls would change later draws.
  const int level = language_level(student, random);
  // A student past the school's last level has finished the language.
  add_code(school, student, kLanguageColumn, language.levels[static_cast<std::size_t>(level - 1)]);
}

void add_pe(const School& school, Student& student) {
  // Grade 9 gets both PE and health, grade 10 gets PE only, and later grades get neither.
  if (student.grade == 9) {
    add_code(school, student, kPeColumn, kPe9);
    add_code(school, student, kPeColumn, kHealth);
  } else if (student.grade == 10) {
    add_code(school, student, kPeColumn, kPe10);
  }
}

void add_core(const School& school, Student& student, Random& random) {
  // The order of these calls fixes the sequence of random draws for everything that follows.
  const auto year = static_cast<std::size_t>(student.grade - 9);
  add_level(school, student, kEnglishColumn, kEnglish[year], kHonorsEnglish[year]);
  add_math(school, student, random);
  add_science(school, student, random);
  add_history(school, student);
  add_language(school, student, random);
  add_pe(school, student);
}

// Late start or early release for one to three trimesters, mostly seniors.
void add_off_campus(const School& school, Student& student, Random& random) {
  // Seniors get off-campus time 25% of the time, juniors 5%; other grades are given a chance of 0.
  const int chance = student.grade == 12 ? 25 : student.grade == 11 ? 5 : 0;
  if (!random.percent(chance)) return;
  // Early release is used only when it is offered and wins a coin flip. The late-start code is not
  // checked here; add_code skips it when it is absent.
  const int first =
      offers(school, kEarlyRelease) && random.percent(50) ? kEarlyRelease : kLateStart;
  const int terms = random.between(1, 3);
  // The trimesters form one unbroken run. With 2 terms, start is 0 or 1, which adds first + 0 and
  // first + 1, or first + 1 and first + 2.
  const int start = random.between(0, 3 - terms);
  for (int term = start; term < start + terms; ++term) {
    add_code(school, student, kOffRollColumn, first + term);
  }
}

// Optional requests that go before the electives: support classes, off-roll
// time and student leadership.
void add_extras(const School& school, Student& student, Random& random) {
  // Support students get directed studies 45% of the time and a tutor 30%. Everyone else gets a
  // tutor 3% of the time.
  if (student.ability == Ability::kSupport) {
    if (random.percent(45)) add_code(school, student, kSupportColumn, kDirectedStudies);
    if (random.percent(30)) add_code(school, student, kSupportColumn, kAcademicTutor);
  } else if (random.percent(3)) {
    add_code(school, student, kSupportColumn, kAcademicTutor);
  }
  if (random.percent(student.grade == 12 ? 10 : 3))
    add_code(school, student, kSupportColumn, kStudyHall);
  add_off_campus(school, student, random);
  if (student.grade >= 11 && random.percent(4)) add_code(school, student, kOffRollColumn, kPals);
  if (student.grade == 12 && random.percent(3))
    add_code(school, student, kOffRollColumn, kTeacherAssistant);
  if (student.grade == 12 && random.percent(2))
    add_code(school, student, kOffRollColumn, kOfficeAide);
}

// Drops the latest optional requests until the list fits in `goal` entries.
void trim_to(const School& school, Student& student, std::size_t core_choices, int goal) {
  // Only choices past core_choices are dropped, so the core stays even when it alone exceeds the
  // goal. For example, 13 core entries plus 4 of extras against a goal of 15 drops the last extras
  // until the count is at most 15.
  while (student.choices.size() > core_choices && entry_count(school, student) > goal) {
    student.choices.pop_back();
  }
}

void add_electives(const School& school, Student& student, int goal, Random& random) {
  // The loop ends at the goal, at the last elective column, or when no elective fits. Because room
  // is goal minus entries, a draw never overshoots the goal.
  while (entry_count(school, student) < goal && student.electives < kElectiveColumns) {
    const auto course =
        draw_elective(school, student, goal - entry_count(school, student), 0, random);
    if (!course) break;
    // Each elective takes the next elective column, counted by student.electives.
    student.choices.push_back({kFirstElectiveColumn + student.electives, *course});
    ++student.electives;
  }
  // A list still short of the goal gets a single study hall. That adds nothing if the student
  // already has one.
  if (entry_count(school, student) < goal) add_code(school, student, kSupportColumn, kStudyHall);
}

constexpr std::array<std::string_view, 12> kComments = {
    "I have soccer practice after school.",
    "Please no first period if possible!",
    "I want to be in band with my friends.",
    "Thank you!",
    "I'm really interested in engineering.",
    "I work in the afternoons, so early release would help.",
    "Art is my favorite, please keep it.",
    "Can I take two languages?",
    "I'm hoping to graduate early.",
    "My counselor said I need a science this year.",
    "I'd like to be a teacher's assistant if there is room.",
    "No preference.",
};

// A request named a second time, as students do when one matters to them.
void repeat_a_request(const School& school, Student& student, Random& random) {
  const Choice& choice = random.pick(student.choices);
  const Course& course = school.courses[choice.course];
  // The first code and first name of the picked course are what the comment names again.
  student.repeated_code = course.codes[0];
  student.comment = "Please make sure I get " + course.codes[0] + " " + course.names[0] +
                    ", it matters a lot to me.";
}

Student make_student(const School& school, std::set<std::string>& names, Random& random) {
  Student student;
  student.name = unique_name(names, random);
  student.grade = draw_grade(random);
  student.ability = draw_ability(random);
  const int length = draw_list_length(random);
  // Only a full list can repeat, at 1%. Its goal drops by one, so 15 becomes 14.
  const bool repeats = length == kFullList && random.percent(1);
  const int goal = repeats ? length - 1 : length;
  add_core(school, student, random);
  // This boundary marks the core choices, which trim_to never removes.
  const std::size_t core_choices = student.choices.size();
  add_extras(school, student, random);
  trim_to(school, student, core_choices, goal);
  add_electives(school, student, goal, random);
  if (repeats) {
    repeat_a_request(school, student, random);
  } else if (random.percent(15)) {
    student.comment = std::string(random.pick(kComments));
  }
  return student;
}

// Hands each rarely chosen elective to one or two students in place of one
// of their own single-trimester electives.
void hand_out_rare_electives(const School& school, std::vector<Student>& students,
                             const std::vector<std::size_t>& rare, Random& random) {
  for (std::size_t course : rare) {
    // Each rare course gets 1 or 2 takers. Each taker gets up to 200 tries at random students; if
    // every try fails, that taker is skipped.
    const int takers = random.between(1, 2);
    for (int taker = 0; taker < takers; ++taker) {
      for (int attempt = 0; attempt < 200; ++attempt) {
        Student& student = students[random.below(students.size())];
        if ((school.courses[course].offering->grades & grade_bit(student.grade)) == 0) continue;
        if (has_course(student, course)) continue;
        auto swapped =
            std::find_if(student.choices.rbegin(), student.choices.rend(), [&](const Choice& c) {
              return c.column >= kFirstElectiveColumn &&
                     c.column < kFirstElectiveColumn + kElectiveColumns &&
                     school.courses[c.course].codes.size() == 1;
            });
        if (swapped == student.choices.rend()) continue;
        swapped->course = course;
        break;
      }
    }
  }
}

}  // namespace

int entry_count(const School& school, const Student& student) {
  int count = 0;
  for (const Choice& choice : student.choices) {
    // A course counts once per code. A three-code course plus two single-code courses gives 5
    // entries.
    count += static_cast<int>(school.courses[choice.course].codes.size());
  }
  return count;
}

std::vector<Student> make_roster(const School& school, int students,
                                 const std::vector<std::size_t>& rare, Random& random) {
  std::set<std::string> student_names;
  std::vector<Student> roster;
  // The name set is shared by all students so unique_name can keep names from repeating. Rare
  // electives are handed out only after every student exists, because they replace electives
  // already chosen.
  for (int i = 0; i < students; ++i) roster.push_back(make_student(school, student_names, random));
  hand_out_rare_electives(school, roster, rare, random);
  return roster;
}

}  // namespace tessivane::school_maker
