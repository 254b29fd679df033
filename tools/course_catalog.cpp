/*
 * Holds the fixed catalog as a compile-time array of Offering values, built through five small
 * helpers that each fill the fields one kind needs and set the rest to fixed defaults.
 * catalog_offerings hands out a read-only view of that array in its written order, and
 * department_of maps a three-digit prefix to its entry in kDepartments. Grades are bit sets over
 * grades 9 to 12, so an entry's grades field is the OR of the grades it covers.
 */
#include "tools/course_catalog.h"

#include <stdexcept>
#include <string>

namespace tessivane::school_maker {

namespace {

// One bit per grade, matching grade_bit: grade_bit(9) is 1 and grade_bit(12) is 1u << 3, which is
// 8.
constexpr unsigned kG9 = 1;
constexpr unsigned kG10 = 2;
constexpr unsigned kG11 = 4;
constexpr unsigned kG12 = 8;
// Masks used as an Offering's grades: kAllGrades is 15, kUpper (grades 11 and 12) is 12, kG10Up is
// 14 and kLower (grades 9 and 10) is 3; a grade is included when its bit is set.
constexpr unsigned kAllGrades = kG9 | kG10 | kG11 | kG12;
constexpr unsigned kUpper = kG11 | kG12;
constexpr unsigned kG10Up = kG10 | kG11 | kG12;
constexpr unsigned kLower = kG9 | kG10;

// Core courses default to two parts over all three trimesters and all grades, with weight 0 since
// they are reached through a grade's sequence rather than drawn, and capacity 0 for the
// department's usual size; passing parts 1 gives one-part cores such as Statistics or PE 9.
constexpr Offering core(int code, std::string_view name, int min_students, int parts = 2) {
  // The fields are in Offering's declaration order: code, name, kind, parts, min_students, weight,
  // grades, terms, capacity.
  return {code, name, Kind::kCore, parts, min_students, 0, kAllGrades, "yyy", 0};
}

// Only electives get a weight. A two-part elective is fixed to all three trimesters, while a
// one-part one gets an empty terms string, left for the school to choose; elective(60261, "AP
// Statistics", 1000, 3, kUpper, 2) gives weight 3, grades 12 and terms "yyy".
constexpr Offering elective(int code, std::string_view name, int min_students, int weight,
                            unsigned grades = kAllGrades, int parts = 1) {
  return {code,   name,   Kind::kElective,         parts, min_students,
          weight, grades, parts == 2 ? "yyy" : "", 0};
}

// Off-roll classes take their trimester pattern as written, one character per trimester, and a
// fixed capacity of 30 rather than the department's.
constexpr Offering off_roll(int code, std::string_view name, int min_students,
                            std::string_view terms) {
  return {code, name, Kind::kOffRoll, 1, min_students, 0, kAllGrades, terms, 30};
}

// Support classes run in all three trimesters with a capacity given per entry, 24 for Directed
// Studies and 30 for Study Hall and Academic Tutor.
constexpr Offering support(int code, std::string_view name, int min_students, int capacity) {
  return {code, name, Kind::kSupport, 1, min_students, 0, kAllGrades, "yyy", capacity};
}

// Proposed courses have one part, no weight and no set terms.
constexpr Offering proposed(int code, std::string_view name, int min_students) {
  return {code, name, Kind::kProposed, 1, min_students, 0, kAllGrades, "", 0};
}

// The element type and count are deduced from the entries. A school that reaches an entry's
// min_students offers it: at 1100 students it gets Honors English 9 (700) but not Honors
// Precalculus (1500), and entries at 0 are in every school. A two-part entry also uses the next
// code for its second part, so that code must stay free: AP Statistics at 60261 takes 60262, and
// Statistics sits at 60263. Each code's first three digits must match a prefix in kDepartments, or
// department_of throws.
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

}  // namespace

// The span views a namespace-scope array that lives for the whole program, so callers may keep it;
// its order is the written one, department by department.
std::span<const Offering> catalog_offerings() { return kCatalog; }

// A linear search over the eleven departments; prefix 602 returns Mathematics with its usual
// capacity of 32.
const Department& department_of(int prefix) {
  for (const Department& department : kDepartments) {
    if (department.prefix == prefix) return department;
  }
  // Reached only when no department has the prefix; the message carries the prefix so the entry
  // with the bad code can be found.
  throw std::logic_error("catalog code outside the departments: " + std::to_string(prefix));
}

}  // namespace tessivane::school_maker
