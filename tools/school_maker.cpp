#include "tools/school_maker.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tessivane {
namespace {

// ---------------------------------------------------------------------------
// Random numbers. splitmix64 with our own range reduction: the standard
// distributions may give other numbers on another library version, and a
// sample school must stay byte-identical for its seed.

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  // Uniform in [0, n), n > 0. Rejecting the top sliver keeps small n unbiased.
  std::size_t below(std::size_t n) {
    const std::uint64_t bound = n;
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t x = next();
    while (x >= limit) x = next();
    return static_cast<std::size_t>(x % bound);
  }

  int between(int low, int high) {
    return low + static_cast<int>(below(static_cast<std::size_t>(high - low + 1)));
  }

  bool percent(int chance) { return static_cast<int>(below(100)) < chance; }

  template <class T>
  const T& pick(const std::vector<T>& items) {
    return items[below(items.size())];
  }

  template <class T, std::size_t N>
  const T& pick(const std::array<T, N>& items) {
    return items[below(N)];
  }

  template <class T>
  void shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[below(i)]);
  }

  // An index drawn in proportion to its weight; none when every weight is 0.
  std::optional<std::size_t> weighted(const std::vector<int>& weights) {
    std::size_t total = 0;
    for (int weight : weights) total += static_cast<std::size_t>(std::max(weight, 0));
    if (total == 0) return std::nullopt;
    std::size_t ticket = below(total);
    for (std::size_t i = 0; i < weights.size(); ++i) {
      const auto weight = static_cast<std::size_t>(std::max(weights[i], 0));
      if (ticket < weight) return i;
      ticket -= weight;
    }
    return std::nullopt;
  }

 private:
  std::uint64_t state_;
};

// Each part of the school draws from a stream of its own, so that a change to
// how students are made leaves the catalog and the staff of a seed alone.
Random stream(std::uint64_t seed, std::uint64_t salt) {
  Random mixer(seed ^ salt);
  return Random(mixer.next());
}

// ---------------------------------------------------------------------------
// The course catalog. A school offers every entry whose `min_students` it
// reaches, so a small school has the core and a handful of electives and a
// large one about five times as many courses.

enum class Kind {
  kCore,      // reached through a grade's sequence, never drawn as an elective
  kElective,  // drawn by popularity
  kOffRoll,   // late start, early release, off-campus study, PALs, aides
  kSupport,   // directed studies, study hall, academic tutor
  kProposed,  // offered by a teacher, requested by nobody
};

constexpr unsigned kG9 = 1;
constexpr unsigned kG10 = 2;
constexpr unsigned kG11 = 4;
constexpr unsigned kG12 = 8;
constexpr unsigned kAllGrades = kG9 | kG10 | kG11 | kG12;
constexpr unsigned kUpper = kG11 | kG12;
constexpr unsigned kG10Up = kG10 | kG11 | kG12;
constexpr unsigned kLower = kG9 | kG10;

unsigned grade_bit(int grade) { return 1u << (grade - 9); }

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

constexpr Offering core(int code, std::string_view name, int min_students, int parts = 2) {
  return {code, name, Kind::kCore, parts, min_students, 0, kAllGrades, "yyy", 0};
}

constexpr Offering elective(int code, std::string_view name, int min_students, int weight,
                            unsigned grades = kAllGrades, int parts = 1) {
  return {code,   name,   Kind::kElective,         parts, min_students,
          weight, grades, parts == 2 ? "yyy" : "", 0};
}

constexpr Offering off_roll(int code, std::string_view name, int min_students,
                            std::string_view terms) {
  return {code, name, Kind::kOffRoll, 1, min_students, 0, kAllGrades, terms, 30};
}

constexpr Offering support(int code, std::string_view name, int min_students, int capacity) {
  return {code, name, Kind::kSupport, 1, min_students, 0, kAllGrades, "yyy", capacity};
}

constexpr Offering proposed(int code, std::string_view name, int min_students) {
  return {code, name, Kind::kProposed, 1, min_students, 0, kAllGrades, "", 0};
}

