/*
 * Builds a OneRoster bundle of CSV files from a roster and the school's settings. make_ids first
 * gives every record a readable key, kept unique through sets of keys already used, and has
 * OneRosterIds mint each identifier from its prefix and key; the table builders then read those
 * parallel vectors by the roster's teacher, student and section indexes. Enrollment identifiers
 * are minted later, as the enrollments table is built. A manifest marks which of the standard
 * files are present, and each table becomes CSV text with CRLF row ends, the manifest first.
 */
#include "reports/oneroster.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "model/records.h"
#include "reports/csv_file.h"
#include "reports/display_names.h"
#include "reports/oneroster_ids.h"

namespace tessivane {

namespace {

using Row = std::vector<std::string>;

// The name is the file name written and the one the manifest looks for.
struct CsvTable {
  std::string name;
  Row header;
  std::vector<Row> rows;
};

// Every row below leaves status and dateLastModified empty.
const Row kOrgsHeader = {"sourcedId", "status",     "dateLastModified", "name",
                         "type",      "identifier", "parentSourcedId"};
const Row kSessionsHeader = {"sourcedId", "status",  "dateLastModified", "title",     "type",
                             "startDate", "endDate", "parentSourcedId",  "schoolYear"};
const Row kCoursesHeader = {"sourcedId", "status",      "dateLastModified", "schoolYearSourcedId",
                            "title",     "courseCode",  "grades",           "orgSourcedId",
                            "subjects",  "subjectCodes"};
const Row kClassesHeader = {"sourcedId",    "status",          "dateLastModified", "title",
                            "grades",       "courseSourcedId", "classCode",        "classType",
                            "location",     "schoolSourcedId", "termSourcedIds",   "subjects",
                            "subjectCodes", "periods"};
const Row kUsersHeader = {"sourcedId",       "status",        "dateLastModified",
                          "enabledUser",     "orgSourcedIds", "role",
                          "username",        "userIds",       "givenName",
                          "familyName",      "middleName",    "identifier",
                          "email",           "sms",           "phone",
                          "agentSourcedIds", "grades",        "password"};
const Row kEnrollmentsHeader = {
    "sourcedId",     "status", "dateLastModified", "classSourcedId", "schoolSourcedId",
    "userSourcedId", "role",   "primary",          "beginDate",      "endDate"};

// Every file the manifest names, in its order; those not written are absent.
const std::vector<std::string> kManifestFiles = {
    "academicSessions", "categories",   "classes",     "classResources", "courses",
    "courseResources",  "demographics", "enrollments", "lineItems",      "orgs",
    "resources",        "results",      "users"};

// Most cells need no quotes; they are appended as they are, uncopied.
std::string csv_text_of(const CsvTable& table) {
  std::string text;
  const auto append = [&text](const Row& row) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) text += ',';
      // Only a cell holding a comma, quote, CR or LF goes through csv_cell; so a list joined by
      // commas, such as a class's terms, comes out quoted.
      if (row[i].find_first_of(",\"\r\n") == std::string::npos) {
        text += row[i];
      } else {
        text += csv_cell(row[i]);
      }
    }
    text += "\r\n";
  };
  append(table.header);
  for (const auto& row : table.rows) append(row);
  return text;
}

// Leading and trailing spaces, tabs, CRs and LFs go; a text of nothing else gives an empty string.
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string lowered(std::string text) {
  for (char& c : text) {
    // Only ASCII capitals change, so the bytes of multi-byte UTF-8 characters pass through
    // untouched.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Each line break (CR LF as one, and the Unicode line and paragraph
// separators) and each tab as a space: some importers end a row or a field
// at them even inside quotes.
std::string one_line(const std::string& text) {
  // The list is searched in order, so CR LF is matched before a lone CR and becomes one space:
  // "a\r\nb" gives "a b", not "a  b".
  static const std::vector<std::string> kBreaks = {
      "\r\n", "\r", "\n", "\t", "\v", "\f", "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"};
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto found = std::find_if(kBreaks.begin(), kBreaks.end(), [&](const std::string& b) {
      return text.compare(i, b.size(), b) == 0;
    });
    if (found == kBreaks.end()) {
      out += text[i++];
    } else {
      out += ' ';
      i += found->size();
    }
  }
  return out;
}

// A spreadsheet reads a cell that starts so as a formula, whose commas part
// its arguments, not a family name from a given one.
bool starts_like_formula(const std::string& text) {
  return !text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos;
}

// Lower-case ASCII letters and digits, other characters of UTF-8 kept, and
// a single "-" for every run of anything else.
std::string slug(const std::string& text) {
  // Separators at the start are dropped because out is still empty, and those at the end are
  // popped below: "St. Mary's High" gives "st-mary-s-high".
  std::string out;
  for (char c : lowered(text)) {
    const auto byte = static_cast<unsigned char>(c);
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || byte >= 0x80) {
      out += c;
    } else if (!out.empty() && out.back() != '-') {
      out += '-';
    }
  }
  while (!out.empty() && out.back() == '-') out.pop_back();
  return out;
}

