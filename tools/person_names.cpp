/*
 * Picks names for the sample school's people from two fixed tables and turns names into plain
 * lower-case letters. unique_name draws a first and a last name with the caller's Random and
 * records each result in the caller's taken set, so calls that share one set never repeat a name.
 * Because every draw comes from the caller's Random, the same seed and the same order of calls
 * give the same names. ascii_letters, first_word and last_word take an existing name apart for
 * derived text.
 */
#include "tools/person_names.h"

#include <array>
#include <cstddef>
#include <utility>

namespace tessivane::school_maker {

namespace {

// Each table has 140 entries, so a plain draw has up to 19,600 first-and-last pairs. Some names
// carry UTF-8 accents, which ascii_letters folds or drops.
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

}  // namespace

std::string unique_name(std::set<std::string>& taken, Random& random) {
  // Fifty tries with plain pairs; insert rejects a name already taken, and the next try draws a
  // new pair.
  for (int attempt = 0; attempt < 50; ++attempt) {
    std::string name =
        std::string(random.pick(kFirstNames)) + " " + std::string(random.pick(kLastNames));
    if (taken.insert(name).second) return name;
  }
  // A big school runs out of pairs now and then; a middle initial settles it.
  for (;;) {
    // The initial is one of 26 capitals, as in "Mia K. Rossi"; this loop has no limit and returns
    // the first name not yet taken.
    const char initial = static_cast<char>('A' + random.below(26));
    std::string name = std::string(random.pick(kFirstNames)) + " " + initial + ". " +
                       std::string(random.pick(kLastNames));
    if (taken.insert(name).second) return name;
  }
}

std::string ascii_letters(std::string_view name) {
  // Multi-byte UTF-8 letters mapped to one plain letter, capitals folding to lower case as well.
  // Letters not listed here, apostrophes, spaces and other punctuation are dropped.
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
      // Setting bit 0x20 lowers an ASCII capital and leaves a small letter unchanged: 'A' (0x41)
      // becomes 'a' (0x61).
      letters += static_cast<char>(c | 0x20);
      ++i;
      continue;
    }
    bool folded = false;
    for (const auto& [from, to] : kFolds) {
      // Compares the bytes at i with each sequence in table order; the first match consumes its
      // whole length.
      if (name.substr(i, from.size()) == from) {
        letters += to;
        i += from.size();
        folded = true;
        break;
      }
    }
    // An unmatched byte is skipped on its own, so every byte of an unlisted multi-byte letter is
    // lost. Example: "O'Brien" gives "obrien" and "Søren" gives "soren".
    if (!folded) ++i;
  }
  return letters;
}

std::string first_word(std::string_view name) {
  // With no space, find returns npos and the whole name comes back.
  return std::string(name.substr(0, name.find(' ')));
}
std::string last_word(std::string_view name) {
  // With no space, rfind returns npos and npos + 1 wraps to 0, so the whole name comes back. A
  // surname with a space keeps only its last word: "Mia St. James" gives "James".
  return std::string(name.substr(name.rfind(' ') + 1));
}

}  // namespace tessivane::school_maker