constexpr std::array kCatalog = {
    // 601 English
    core(60111, "English 9", 0),
    core(60113, "Honors English 9", 700),
    core(60121, "English 10", 0),
    core(60123, "Honors English 10", 700),
    core(60131, "English 11", 0),
    core(60133, "AP English Language", 900),
    core(60141, "English 12", 0),
    core(60143, "AP English Literature", 900),
    elective(60150, "Creative Writing", 0, 6),
    elective(60151, "Journalism", 250, 4),
    elective(60152, "Speech and Debate", 800, 4),
    elective(60153, "Film as Literature", 1000, 5, kUpper),
    elective(60154, "Mythology and Folklore", 1200, 3),
    elective(60155, "Shakespeare in Performance", 1600, 2, kG10Up),
    elective(60156, "Poetry Workshop", 1800, 2),
    elective(60157, "Yearbook", 600, 4),
    elective(60158, "Literature of the Americas", 2200, 2, kUpper),
    elective(60159, "Science Fiction and Fantasy", 2000, 4),
    elective(60160, "Sports Literature", 2600, 3),
    elective(60161, "English Language Development", 1400, 2),
    elective(60162, "Reading Workshop", 1100, 2, kLower),
    elective(60163, "Women in Literature", 2800, 2, kUpper),
    elective(60164, "Public Speaking", 2400, 3),
    proposed(60165, "Graphic Novels", 0),

    // 602 Mathematics
    core(60211, "Algebra 1", 0),
    core(60221, "Geometry", 0),
    core(60223, "Honors Geometry", 900),
    core(60231, "Algebra 2", 0),
    core(60233, "Honors Algebra 2", 900),
    core(60241, "Precalculus", 0),
    core(60243, "Honors Precalculus", 1500),
    core(60251, "AP Calculus AB", 0),
    core(60255, "AP Calculus BC", 1600),
    core(60263, "Statistics", 500, 1),
    elective(60261, "AP Statistics", 1000, 3, kUpper, 2),
    elective(60264, "Math Lab", 800, 2, kLower),
    elective(60265, "Financial Algebra", 1200, 3, kUpper),
    elective(60266, "Discrete Mathematics", 2000, 2, kUpper),
    elective(60267, "Mathematical Modeling", 2600, 2, kUpper),
    elective(60268, "Linear Algebra", 2900, 1, kG12),
    proposed(60269, "Cryptography", 1000),

    // 603 Science
    core(60311, "Biology", 0),
    core(60313, "Honors Biology", 1000),
    core(60321, "Chemistry", 0),
    core(60323, "Honors Chemistry", 1000),
    core(60331, "Physics", 0),
    core(60333, "AP Physics 1", 1200),
    core(60315, "AP Biology", 800),
    core(60325, "AP Chemistry", 1400),
    core(60335, "AP Physics C", 2500),
    core(60341, "AP Environmental Science", 1700),
    elective(60351, "Anatomy and Physiology", 0, 6, kUpper),
    elective(60352, "Environmental Science", 500, 4, kG10Up),
    elective(60353, "Earth and Space Science", 700, 4),
    elective(60354, "Forensic Science", 900, 6, kG10Up),
    elective(60355, "Marine Biology", 1300, 4, kG10Up),
    elective(60356, "Astronomy", 1100, 4),
    elective(60357, "Zoology", 1900, 3),
    elective(60358, "Botany and Horticulture", 2100, 2),
    elective(60359, "Geology", 2300, 2),
    elective(60360, "Biotechnology", 1600, 3, kUpper),
    elective(60361, "Oceanography", 2700, 2),
    elective(60362, "Sports Medicine", 1500, 4, kG10Up),
    proposed(60363, "Entomology", 0),

    // 604 History
    core(60411, "World History", 0),
    core(60413, "AP World History", 900),
    core(60421, "US History", 0),
    core(60423, "AP US History", 800),
    core(60431, "American Government", 0, 1),
    core(60432, "Economics", 0, 1),
    core(60433, "AP Government", 1200, 1),
    core(60434, "AP Macroeconomics", 1400, 1),
    elective(60441, "Psychology", 0, 6, kG10Up),
    elective(60443, "AP Psychology", 1500, 3, kUpper, 2),
    elective(60445, "Sociology", 1100, 4, kG10Up),
    elective(60446, "Ethnic Studies", 300, 4),
    elective(60447, "Geography", 1300, 3),
    elective(60448, "Law and Society", 1700, 3, kG10Up),
    elective(60449, "Philosophy", 2200, 2, kUpper),
    elective(60450, "History through Film", 2600, 3),
    elective(60451, "Current Events", 2000, 3),
    elective(60452, "Model United Nations", 2400, 2),
    elective(60453, "AP European History", 2800, 2, kUpper, 2),
    proposed(60455, "Genealogy and Family History", 1000),

    // 605 Visual and Performing Arts
    elective(60511, "Art 1", 0, 8),
    elective(60512, "Art 2", 600, 4, kG10Up),
    elective(60513, "Drawing and Painting", 900, 5),
    elective(60514, "Ceramics 1", 250, 6),
    elective(60515, "Ceramics 2", 1400, 3, kG10Up),
    elective(60516, "Photography", 1000, 6),
    elective(60517, "Digital Art", 1200, 5),
    elective(60518, "Sculpture", 1900, 2),
    elective(60519, "AP Studio Art", 1600, 2, kUpper),
    elective(60520, "Graphic Design", 2100, 4),
    elective(60521, "Concert Choir", 0, 5),
    elective(60522, "Chamber Singers", 1500, 2),
    elective(60523, "Concert Band", 0, 5),
    elective(60524, "Jazz Band", 1100, 3),
    elective(60525, "Orchestra", 1300, 3),
    elective(60526, "Guitar 1", 800, 5),
    elective(60527, "Piano Lab", 2000, 3),
    elective(60528, "Music Theory", 2300, 2),
    elective(60529, "Music Production", 1800, 4),
    elective(60531, "Drama 1", 0, 6),
    elective(60532, "Drama 2", 1000, 3, kG10Up),
    elective(60533, "Stagecraft", 1400, 3),
    elective(60534, "Musical Theatre", 1700, 3),
    elective(60535, "Dance 1", 900, 5),
    elective(60536, "Dance 2", 2200, 2),
    elective(60537, "Film Production", 2500, 4),
    elective(60538, "Improvisation", 2900, 2),
    proposed(60539, "Stage Combat", 0),

    // 606 World Languages; the levels of each language are chained below.
    core(60611, "Spanish 1", 0),
    core(60621, "Spanish 2", 0),
    core(60631, "Spanish 3", 0),
    core(60641, "Spanish 4", 600),
    core(60651, "AP Spanish Language", 1200),
    core(60613, "Spanish for Heritage Speakers 1", 1600),
    core(60623, "Spanish for Heritage Speakers 2", 2400),
    core(60661, "French 1", 500),
    core(60671, "French 2", 500),
    core(60681, "French 3", 900),
    core(60691, "French 4", 1700),
    core(60615, "Mandarin 1", 1400),
    core(60625, "Mandarin 2", 1400),
    core(60635, "Mandarin 3", 2200),
    core(60663, "German 1", 2000),
    core(60673, "German 2", 2000),
    core(60683, "Japanese 1", 2600),
    core(60693, "Japanese 2", 2600),
    core(60645, "American Sign Language 1", 1100),
    core(60655, "American Sign Language 2", 1800),
    core(60665, "Latin 1", 2900),

    // 607 Physical Education
    core(60711, "PE 9", 0, 1),
    core(60712, "Health", 0, 1),
    core(60721, "PE 10", 0, 1),
    elective(60731, "Weight Training", 0, 7, kG10Up),
    elective(60732, "Yoga and Fitness", 700, 5, kG10Up),
    elective(60733, "Team Sports", 300, 6, kG10Up),
    elective(60734, "Dance Fitness", 1600, 3, kG10Up),
    elective(60735, "Lifeguard Training", 2300, 2, kUpper),
    elective(60736, "Sports Conditioning", 1200, 4, kG10Up),
    elective(60737, "Outdoor Education", 1900, 3, kG10Up),
    elective(60738, "Personal Fitness", 2700, 3, kG10Up),
    elective(60739, "Adapted PE", 1500, 1),
    proposed(60740, "Rock Climbing", 1000),

    // 608 Directed Studies
    support(60811, "Directed Studies", 0, 24),
    elective(60812, "Study Skills", 800, 2, kLower),
    elective(60813, "Resource Support", 1300, 2),
    elective(60814, "Learning Strategies", 2000, 1),
    elective(60815, "College and Career Readiness", 1000, 3, kUpper),
    elective(60816, "AVID 9", 1500, 3, kG9),
    elective(60817, "AVID 10", 1500, 3, kG10),
    elective(60818, "AVID 11", 2100, 3, kG11),
    elective(60819, "AVID 12", 2100, 3, kG12),

    // 609 Off-Roll and PALs. The fourth digit says where the class sits: 1 the
    // first period, 5 the last, 4 every period; the 6092x off-campus terms are
    // not placed at all. 6091x and 6092x are also the filler codes of short
    // request lists, so they are always offered.
    off_roll(60910, "Late Start (Tri 1)", 0, "y--"),
    off_roll(60911, "Late Start (Tri 2)", 0, "-y-"),
    off_roll(60912, "Late Start (Tri 3)", 0, "--y"),
    off_roll(60920, "Off-Campus Study (Tri 1)", 0, "y--"),
    off_roll(60921, "Off-Campus Study (Tri 2)", 0, "-y-"),
    off_roll(60922, "Off-Campus Study (Tri 3)", 0, "--y"),
    off_roll(60941, "PALs Peer Leadership", 0, "yyy"),
    off_roll(60942, "Teacher Assistant", 600, "yyy"),
    off_roll(60943, "Office Aide", 1200, "yyy"),
    off_roll(60951, "Early Release (Tri 1)", 400, "y--"),
    off_roll(60952, "Early Release (Tri 2)", 400, "-y-"),
    off_roll(60953, "Early Release (Tri 3)", 400, "--y"),

    // 610 Academic
    support(61021, "Study Hall", 0, 30),
    support(61023, "Academic Tutor", 0, 30),
    elective(61011, "Freshman Seminar", 0, 4, kG9),
    elective(61012, "Senior Seminar", 1100, 4, kG12),
    elective(61013, "Test Preparation", 1400, 3, kG11),
    elective(61014, "Peer Tutoring", 1800, 2, kUpper),

    // 611 PLTW
    elective(61111, "Introduction to Engineering Design", 0, 5),
    elective(61112, "Principles of Engineering", 500, 4, kG10Up),
    elective(61113, "Computer Science Essentials", 800, 5),
    elective(61114, "Computer Science Principles", 1200, 5, kG10Up),
    elective(61115, "Civil Engineering and Architecture", 1800, 3, kUpper),
    elective(61116, "Digital Electronics", 1600, 3, kG10Up),
    elective(61117, "Aerospace Engineering", 2400, 2, kUpper),
    elective(61118, "Engineering Design and Development", 2800, 2, kG12),
    elective(61121, "Principles of Biomedical Science", 1300, 4),
    elective(61122, "Human Body Systems", 1900, 3, kG10Up),
    elective(61123, "Medical Interventions", 2500, 2, kUpper),
    elective(61124, "Biomedical Innovation", 3000, 1, kG12),
};