// Parts with "," for multi-valued cells such as termSourcedIds and periods.
std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (const auto& item : items) text += (text.empty() ? "" : ",") + item;
  return text;
}

std::string two_digits(std::size_t number) {
  char text[24];
  // Pads to at least two digits: 1 gives "01", 123 gives "123".
  std::snprintf(text, sizeof text, "%02zu", number);
  return text;
}

// Cells run period first within a trimester, so the quotient is the 0-based trimester and the
// remainder the 0-based period.
int trimester_of(int cell) { return cell / ScheduleGrid::kPeriods; }
int period_of(int cell) { return cell % ScheduleGrid::kPeriods; }

// What each record is known by (its key, as readable as the schedule makes
// it) and the identifier the bundle writes for it, made from the key.
struct Ids {
  std::string year_text;
  std::string org;
  std::string year;
  std::array<std::string, 3> terms;
  // By course code.
  std::map<std::string, std::string> courses;
  std::vector<std::string> teacher_keys;
  std::vector<std::string> student_keys;
  std::vector<std::string> teachers;
  std::vector<std::string> students;
  std::vector<std::string> teacher_usernames;
  std::vector<std::string> student_usernames;
  std::vector<std::string> class_keys;
  std::vector<std::string> classes;
  std::vector<std::string> class_codes;
};

// Users are known by their e-mail while no one before them has it;
// otherwise by their role, survey row and name. The key is also the
// username of those without an e-mail of their own.
void assign_user_keys(const std::vector<RosterPerson>& people, const std::string& role,
                      std::unordered_set<std::string>& used, std::vector<std::string>& keys,
                      std::vector<std::string>& usernames) {
  // The used set is shared by teachers and students, so a student whose e-mail a teacher has
  // already taken gets a role-and-row key instead; the key is lower-cased, while the username
  // keeps the e-mail as written.
  for (const auto& person : people) {
    const std::string email = trimmed(person.email);
    std::string key = lowered(email);
    std::string username = email;
    if (key.empty() || used.contains(key)) {
      const std::string name = slug(person.name);
      // A teacher on row 4 named "Ann Lee" with no e-mail becomes "teacher-4-ann-lee"; a name with
      // no letters or digits leaves just "teacher-4".
      key = role + "-" + std::to_string(person.row) + (name.empty() ? "" : "-" + name);
      // When the key is taken, the name is dropped and a counter added: "teacher-4-2", then
      // "teacher-4-3".
      for (int again = 2; used.contains(key); ++again)
        key = role + "-" + std::to_string(person.row) + "-" + std::to_string(again);
      username = key;
    }
    used.insert(key);
    keys.push_back(key);
    usernames.push_back(username);
  }
}

// Cells 0 and 7, with five periods a trimester, give "t1p1+t2p3"; a section in no cell gives
// "unplaced".
std::string cells_key(const std::vector<int>& cells) {
  std::string key;
  for (int cell : cells) {
    if (!key.empty()) key += '+';
    key += "t" + std::to_string(trimester_of(cell) + 1) + "p" + std::to_string(period_of(cell) + 1);
  }
  return key.empty() ? "unplaced" : key;
}

// Sections of one course are numbered by trimester, period and teacher.
void assign_class_codes(const Roster& roster, Ids& ids) {
  std::map<std::string, std::vector<std::size_t>> of_course;
  for (std::size_t s = 0; s < roster.sections.size(); ++s)
    of_course[roster.sections[s].code].push_back(s);
  // An unplaced section sorts after every placed one, since kCells is past the last cell number.
  const auto first_cell = [&](std::size_t s) {
    const auto& cells = roster.sections[s].cells;
    return cells.empty() ? ScheduleGrid::kCells : cells.front();
  };
  const auto teacher_name = [&](std::size_t s) {
    const auto& teacher = roster.sections[s].teacher;
    return teacher ? roster.teachers[*teacher].name : std::string();
  };
  ids.class_codes.assign(roster.sections.size(), "");
  for (auto& [code, sections] : of_course) {
    // Ties in first cell go by teacher name, a section with no teacher sorting first; the stable
    // sort keeps grid order for full ties, and numbering starts at 1, as in "60144-01".
    std::stable_sort(sections.begin(), sections.end(), [&](std::size_t a, std::size_t b) {
      if (first_cell(a) != first_cell(b)) return first_cell(a) < first_cell(b);
      return teacher_name(a) < teacher_name(b);
    });
    for (std::size_t n = 0; n < sections.size(); ++n)
      ids.class_codes[sections[n]] = code + "-" + two_digits(n + 1);
  }
}

