// The schedule as a OneRoster 1.1 CSV bundle, for the school's student
// information system and learning platform: manifest.csv and one CSV per
// entity (orgs, academicSessions, courses, classes, users, enrollments),
// UTF-8 without a byte-order mark, every column of each file in order, bulk
// mode (status and dateLastModified empty).
//
// Identifiers (sourcedId) are made from what the schedule holds, never
// drawn at random, so a second export of the same schedule gives the same
// identifiers and a second import updates rather than duplicates. Each
// record's key is users' survey e-mail (or role, survey row and name when it
// is empty or taken), courses' school year and code, classes' school year,
// code, cells and teacher, enrollments' class and user; the identifier is
// made from the key by OneRosterIds. A section moved to another cell or
// teacher becomes a new class.
//
// Names, titles and rooms are written on one line: line breaks and tabs
// become spaces. No cell is guarded against spreadsheet formulas: these
// files are read by other programs, and a guard would change names and
// e-mails.
#pragma once

#include <string>
#include <vector>

#include "reports/roster.h"
#include "reports/roster_settings.h"
#include "reports/zip_archive.h"

namespace tessivane {

inline const std::string kOneRosterFile = "OneRoster.zip";

struct OneRosterBundle {
  // manifest.csv first, then the entity files in alphabetical order.
  std::vector<ZipEntry> files;
  // One line per person whose name could not be split into given and
  // family name: "users.csv: student row 12 has the one-word name …".
  std::vector<std::string> warnings;
};

OneRosterBundle oneroster_bundle(const Roster& roster, const RosterSettings& settings);

// How a survey name becomes a given and a family name: "Family, Given" is
// split at the comma, unless the name starts like a formula ("=", "+", "-",
// "@"), whose commas part arguments; otherwise the last word is the family
// name and the words before it the given name. Line breaks and tabs part
// words as spaces do. A name of one word fills both; an empty one fills
// both with `stand_in`. `whole` is false in those two cases.
struct SplitName {
  std::string given;
  std::string family;
  bool whole = true;
};
SplitName split_name(const std::string& name, const std::string& stand_in);

}  // namespace tessivane