struct Department {
  int prefix;
  std::string_view name;
  int capacity;
};

constexpr std::array<Department, 11> kDepartments = {{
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

const Department& department_of(int prefix) {
  for (const Department& department : kDepartments) {
    if (department.prefix == prefix) return department;
  }
  throw std::logic_error("catalog code outside the departments: " + std::to_string(prefix));
}

// Codes of the grade sequences; 0 where a level has no such course.
constexpr std::array<int, 4> kEnglish = {60111, 60121, 60131, 60141};
constexpr std::array<int, 4> kHonorsEnglish = {60113, 60123, 60133, 60143};
constexpr std::array<int, 5> kMath = {60211, 60221, 60231, 60241, 60251};
constexpr std::array<int, 5> kHonorsMath = {0, 60223, 60233, 60243, 60251};
constexpr int kCalculusBc = 60255;
constexpr std::array<int, 3> kScience = {60311, 60321, 60331};
constexpr std::array<int, 3> kHonorsScience = {60313, 60323, 60333};
constexpr std::array<int, 4> kApScience = {60315, 60325, 60335, 60341};
constexpr int kStatistics = 60263;
constexpr int kWorldHistory = 60411, kApWorldHistory = 60413;
constexpr int kUsHistory = 60421, kApUsHistory = 60423;
constexpr int kGovernment = 60431, kApGovernment = 60433;
constexpr int kEconomics = 60432, kApMacroeconomics = 60434;
constexpr int kPe9 = 60711, kHealth = 60712, kPe10 = 60721;
constexpr int kDirectedStudies = 60811;
constexpr int kLateStart = 60910, kEarlyRelease = 60951;
constexpr int kPals = 60941, kTeacherAssistant = 60942, kOfficeAide = 60943;
constexpr int kStudyHall = 61021, kAcademicTutor = 61023;

struct Language {
  int weight;
  std::array<int, 5> levels;  // level 1 to 5
};

constexpr std::array<Language, 7> kLanguages = {{
    {60, {60611, 60621, 60631, 60641, 60651}},
    {20, {60661, 60671, 60681, 60691, 0}},
    {8, {60615, 60625, 60635, 0, 0}},
    {5, {60663, 60673, 0, 0, 0}},
    {6, {60683, 60693, 0, 0, 0}},
    {7, {60645, 60655, 0, 0, 0}},
    {3, {60665, 0, 0, 0, 0}},
}};
constexpr std::array<int, 2> kHeritageSpanish = {60613, 60623};

// The run fills short request lists from these; the demand they add has to
// be staffed like any other.
constexpr std::array<int, 6> kFillerOffRoll = {60910, 60911, 60912, 60920, 60921, 60922};

// ---------------------------------------------------------------------------
// The school's own courses.

struct Course {
  const Offering* offering;
  int department;
  std::vector<std::string> codes;  // one per part
  std::vector<std::string> names;
  std::string terms;
  int capacity;
  int weight;  // popularity in this school; 0 for electives kept for a few
};

struct School {
  int size;
  std::vector<Course> courses;         // catalog order
  std::map<int, std::size_t> by_code;  // first-part code to course
};

std::optional<std::size_t> course_index(const School& school, int code) {
  const auto found = school.by_code.find(code);
  if (found == school.by_code.end()) return std::nullopt;
  return found->second;
}

bool offers(const School& school, int code) {
  return code != 0 && course_index(school, code).has_value();
}

bool is_upper_word(std::string_view word) {
  return !word.empty() &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// "English 9A", "Biology B", and "AP Calculus AB Part A" where a bare letter
// would run into the course's own letters.
std::string part_name(std::string_view name, int part, int parts) {
  std::string result(name);
  if (parts == 1) return result;
  const std::string_view last_word = name.substr(name.rfind(' ') + 1);
  if (is_upper_word(last_word)) {
    result += " Part";
  }
  if (!result.empty() && (result.back() < '0' || result.back() > '9')) result += ' ';
  return result + (part == 0 ? "A" : "B");
}

int chosen_capacity(const Offering& offering, int department_capacity, Random& random) {
  if (offering.capacity != 0) return offering.capacity;
  if (offering.kind != Kind::kElective) return department_capacity;
  return std::clamp(department_capacity + random.between(-2, 2), 24, 32);
}

Course make_course(const Offering& offering, Random& random) {
  Course course;
  course.offering = &offering;
  course.department = offering.code / 100;
  for (int part = 0; part < offering.parts; ++part) {
    course.codes.push_back(std::to_string(offering.code + part));
    course.names.push_back(part_name(offering.name, part, offering.parts));
  }
  course.terms = std::string(offering.terms);  // electives' are set once demand is known
  course.capacity = chosen_capacity(offering, department_of(course.department).capacity, random);
  course.weight = offering.weight;
  return course;
}

School make_catalog(int size, Random& random) {
  School school{size, {}, {}};
  for (const Offering& offering : kCatalog) {
    if (offering.min_students > size) continue;
    school.by_code[offering.code] = school.courses.size();
    school.courses.push_back(make_course(offering, random));
  }
  return school;
}

// A few of the least popular one-part electives go to only one or two
// students each, so that a school of any size has small classes to drop.
std::vector<std::size_t> choose_rare_electives(School& school, Random& random) {
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < school.courses.size(); ++i) {
    const Course& course = school.courses[i];
    if (course.offering->kind == Kind::kElective && course.codes.size() == 1 &&
        course.weight <= 5) {
      candidates.push_back(i);
    }
  }
  // The least popular go first; the shuffle picks among equals.
  random.shuffle(candidates);
  std::stable_sort(candidates.begin(), candidates.end(), [&](std::size_t a, std::size_t b) {
    return school.courses[a].weight < school.courses[b].weight;
  });
  const std::size_t count =
      std::min<std::size_t>(candidates.size(), 2 + static_cast<std::size_t>(school.size / 1000));
  candidates.resize(count);
  std::sort(candidates.begin(), candidates.end());
  for (std::size_t i : candidates) school.courses[i].weight = 0;
  return candidates;
}

// ---------------------------------------------------------------------------
// Names.

constexpr std::array<std::string_view, 140> kFirstNames = {
    "James",    "Mary",     "Robert",    "Patricia", "John",    "Jennifer",  "Michael",
    "Linda",    "David",    "Elizabeth", "William",  "Barbara", "Richard",   "Susan",
    "Joseph",   "Jessica",  "Thomas",    "Sarah",    "Charles", "Karen",     "Christopher",
    "Lisa",     "Daniel",   "Nancy",     "Matthew",  "Betty",   "Anthony",   "Sandra",
    "Mark",     "Margaret", "Steven",    "Ashley",   "Andrew",  "Emily",     "Joshua",
    "Michelle", "Kevin",    "Amanda",    "Brian",    "Melissa", "José",      "María",
    "Sofía",    "Mateo",    "Lucía",     "Diego",    "Camila",  "Valentina", "Santiago",
    "Ximena",   "Chloé",    "Zoë",       "Renée",    "André",   "Noël",      "Björn",
    "Søren",    "Anaïs",    "Inés",      "Ramón",    "Aaliyah", "Jamal",     "Imani",
    "DeShawn",  "Keisha",   "Malik",     "Tyrone",   "Ebony",   "Priya",     "Arjun",
    "Ananya",   "Rohan",    "Aisha",     "Omar",     "Fatima",  "Yusuf",     "Layla",
    "Hassan",   "Mei",      "Wei",       "Jun",      "Hiroshi", "Yuki",      "Haruto",
    "Sakura",   "Min-jun",  "Seo-yeon",  "Ji-woo",   "Thanh",   "Linh",      "Minh",
    "Olga",     "Dmitri",   "Katya",     "Nikolai",  "Siobhán", "Liam",      "Niamh",
    "Seán",     "Aoife",    "Kai",       "Leilani",  "Keanu",   "Noa",       "Ethan",
    "Olivia",   "Ava",      "Isabella",  "Mia",      "Harper",  "Evelyn",    "Abigail",
    "Elijah",   "Lucas",    "Mason",     "Logan",    "Aiden",   "Jackson",   "Grace",
    "Chloe",    "Nora",     "Hazel",     "Riley",    "Zoey",    "Aurora",    "Elena",
    "Gabriel",  "Julian",   "Isaac",     "Leo",      "Ezra",    "Hudson",    "Wyatt",
    "Caleb",    "Amara",    "Tariq",     "Ingrid",   "Mariana", "Joaquín",   "Beatriz"};

constexpr std::array<std::string_view, 140> kLastNames = {
    "Smith",      "Johnson",        "Williams",    "Brown",      "Jones",
    "Garcia",     "Miller",         "Davis",       "Rodriguez",  "Martinez",
    "Hernández",  "López",          "González",    "Wilson",     "Anderson",
    "Thomas",     "Taylor",         "Moore",       "Jackson",    "Martin",
    "Lee",        "Pérez",          "Thompson",    "White",      "Harris",
    "Sánchez",    "Clark",          "Ramírez",     "Lewis",      "Robinson",
    "Walker",     "Young",          "Allen",       "King",       "Wright",
    "Scott",      "Torres",         "Nguyen",      "Hill",       "Flores",
    "Green",      "Adams",          "Nelson",      "Baker",      "Hall",
    "Rivera",     "Campbell",       "Mitchell",    "Carter",     "Roberts",
    "O'Brien",    "O'Connor",       "O'Neill",     "D'Angelo",   "McCarthy",
    "Fitzgerald", "Kowalski",       "Nowak",       "Müller",     "Schröder",
    "Johansson",  "Østergaard",     "Kim",         "Park",       "Choi",
    "Chen",       "Wang",           "Li",          "Zhang",      "Liu",
    "Huang",      "Tanaka",         "Suzuki",      "Watanabe",   "Patel",
    "Shah",       "Singh",          "Gupta",       "Khan",       "Ahmed",
    "Ali",        "Haddad",         "Nasser",      "Okafor",     "Adeyemi",
    "Mensah",     "Diallo",         "Kamau",       "Tran",       "Pham",
    "Vo",         "Ivanov",         "Petrov",      "Kuznetsova", "Rossi",
    "Russo",      "Bianchi",        "Ferrari",     "Costa",      "Silva",
    "Santos",     "Oliveira",       "Dubois",      "Lefèvre",    "Moreau",
    "Girard",     "Fontaine",       "Nakamura",    "Yamamoto",   "Cohen",
    "Levy",       "Friedman",       "Goldberg",    "St. James",  "Van der Berg",
    "De la Cruz", "García-Márquez", "López-Ortiz", "Byrne",      "Murphy",
    "Kelly",      "Sullivan",       "Novak",       "Horvat",     "Yilmaz",
    "Demir",      "Papadopoulos",   "Nikolaidis",  "Begay",      "Yazzie",
    "Kealoha",    "Mahoe",          "Abubakar",    "Eriksen",    "Lindqvist",
    "Castillo",   "Vargas",         "Mendoza",     "Guerrero",   "Ortega"};

std::string unique_name(std::set<std::string>& taken, Random& random) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    std::string name =
        std::string(random.pick(kFirstNames)) + " " + std::string(random.pick(kLastNames));
    if (taken.insert(name).second) return name;
  }
  // A big school runs out of pairs now and then; a middle initial settles it.
  for (;;) {
    const char initial = static_cast<char>('A' + random.below(26));
    std::string name = std::string(random.pick(kFirstNames)) + " " + initial + ". " +
                       std::string(random.pick(kLastNames));
    if (taken.insert(name).second) return name;
  }
}