// A key taken already gets "-2", "-3" and so on, until it is one no other
// record has.
std::string unused_key(const std::string& key, std::unordered_set<std::string>& used) {
  std::string unused = key;
  // insert returns false for a key already present, so each retry tries the next suffix, and the
  // key returned is left recorded as used.
  for (int again = 2; !used.insert(unused).second; ++again)
    unused = key + "-" + std::to_string(again);
  return unused;
}

// Two sections of one course, in the same cells with the same teacher, are
// told apart by their order in the grid.
void assign_class_keys(const Roster& roster, Ids& ids) {
  // Class keys have a set of their own; they include the teacher's key, which is why user keys are
  // made first.
  std::unordered_set<std::string> used;
  for (const auto& section : roster.sections) {
    const std::string teacher =
        section.teacher ? ids.teacher_keys[*section.teacher] : std::string("none");
    ids.class_keys.push_back(unused_key("class-" + ids.year_text + "-" + section.code + "-" +
                                            cells_key(section.cells) + "-" + teacher,
                                        used));
  }
}

std::vector<std::string> ids_of(const std::vector<std::string>& keys, const std::string& prefix,
                                OneRosterIds& minted) {
  std::vector<std::string> ids;
  ids.reserve(keys.size());
  for (const auto& key : keys) ids.push_back(minted.id(prefix, key));
  return ids;
}

// Order matters: user keys must exist before class keys, which embed them. Course codes are
// gathered into the map first, so each code is minted once and in code order.
Ids make_ids(const Roster& roster, const RosterSettings& settings, OneRosterIds& minted) {
  Ids ids;
  const std::string school = slug(settings.school_name);
  ids.year_text = std::to_string(school_year(settings));
  // A school name with nothing left after slugging falls back to "school".
  ids.org = minted.id("org-", "org-" + (school.empty() ? std::string("school") : school));
  ids.year = minted.id("year-", "year-" + ids.year_text);
  for (std::size_t t = 0; t < ids.terms.size(); ++t)
    ids.terms[t] = minted.id("term-", "term-" + ids.year_text + "-" + std::to_string(t + 1));
  std::unordered_set<std::string> used;
  assign_user_keys(roster.teachers, "teacher", used, ids.teacher_keys, ids.teacher_usernames);
  assign_user_keys(roster.students, "student", used, ids.student_keys, ids.student_usernames);
  ids.teachers = ids_of(ids.teacher_keys, "user-", minted);
  ids.students = ids_of(ids.student_keys, "user-", minted);
  for (const auto& section : roster.sections) ids.courses.try_emplace(section.code);
  for (auto& [code, id] : ids.courses)
    id = minted.id("course-", "course-" + ids.year_text + "-" + code);
  assign_class_codes(roster, ids);
  assign_class_keys(roster, ids);
  ids.classes = ids_of(ids.class_keys, "class-", minted);
  return ids;
}

CsvTable orgs_table(const RosterSettings& settings, const Ids& ids) {
  return {"orgs.csv",
          kOrgsHeader,
          {{ids.org, "", "", one_line(settings.school_name), "school", "", ""}}};
}

CsvTable sessions_table(const RosterSettings& settings, const Ids& ids) {
  const auto& terms = settings.trimesters;
  const int year = school_year(settings);
  CsvTable table{"academicSessions.csv", kSessionsHeader, {}};
  // The year row is titled from the year before to this one, so school year 2025 gives
  // "2024-2025", and runs from the first trimester's first day to the third trimester's last.
  table.rows.push_back({ids.year, "", "", std::to_string(year - 1) + "-" + ids.year_text,
                        "schoolYear", date_text(terms[0].first), date_text(terms[2].last), "",
                        ids.year_text});
  for (std::size_t t = 0; t < terms.size(); ++t) {
    // Each trimester becomes a term whose parent is the school-year row.
    table.rows.push_back({ids.terms[t], "", "", trimester_name(t), "term",
                          date_text(terms[t].first), date_text(terms[t].last), ids.year,
                          ids.year_text});
  }
  return table;
}