// Lower-case ASCII letters of a name, for made-up e-mail addresses.
std::string ascii_letters(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, char>, 22> kFolds = {{
      {"á", 'a'}, {"à", 'a'}, {"ä", 'a'}, {"å", 'a'}, {"é", 'e'}, {"è", 'e'},
      {"ë", 'e'}, {"í", 'i'}, {"ï", 'i'}, {"ó", 'o'}, {"ö", 'o'}, {"ø", 'o'},
      {"Ø", 'o'}, {"ú", 'u'}, {"ü", 'u'}, {"ñ", 'n'}, {"É", 'e'}, {"Á", 'a'},
      {"Ó", 'o'}, {"Ö", 'o'}, {"Ü", 'u'}, {"ç", 'c'},
  }};
  std::string letters;
  std::size_t i = 0;
  while (i < name.size()) {
    const char c = name[i];
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      letters += static_cast<char>(c | 0x20);
      ++i;
      continue;
    }
    bool folded = false;
    for (const auto& [from, to] : kFolds) {
      if (name.substr(i, from.size()) == from) {
        letters += to;
        i += from.size();
        folded = true;
        break;
      }
    }
    if (!folded) ++i;
  }
  return letters;
}

std::string first_word(std::string_view name) {
  return std::string(name.substr(0, name.find(' ')));
}
std::string last_word(std::string_view name) {
  return std::string(name.substr(name.rfind(' ') + 1));
}