CsvTable courses_table(const Roster& roster, const Ids& ids) {
  std::map<std::string, std::string> titles;
  for (const auto& section : roster.sections) {
    // The title is the first non-empty course name among the code's sections; a code with none is
    // titled by the code itself.
    auto& title = titles[section.code];
    if (title.empty()) title = one_line(section.course);
  }
  CsvTable table{"courses.csv", kCoursesHeader, {}};
  for (const auto& [code, title] : titles) {
    table.rows.push_back({ids.courses.at(code), "", "", ids.year, title.empty() ? code : title,
                          code, "", ids.org, "", ""});
  }
  return table;
}

// The distinct trimesters (or periods) of the section's cells, ascending.
std::vector<int> distinct_of(const std::vector<int>& cells, int (*part)(int)) {
  // The values are sorted and de-duplicated: cells 0, 5 and 6 with five periods give trimesters
  // {0, 1} and periods {0, 1}.
  std::vector<int> parts;
  for (int cell : cells) parts.push_back(part(cell));
  std::sort(parts.begin(), parts.end());
  parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
  return parts;
}

CsvTable classes_table(const Roster& roster, const Ids& ids) {
  CsvTable table{"classes.csv", kClassesHeader, {}};
  table.rows.reserve(roster.sections.size());
  for (std::size_t s = 0; s < roster.sections.size(); ++s) {
    const RosterSection& section = roster.sections[s];
    std::vector<std::string> terms;
    // Terms and periods are joined by commas, and periods are written 1-based.
    for (int t : distinct_of(section.cells, trimester_of)) terms.push_back(ids.terms[t]);
    std::vector<std::string> periods;
    for (int p : distinct_of(section.cells, period_of)) periods.push_back(std::to_string(p + 1));
    const std::string& code = ids.class_codes[s];
    const std::string course = one_line(section.course);
    // A class is titled "Course (code)", or just its code when the course has no name; its
    // location is the teacher's room, empty when it has none.
    table.rows.push_back(
        {ids.classes[s], "", "", course.empty() ? code : course + " (" + code + ")", "",
         ids.courses.at(section.code), code, "scheduled",
         section.teacher ? one_line(roster.teachers[*section.teacher].room) : std::string(),
         ids.org, joined(terms), "", "", joined(periods)});
  }
  return table;
}

void add_users(CsvTable& table, const std::vector<RosterPerson>& people,
               const std::vector<std::string>& user_ids, const std::vector<std::string>& usernames,
               const std::string& role, const std::string& stand_in_word, const Ids& ids,
               std::vector<std::string>& warnings) {
  for (std::size_t p = 0; p < people.size(); ++p) {
    const RosterPerson& person = people[p];
    const std::string stand_in = unnamed_person_name(stand_in_word, person.row - 1);
    const SplitName name = split_name(person.name, stand_in);
    if (!name.whole) {
      const std::string where = "users.csv: " + role + " row " + std::to_string(person.row);
      warnings.push_back(name.given == stand_in
                             ? "users.csv: " + stand_in + " has no name; \"" + stand_in +
                                   "\" is both its given and its family name"
                             : where + " has the one-word name \"" +
                                   trimmed(one_line(person.name)) +
                                   "\"; it is both the given and the family name");
    }
    table.rows.push_back({user_ids[p], "", "", "true", ids.org, role, usernames[p], "", name.given,
                          name.family, "", "", trimmed(person.email), "", "", "", "", ""});
  }
}

CsvTable users_table(const Roster& roster, const Ids& ids, std::vector<std::string>& warnings) {
  CsvTable table{"users.csv", kUsersHeader, {}};
  table.rows.reserve(roster.teachers.size() + roster.students.size());
  // Teachers are listed before students.
  add_users(table, roster.teachers, ids.teachers, ids.teacher_usernames, "teacher", "Teacher", ids,
            warnings);
  add_users(table, roster.students, ids.students, ids.student_usernames, "student", "Student", ids,
            warnings);
  return table;
}

// An enrollment is known by its class and its user. Those keys can run
// together ("…-none" and "2-ann@…" against "…-none-2" and "ann@…"), so a key
// met before is told apart as a class's is.
CsvTable enrollments_table(const Roster& roster, const RosterSettings& settings, const Ids& ids,
                           OneRosterIds& minted) {
  CsvTable table{"enrollments.csv", kEnrollmentsHeader, {}};
  std::unordered_set<std::string> used;
  for (std::size_t s = 0; s < roster.sections.size(); ++s) {
    const RosterSection& section = roster.sections[s];
    const auto trimesters = distinct_of(section.cells, trimester_of);
    // A class's enrollments run from the start of its earliest trimester to the end of its latest;
    // an unplaced section gets empty dates.
    const std::string begin =
        trimesters.empty() ? "" : date_text(settings.trimesters[trimesters.front()].first);
    const std::string end =
        trimesters.empty() ? "" : date_text(settings.trimesters[trimesters.back()].last);
    const auto add = [&](const std::string& user_key, const std::string& user,
                         const std::string& role, bool primary) {
      const std::string key = unused_key("enrollment-" + ids.class_keys[s] + "-" + user_key, used);
      table.rows.push_back({minted.id("enr-", key), "", "", ids.classes[s], ids.org, user, role,
                            primary ? "true" : "false", begin, end});
    };
    // The teacher comes first and is the only enrollment marked primary.
    if (section.teacher) {
      add(ids.teacher_keys[*section.teacher], ids.teachers[*section.teacher], "teacher", true);
    }
    for (int student : section.students)
      add(ids.student_keys[student], ids.students[student], "student", false);
  }
  return table;
}

CsvTable manifest_table(const std::vector<CsvTable>& written) {
  CsvTable table{"manifest.csv", {"propertyName", "value"}, {}};
  table.rows.push_back({"manifest.version", "1.0"});
  table.rows.push_back({"oneroster.version", "1.1"});
  // A file counts as present when a written table bears its name with ".csv"; the manifest is not
  // among them.
  for (const auto& file : kManifestFiles) {
    const bool present = std::any_of(written.begin(), written.end(),
                                     [&](const CsvTable& t) { return t.name == file + ".csv"; });
    table.rows.push_back({"file." + file, present ? "bulk" : "absent"});
  }
  table.rows.push_back({"source.systemName", "Tessivane"});
  return table;
}

}  // namespace

SplitName split_name(const std::string& name, const std::string& stand_in) {
  const std::string whole = trimmed(one_line(name));
  if (whole.empty()) return {stand_in, stand_in, false};
  const auto comma = whole.find(',');
  // "Lee, Ann" is read as family then given; a name that starts like a formula is split on spaces
  // instead.
  if (comma != std::string::npos && !starts_like_formula(whole)) {
    const std::string family = trimmed(whole.substr(0, comma));
    const std::string given = trimmed(whole.substr(comma + 1));
    if (!family.empty() && !given.empty()) return {given, family, true};
    // With one side of the comma empty, the other is used for both parts and the split is not
    // whole.
    const std::string only = family.empty() ? given : family;
    if (only.empty()) return {stand_in, stand_in, false};
    return {only, only, false};
  }
  std::vector<std::string> words;
  for (std::size_t start = 0; start < whole.size();) {
    const auto begin = whole.find_first_not_of(' ', start);
    if (begin == std::string::npos) break;
    // find gives npos at the last word, so the end is clamped to the text's length.
    const auto end = std::min(whole.find(' ', begin), whole.size());
    words.push_back(whole.substr(begin, end - begin));
    start = end;
  }
  // A single word is both the given and the family name.
  if (words.size() < 2) return {whole, whole, false};
  // All words but the last are the given name: "Ann Marie Lee" gives "Ann Marie" and "Lee".
  std::string given = words.front();
  for (std::size_t w = 1; w + 1 < words.size(); ++w) given += " " + words[w];
  return {given, words.back(), true};
}

OneRosterBundle oneroster_bundle(const Roster& roster, const RosterSettings& settings) {
  OneRosterIds minted;
  const Ids ids = make_ids(roster, settings, minted);
  OneRosterBundle bundle;
  std::vector<CsvTable> tables;
  tables.push_back(sessions_table(settings, ids));
  tables.push_back(classes_table(roster, ids));
  tables.push_back(courses_table(roster, ids));
  // Enrollment identifiers are minted here, after all the others that make_ids mints.
  tables.push_back(enrollments_table(roster, settings, ids, minted));
  tables.push_back(orgs_table(settings, ids));
  tables.push_back(users_table(roster, ids, bundle.warnings));
  const CsvTable manifest = manifest_table(tables);
  // The manifest is built from the other tables and then placed first among the files, followed by
  // the rest in the order built.
  bundle.files.push_back({manifest.name, csv_text_of(manifest)});
  for (const auto& table : tables) bundle.files.push_back({table.name, csv_text_of(table)});
  return bundle;
}

}  // namespace tessivane