// ---------------------------------------------------------------------------
// Survey time stamps, as the form export writes them.

struct Clock {
  std::int64_t seconds;  // since midnight of the first survey day
};

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civil_from_days(std::int64_t days, int& year, int& month, int& day) {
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

std::string two_digits(std::int64_t value) {
  return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string timestamp(std::int64_t first_day, const Clock& clock) {
  int year = 0, month = 0, day = 0;
  civil_from_days(first_day + clock.seconds / 86400, year, month, day);
  const std::int64_t second_of_day = clock.seconds % 86400;
  return std::to_string(year) + "/" + two_digits(month) + "/" + two_digits(day) + " " +
         std::to_string(second_of_day / 3600) + ":" + two_digits(second_of_day / 60 % 60) + ":" +
         two_digits(second_of_day % 60);
}

// Answers come in during school hours, spread over about two weeks.
void advance(Clock& clock, int responses, Random& random) {
  const int spacing = std::max(30, 10 * 8 * 3600 / std::max(responses, 1));
  clock.seconds += random.between(spacing / 3, spacing * 5 / 3);
  const std::int64_t second_of_day = clock.seconds % 86400;
  if (second_of_day > 16 * 3600) {
    clock.seconds += 86400 - second_of_day + 7 * 3600 + random.between(0, 3600);
  }
}

constexpr std::int64_t kTeacherSurveyDay = 20150;  // 2025-03-03
constexpr std::int64_t kStudentSurveyDay = 20178;  // 2025-03-31

// ---------------------------------------------------------------------------
// CSV.

std::string csv_cell(std::string_view cell) {
  if (cell.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(cell);
  std::string quoted = "\"";
  for (char c : cell) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

void append_row(std::string& out, const std::vector<std::string>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i != 0) out += ',';
    out += csv_cell(cells[i]);
  }
  out += '\n';
}

// One part as a survey answer names it.
std::string code_answer(const Course& course, std::size_t part, Random& random) {
  const std::string& code = course.codes[part];
  const std::string& name = course.names[part];
  const std::size_t style = random.below(20);
  if (style == 0) return name + " (" + code + ")";
  if (style == 1) return code + " - " + name;
  return code + " " + name;
}

// ---------------------------------------------------------------------------
// Students.

// Student file columns. 3 to 43 hold choices, 44 and 45 are not read, 46 is
// a free comment.
constexpr int kStudentColumns = 47;
constexpr int kEnglishColumn = 3;
constexpr int kMathColumn = 4;
constexpr int kScienceColumn = 5;
constexpr int kHistoryColumn = 6;
constexpr int kLanguageColumn = 7;
constexpr int kPeColumn = 8;
constexpr int kFirstElectiveColumn = 9;
constexpr int kElectiveColumns = 15;
constexpr int kOffRollColumn = 24;
constexpr int kSupportColumn = 25;
constexpr int kFirstExtraColumn = 26;
constexpr int kLastChoiceColumn = 43;
constexpr int kGradeColumn = 44;
constexpr int kCounselorColumn = 45;
constexpr int kCommentColumn = 46;

constexpr int kFullList = 15;

enum class Ability { kSupport, kStandard, kAdvanced };

struct Choice {
  int column;
  std::size_t course;
};

struct Student {
  std::string name;
  int grade = 9;
  Ability ability = Ability::kStandard;
  std::vector<Choice> choices;
  int electives = 0;
  std::string repeated_code;  // named again in the comment
  std::string comment;
};

int entry_count(const School& school, const Student& student) {
  int count = 0;
  for (const Choice& choice : student.choices) {
    count += static_cast<int>(school.courses[choice.course].codes.size());
  }
  return count;
}

bool has_course(const Student& student, std::size_t course) {
  return std::any_of(student.choices.begin(), student.choices.end(),
                     [&](const Choice& choice) { return choice.course == course; });
}

// Adds the course when the school offers it; says whether it did.
bool add_code(const School& school, Student& student, int column, int code) {
  const auto course = course_index(school, code);
  if (!course || has_course(student, *course)) return false;
  student.choices.push_back({column, *course});
  return true;
}

// The advanced version when the student is advanced and the school has it.
void add_level(const School& school, Student& student, int column, int regular, int advanced) {
  if (student.ability == Ability::kAdvanced && offers(school, advanced)) {
    add_code(school, student, column, advanced);
  } else {
    add_code(school, student, column, regular);
  }
}

int draw_grade(Random& random) {
  const std::size_t ticket = random.below(100);
  if (ticket < 27) return 9;
  if (ticket < 52) return 10;
  if (ticket < 76) return 11;
  return 12;
}

Ability draw_ability(Random& random) {
  const std::size_t ticket = random.below(100);
  if (ticket < 15) return Ability::kSupport;
  if (ticket < 75) return Ability::kStandard;
  return Ability::kAdvanced;
}

// Most lists are complete; a few are short or long, for the data check and
// the request repair to find.
int draw_list_length(Random& random) {
  const std::size_t ticket = random.below(100);
  if (ticket < 5) return random.between(12, 14);
  if (ticket < 7) return random.between(16, 17);
  return kFullList;
}

void add_math(const School& school, Student& student, Random& random) {
  if (student.grade == 12 && !random.percent(student.ability == Ability::kAdvanced ? 90 : 70))
    return;
  const int offset = student.ability == Ability::kAdvanced  ? 1
                     : student.ability == Ability::kSupport ? -1
                                                            : 0;
  const auto level = static_cast<std::size_t>(std::clamp(student.grade - 9 + offset, 0, 4));
  if (student.grade == 12 && student.ability != Ability::kAdvanced && offers(school, kStatistics) &&
      random.percent(40)) {
    add_code(school, student, kMathColumn, kStatistics);
    return;
  }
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
    if (course.offering->kind != Kind::kElective || course.weight == 0) continue;
    if ((course.offering->grades & grade_bit(student.grade)) == 0) continue;
    if (static_cast<int>(course.codes.size()) > room || has_course(student, i)) continue;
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
  const auto drawn = random.weighted(weights);
  if (!drawn) return std::nullopt;
  return eligible[*drawn];
}

void add_science(const School& school, Student& student, Random& random) {
  if (student.grade < 12) {
    const auto level = static_cast<std::size_t>(student.grade - 9);
    add_level(school, student, kScienceColumn, kScience[level], kHonorsScience[level]);
    return;
  }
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
    if (const auto course = draw_elective(school, student, 1, 603, random)) {
      student.choices.push_back({kScienceColumn, *course});
    }
  }
}

void add_history(const School& school, Student& student) {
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
  int level = student.grade - 8;
  if (random.percent(20)) level += student.grade == 9 ? 1 : -1;
  if (student.grade == 12 && student.ability == Ability::kAdvanced && random.percent(50)) level = 5;
  return level;
}

void add_language(const School& school, Student& student, Random& random) {
  constexpr std::array<int, 4> kTaking = {80, 75, 55, 40};
  if (!random.percent(kTaking[static_cast<std::size_t>(student.grade - 9)])) return;
  std::vector<int> weights;
  for (const Language& language : kLanguages) {
    weights.push_back(offers(school, language.levels[0]) ? language.weight : 0);
  }
  const auto drawn = random.weighted(weights);
  if (!drawn) return;
  const Language& language = kLanguages[*drawn];
  if (*drawn == 0 && student.grade <= 10 && offers(school, kHeritageSpanish[0]) &&
      random.percent(20)) {
    add_code(school, student, kLanguageColumn,
             kHeritageSpanish[static_cast<std::size_t>(student.grade - 9)]);
    return;
  }
  const int level = language_level(student, random);
  // A student past the school's last level has finished the language.
  add_code(school, student, kLanguageColumn, language.levels[static_cast<std::size_t>(level - 1)]);
}

void add_pe(const School& school, Student& student) {
  if (student.grade == 9) {
    add_code(school, student, kPeColumn, kPe9);
    add_code(school, student, kPeColumn, kHealth);
  } else if (student.grade == 10) {
    add_code(school, student, kPeColumn, kPe10);
  }
}

void add_core(const School& school, Student& student, Random& random) {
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
  const int chance = student.grade == 12 ? 25 : student.grade == 11 ? 5 : 0;
  if (!random.percent(chance)) return;
  const int first =
      offers(school, kEarlyRelease) && random.percent(50) ? kEarlyRelease : kLateStart;
  const int terms = random.between(1, 3);
  const int start = random.between(0, 3 - terms);
  for (int term = start; term < start + terms; ++term) {
    add_code(school, student, kOffRollColumn, first + term);
  }
}

// Optional requests that go before the electives: support classes, off-roll
// time and student leadership.
void add_extras(const School& school, Student& student, Random& random) {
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
  while (student.choices.size() > core_choices && entry_count(school, student) > goal) {
    student.choices.pop_back();
  }
}

void add_electives(const School& school, Student& student, int goal, Random& random) {
  while (entry_count(school, student) < goal && student.electives < kElectiveColumns) {
    const auto course =
        draw_elective(school, student, goal - entry_count(school, student), 0, random);
    if (!course) break;
    student.choices.push_back({kFirstElectiveColumn + student.electives, *course});
    ++student.electives;
  }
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
  const bool repeats = length == kFullList && random.percent(1);
  const int goal = repeats ? length - 1 : length;
  add_core(school, student, random);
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

std::string student_cell(const School& school, const std::vector<std::size_t>& courses,
                         Random& random) {
  std::string cell;
  for (std::size_t course : courses) {
    for (std::size_t part = 0; part < school.courses[course].codes.size(); ++part) {
      if (!cell.empty()) cell += ", ";
      cell += code_answer(school.courses[course], part, random);
    }
  }
  return cell;
}

std::string student_email(const std::string& name, Random& random) {
  return ascii_letters(first_word(name)) + "." + ascii_letters(last_word(name)) +
         two_digits(random.between(0, 99)) + "@students.riverbend.example.org";
}

constexpr std::array<std::string_view, 4> kCounselors = {"Ms. Alvarez", "Mr. Okafor", "Ms. Nguyen",
                                                         "Mr. Fitzgerald"};

std::vector<std::string> student_header() {
  std::vector<std::string> header(kStudentColumns);
  header[0] = "Timestamp";
  header[1] = "Email Address";
  header[2] = "Student Name";
  header[kEnglishColumn] = "English";
  header[kMathColumn] = "Mathematics";
  header[kScienceColumn] = "Science";
  header[kHistoryColumn] = "History and Social Science";
  header[kLanguageColumn] = "World Language";
  header[kPeColumn] = "Physical Education and Health";
  for (int i = 0; i < kElectiveColumns; ++i) {
    header[static_cast<std::size_t>(kFirstElectiveColumn + i)] =
        "Elective choice " + std::to_string(i + 1);
  }
  header[kOffRollColumn] = "Late start, early release or PALs";
  header[kSupportColumn] = "Support classes";
  for (int column = kFirstExtraColumn; column <= kLastChoiceColumn; ++column) {
    header[static_cast<std::size_t>(column)] =
        "Additional request " + std::to_string(column - kFirstExtraColumn + 1);
  }
  header[kGradeColumn] = "Grade next year";
  header[kCounselorColumn] = "Counselor";
  header[kCommentColumn] = "Is there anything else we should know?";
  return header;
}

std::vector<std::string> student_row(const School& school, const Student& student,
                                     const Clock& clock, Random& random) {
  std::vector<std::string> cells(kStudentColumns);
  cells[0] = timestamp(kStudentSurveyDay, clock);
  cells[1] = student_email(student.name, random);
  cells[2] = student.name;
  std::map<int, std::vector<std::size_t>> by_column;
  for (const Choice& choice : student.choices) by_column[choice.column].push_back(choice.course);
  for (const auto& [column, courses] : by_column) {
    cells[static_cast<std::size_t>(column)] = student_cell(school, courses, random);
  }
  cells[kGradeColumn] = std::to_string(student.grade);
  const std::string surname = ascii_letters(last_word(student.name));
  const std::size_t counselor =
      surname.empty() ? 0 : static_cast<std::size_t>(surname.front() - 'a') * 4 / 26;
  cells[kCounselorColumn] = std::string(kCounselors[counselor]);
  cells[kCommentColumn] = student.comment;
  return cells;
}

// ---------------------------------------------------------------------------
// Demand: what the run will count, so that the staff can be sized to it.

struct Demand {
  std::map<std::string, int> requests;  // entries per code
  int missing = 0;                      // entries the repair will add
};

Demand count_requests(const School& school, const std::vector<Student>& students) {
  Demand demand;
  for (const Student& student : students) {
    for (const Choice& choice : student.choices) {
      for (const std::string& code : school.courses[choice.course].codes) ++demand.requests[code];
    }
    if (!student.repeated_code.empty()) ++demand.requests[student.repeated_code];
    demand.missing += std::max(0, kFullList - entry_count(school, student));
  }
  // The repair draws from six off-roll codes once each and Study Hall four
  // times, so Study Hall gets about four tenths of the added entries.
  for (int code : kFillerOffRoll)
    demand.requests[std::to_string(code)] += (demand.missing + 9) / 10;
  demand.requests[std::to_string(kStudyHall)] += (demand.missing * 4 + 9) / 10;
  return demand;
}

bool never_small(const std::string& code) {
  const std::string_view prefix = std::string_view(code).substr(0, 4);
  return prefix == "6091" || prefix == "6092" || prefix == "6094" || prefix == "6102";
}

// Requested too rarely for its capacity: the run drops the class.
bool is_small(const Course& course, const std::string& code, int requests) {
  return !never_small(code) && requests * 10 < course.capacity;
}

int sections_needed(const Course& course, const std::string& code, int requests) {
  if (requests == 0 || is_small(course, code, requests)) return 0;
  const int divisor =
      code.substr(0, 4) == "6094" || course.capacity <= 8 ? course.capacity : course.capacity - 8;
  return (requests + divisor - 1) / divisor;
}

int requests_of(const Demand& demand, const std::string& code) {
  const auto found = demand.requests.find(code);
  return found == demand.requests.end() ? 0 : found->second;
}

int course_sections(const Course& course, const Demand& demand) {
  int sections = 0;
  for (const std::string& code : course.codes)
    sections += sections_needed(course, code, requests_of(demand, code));
  return sections;
}

// Requested by someone, yet too rarely to run.
bool requested_but_small(const Course& course, const Demand& demand) {
  return std::any_of(course.codes.begin(), course.codes.end(), [&](const std::string& code) {
    const int requests = requests_of(demand, code);
    return requests > 0 && is_small(course, code, requests);
  });
}

// Electives run in as many trimesters as their sections need: eight
// sections of one course cannot share the five periods of one trimester.
std::string terms_for(int sections, Random& random) {
  const int count = sections >= 6 ? 3 : sections >= 3 ? random.between(2, 3) : random.between(1, 2);
  if (count == 3) return "yyy";
  std::string terms = count == 2 ? "yyy" : "---";
  terms[random.below(3)] = count == 2 ? '-' : 'y';
  return terms;
}

void set_elective_terms(School& school, const Demand& demand, Random& random) {
  for (Course& course : school.courses) {
    if (course.terms.empty()) course.terms = terms_for(course_sections(course, demand), random);
  }
}

// ---------------------------------------------------------------------------
// Teachers.

// A teacher can take 15 sections; planning for fewer leaves the run room.
constexpr int kPlannedLoad = 11;
constexpr int kMostLoad = 15;
constexpr std::size_t kFewestCourses = 4;
constexpr std::size_t kMostCourses = 8;
constexpr int kStudentsPerTeacher = 12;
// Teachers keep to their subjects: whoever teaches French 1 is the first
// choice for French 2, even with a few more sections.
constexpr int kSubjectPull = 3;
// How often the run's hand-out of sections is played to find classes that
// could be left without a teacher, and the load at which a teacher counts as
// full in those plays: two short of the run's, since the requests the run
// adds to short lists are only estimated here.
constexpr int kHandOutTrials = 12;
constexpr int kHandOutLoad = kMostLoad - 2;
constexpr int kCoverRounds = 40;

struct Teacher {
  std::string name;
  int department = 601;
  int prep_period = 1;               // 1 to 5, or 6 for any free period
  std::vector<std::size_t> courses;  // in the order the teacher lists them
  int load = 0;                      // sections planned for the teacher
  bool dismissed = false;
};

bool teaches(const Teacher& teacher, std::size_t course) {
  return std::find(teacher.courses.begin(), teacher.courses.end(), course) != teacher.courses.end();
}

std::string_view subject_of(const Course& course) {
  const std::string_view name = course.offering->name;
  return name.substr(0, name.find(' '));
}

bool shares_subject(const School& school, const Teacher& teacher, std::size_t course) {
  const std::string_view subject = subject_of(school.courses[course]);
  return std::any_of(teacher.courses.begin(), teacher.courses.end(), [&](std::size_t taught) {
    return subject_of(school.courses[taught]) == subject;
  });
}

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

// Where to look for a teacher for a course, and how much room one must have.
struct Search {
  int department;  // 0: any
  int load_limit;
  std::size_t course_limit;
};

std::optional<std::size_t> best_teacher(const School& school, const std::vector<Teacher>& teachers,
                                        const std::vector<std::size_t>& order, std::size_t course,
                                        const Search& search, const std::vector<int>& loads) {
  std::optional<std::size_t> best;
  int best_score = 0;
  for (std::size_t i : order) {
    const Teacher& teacher = teachers[i];
    if (teacher.dismissed || teaches(teacher, course)) continue;
    if (search.department != 0 && teacher.department != search.department) continue;
    if (loads[i] >= search.load_limit || teacher.courses.size() >= search.course_limit) continue;
    const int score = loads[i] - (shares_subject(school, teacher, course) ? kSubjectPull : 0);
    if (!best || score < best_score) {
      best = i;
      best_score = score;
    }
  }
  return best;
}

std::vector<int> planned_loads(const std::vector<Teacher>& teachers) {
  std::vector<int> loads;
  for (const Teacher& teacher : teachers) loads.push_back(teacher.load);
  return loads;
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

// One class of the class file that needs sections.
struct ClassDemand {
  std::size_t course;
  int requests;
  int sections;
};

// In the order in which the run hands out their sections: most requested first.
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

// Adds teachers to the classes the plays left without one, choosing those
// the plays left with the most room.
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

// Teacher file columns: 3 the prep, 4 to 12 and 14 to 30 courses, 13 not
// read, 31 the scheduling requests.
constexpr int kTeacherColumns = 32;
constexpr int kPrepColumn = 3;
constexpr int kRoomColumn = 13;
constexpr int kRequestColumn = 31;

std::vector<int> teacher_course_columns() {
  std::vector<int> columns;
  for (int column = 4; column <= 30; ++column) {
    if (column != kRoomColumn) columns.push_back(column);
  }
  return columns;
}

std::vector<std::string> teacher_header() {
  std::vector<std::string> header(kTeacherColumns);
  header[0] = "Timestamp";
  header[1] = "Email Address";
  header[2] = "Full Name";
  header[kPrepColumn] = "Preferred prep period";
  const std::array<std::string_view, 9> kQuestions = {"First choice course",
                                                      "Second choice course",
                                                      "Third choice course",
                                                      "Fourth choice course",
                                                      "Fifth choice course",
                                                      "Sixth choice course",
                                                      "Other courses you can teach",
                                                      "Electives you would like to offer",
                                                      "Support classes (tutoring or study hall)"};
  for (std::size_t i = 0; i < kQuestions.size(); ++i) header[4 + i] = std::string(kQuestions[i]);
  header[kRoomColumn] = "Classroom";
  for (int column = 14; column <= 30; ++column) {
    header[static_cast<std::size_t>(column)] = "Additional course " + std::to_string(column - 13);
  }
  header[kRequestColumn] =
      "Scheduling requests (20 none, 21 a class during another teacher's prep, 22 another "
      "teacher's class in a given period, 23 the same period all year, 24 back-to-back classes)";
  return header;
}

std::string prep_code(const Teacher& teacher) {
  return "5" + std::to_string(teacher.department).substr(1) + "0" +
         std::to_string(teacher.prep_period);
}

std::string prep_name(const Teacher& teacher) {
  const std::string department(department_of(teacher.department).name);
  if (teacher.prep_period == 6) return department + " Prep (any free period)";
  return department + " Prep Period " + std::to_string(teacher.prep_period);
}

std::string prep_answer(const Teacher& teacher, Random& random) {
  const std::string code = prep_code(teacher);
  if (random.percent(15)) return code + " - " + prep_name(teacher);
  return code + " " + prep_name(teacher);
}

// Both parts of a course in one answer, the way teachers write them.
std::string course_answer(const Course& course, Random& random) {
  if (course.codes.size() == 1) return code_answer(course, 0, random);
  const std::size_t style = random.below(5);
  const std::string a = course.codes[0] + " " + course.names[0];
  const std::string b = course.codes[1] + " " + course.names[1];
  if (style == 0) return "I'd like " + a + " and " + b;
  if (style == 1)
    return course.names[0] + " (" + course.codes[0] + ") and " + course.names[1] + " (" +
           course.codes[1] + ")";
  return a + ", " + b;
}

// Request code 20 means no request; the others name a wish the placement
// tries to honour. Only the two-digit codes may carry digits here.
std::string request_answer(const std::vector<Teacher>& teachers, std::size_t self, Random& random) {
  if (teachers.size() < 2 || random.percent(60))
    return random.percent(80) ? "20 - no request" : "20 (none)";
  const std::string& colleague =
      teachers[(self + 1 + random.below(teachers.size() - 1)) % teachers.size()].name;
  const std::array<std::string, 4> kWishes = {
      "21 - a class during " + colleague + "'s prep",
      "22 - " + colleague + "'s class in the last period",
      "23 (same period all year)",
      "24 - back-to-back classes please",
  };
  const std::size_t first = random.weighted({2, 1, 3, 3}).value_or(0);
  std::string answer = kWishes[first];
  if (random.percent(30)) {
    const std::size_t second = (first + 1 + random.below(3)) % 4;
    answer += ", " + kWishes[second];
  }
  return answer;
}

std::string teacher_email(const std::string& name) {
  const std::string first = ascii_letters(first_word(name));
  return std::string(1, first.empty() ? 'x' : first.front()) + ascii_letters(last_word(name)) +
         "@riverbend.example.org";
}

std::vector<std::string> teacher_row(const School& school, const std::vector<Teacher>& teachers,
                                     std::size_t self, const Clock& clock, Random& random) {
  const Teacher& teacher = teachers[self];
  std::vector<std::string> cells(kTeacherColumns);
  cells[0] = timestamp(kTeacherSurveyDay, clock);
  cells[1] = teacher_email(teacher.name);
  cells[2] = teacher.name;
  cells[kPrepColumn] = prep_answer(teacher, random);
  const std::vector<int> columns = teacher_course_columns();
  for (std::size_t i = 0; i < teacher.courses.size() && i < columns.size(); ++i) {
    cells[static_cast<std::size_t>(columns[i])] =
        course_answer(school.courses[teacher.courses[i]], random);
  }
  cells[kRoomColumn] = "Room " + std::to_string(random.between(100, 299));
  cells[kRequestColumn] = request_answer(teachers, self, random);
  return cells;
}

// ---------------------------------------------------------------------------
// The class file: each department under its heading, then the preps.

void append_class_row(std::string& out, const std::string& code, const std::string& name,
                      const std::string& terms, int capacity) {
  std::vector<std::string> cells = {code, name};
  for (char flag : terms) cells.push_back(flag == 'y' ? "y" : "");
  cells.push_back(std::to_string(capacity));
  append_row(out, cells);
}

std::string class_file(const School& school, const std::vector<Teacher>& teachers,
                       int& class_count) {
  std::string out;
  append_row(out, {"Course Number", "Course Title", "T1", "T2", "T3", "Capacity"});
  class_count = 0;
  for (const Department& department : kDepartments) {
    append_row(out, {std::to_string(department.prefix) + " " + std::string(department.name), "", "",
                     "", "", ""});
    std::map<std::string, std::pair<const Course*, std::size_t>> rows;
    for (const Course& course : school.courses) {
      if (course.department != department.prefix) continue;
      for (std::size_t part = 0; part < course.codes.size(); ++part)
        rows[course.codes[part]] = {&course, part};
    }
    for (const auto& [code, row] : rows) {
      append_class_row(out, code, row.first->names[row.second], row.first->terms,
                       row.first->capacity);
      ++class_count;
    }
  }
  append_row(out, {"Prep Periods", "", "", "", "", ""});
  std::map<std::string, std::string> preps;
  for (const Teacher& teacher : teachers) preps[prep_code(teacher)] = prep_name(teacher);
  for (const auto& [code, name] : preps) append_class_row(out, code, name, "yyy", 0);
  return out;
}

}  // namespace

SchoolFiles make_school(int students, std::uint64_t seed) {
  if (students < kFewestSampleStudents || students > kMostSampleStudents) {
    throw std::invalid_argument("the number of students must lie between " +
                                std::to_string(kFewestSampleStudents) + " and " +
                                std::to_string(kMostSampleStudents));
  }
  Random catalog_random = stream(seed, 0x636174616C6F67ULL);
  Random student_random = stream(seed, 0x73747564656E74ULL);
  Random teacher_random = stream(seed, 0x74656163686572ULL);
  Random answer_random = stream(seed, 0x616E7377657273ULL);

  School school = make_catalog(students, catalog_random);
  const std::vector<std::size_t> rare = choose_rare_electives(school, catalog_random);

  std::set<std::string> student_names;
  std::vector<Student> roster;
  for (int i = 0; i < students; ++i)
    roster.push_back(make_student(school, student_names, student_random));
  hand_out_rare_electives(school, roster, rare, student_random);

  const Demand demand = count_requests(school, roster);
  set_elective_terms(school, demand, catalog_random);
  const std::vector<Teacher> teachers = make_teachers(school, demand, teacher_random);

  SchoolFiles files;
  files.student_count = students;
  files.teacher_count = static_cast<int>(teachers.size());
  append_row(files.teacher_data, teacher_header());
  Clock clock{8 * 3600};
  for (std::size_t i = 0; i < teachers.size(); ++i) {
    advance(clock, static_cast<int>(teachers.size()), answer_random);
    append_row(files.teacher_data, teacher_row(school, teachers, i, clock, answer_random));
  }
  files.class_data = class_file(school, teachers, files.class_count);
  append_row(files.student_data, student_header());
  clock = Clock{8 * 3600};
  for (const Student& student : roster) {
    advance(clock, students, answer_random);
    append_row(files.student_data, student_row(school, student, clock, answer_random));
  }
  return files;
}

void write_school(const SchoolFiles& files, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  const std::array<std::pair<const char*, const std::string*>, 3> outputs = {{
      {"Teacher_Data.csv", &files.teacher_data},
      {"Class_Data.csv", &files.class_data},
      {"Student_Data.csv", &files.student_data},
  }};
  for (const auto& [name, content] : outputs) {
    const std::filesystem::path file = folder / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << *content;
    out.close();
    if (!out) throw std::runtime_error("could not write " + file.string());
  }
}

}  // namespace tessivane
