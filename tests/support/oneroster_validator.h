// Reads a OneRoster 1.1 CSV bundle back from its zip bytes and checks it as
// an importing system would: manifest.csv at the root naming exactly the
// files present, every file's header in order, UTF-8 without a byte-order
// mark, required values, enumerations, dates, sourcedIds as the strictest
// importers take them (unique in their file, at most 64 characters of
// A-Z, a-z, 0-9, ".", "_" and "-"), every reference resolving, and names
// and titles on one line. It unzips with zlib on its own, so it does not
// share the writer's code.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tessivane::testing {

using CsvRows = std::vector<std::vector<std::string>>;

// Checks a OneRoster CSV bundle the way an importer would, starting from its zip bytes.
// read_oneroster_bundle unzips the archive into RosterBundle::entries, vets each entry's bytes,
// and parses each into RosterBundle::files. It then runs a Checker over the bundle in a fixed
// order: manifest, headers, sourcedIds, record rules, one-line columns. collect_ids has to come
// before check_records, because refers looks values up in the id sets it fills. Every failure is
// appended as text to RosterBundle::problems, and nothing throws on a failed check, so a test
// reads problems at the end.
struct RosterBundle {
  // File name to its bytes, in archive order.
  std::vector<std::pair<std::string, std::string>> entries;
  // File name to its rows, header first.
  std::map<std::string, CsvRows> files;
  // Each failure found, in the order the steps found it; an empty list means every check passed.
  std::vector<std::string> problems;

  // Rows of the file as header name to value.
  std::vector<std::map<std::string, std::string>> records(const std::string& file) const {
    // Returns no records when the file is absent or has no rows at all, not even a header.
    std::vector<std::map<std::string, std::string>> records;
    const auto found = files.find(file);
    if (found == files.end() || found->second.empty()) return records;
    const auto& rows = found->second;
    // Row 0 is the header, so data starts at row 1.
    for (std::size_t r = 1; r < rows.size(); ++r) {
      std::map<std::string, std::string> record;
      // Cells past the header's width are dropped, and a short row simply lacks the later keys;
      // header {a,b} with row {1} gives {a:1}.
      for (std::size_t c = 0; c < rows[0].size() && c < rows[r].size(); ++c)
        record[rows[0][c]] = rows[r][c];
      records.push_back(std::move(record));
    }
    return records;
  }
  std::size_t count(const std::string& file, const std::string& column = "",
                    const std::string& value = "") const {
    std::size_t n = 0;
    // An empty column counts every record; otherwise the bool match adds 0 or 1, so
    // ("users.csv","role","teacher") counts teachers.
    for (const auto& record : records(file)) n += column.empty() || record.at(column) == value;
    return n;
  }
};

namespace bundle_detail {

// Little-endian, as zip stores numbers: bytes 0x34 0x12 read as 0x1234. The caller keeps at+1
// inside the string.
inline std::uint32_t read16(const std::string& bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}
inline std::uint32_t read32(const std::string& bytes, std::size_t at) {
  // The low half comes first, so bytes 78 56 34 12 read as 0x12345678.
  return read16(bytes, at) | (read16(bytes, at + 2) << 16);
}

// Negative window bits select raw deflate with no zlib header, which is how zip stores method 8
// data.
inline std::string inflated(const std::string& packed, std::size_t size, bool& ok) {
  // The output is sized to the size the directory declares, so inflation cannot grow past it.
  std::string out(size, '\0');
  z_stream stream{};
  ok = inflateInit2(&stream, -MAX_WBITS) == Z_OK;
  if (!ok) return {};
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  // A single Z_FINISH call has to end the stream and fill the buffer exactly; a short or overlong
  // stream leaves ok false.
  ok = inflate(&stream, Z_FINISH) == Z_STREAM_END && stream.total_out == size;
  inflateEnd(&stream);
  return out;
}

// The entries named by the central directory, each read at its local header.
inline void unzip(const std::string& zip, RosterBundle& bundle) {
  // The end-of-central-directory record is 22 bytes with no archive comment, so its signature must
  // sit exactly 22 bytes from the end. An archive with a trailing comment is rejected here.
  if (zip.size() < 22 || read32(zip, zip.size() - 22) != 0x06054b50) {
    bundle.problems.push_back("no end of central directory");
    return;
  }
  // Offsets 10 and 16 of that record, the entry count and the directory's start, land at size-12
  // and size-6.
  const std::size_t entries = read16(zip, zip.size() - 12);
  std::size_t at = read32(zip, zip.size() - 6);
  for (std::size_t e = 0; e < entries; ++e) {
    // Each central directory entry has 46 fixed bytes before its name.
    if (at + 46 > zip.size() || read32(zip, at) != 0x02014b50) {
      bundle.problems.push_back("bad central directory entry");
      return;
    }
    // Fixed-part offsets: method 10, CRC 16, packed size 20, unpacked size 24, name length 28,
    // extra length 30, comment length 32, local header offset 42.
    const std::uint32_t method = read16(zip, at + 10);
    const std::uint32_t crc = read32(zip, at + 16);
    const std::size_t packed_size = read32(zip, at + 20);
    const std::size_t size = read32(zip, at + 24);
    const std::size_t name_size = read16(zip, at + 28);
    // Extra and comment lengths are summed only so the next entry can be skipped to.
    const std::size_t extra = read16(zip, at + 30) + read16(zip, at + 32);
    const std::size_t local = read32(zip, at + 42);
    const std::string name = zip.substr(at + 46, name_size);
    // Advances to the next directory entry before the local header is looked at, so a bad local
    // header can be skipped with continue.
    at += 46 + name_size + extra;
    if (read32(zip, local) != 0x04034b50) {
      bundle.problems.push_back(name + ": bad local header");
      continue;
    }
    // The local header has 30 fixed bytes, and its own name and extra lengths at 26 and 28 may
    // differ from the central ones, so the data offset is taken from the local header.
    const std::size_t data = local + 30 + read16(zip, local + 26) + read16(zip, local + 28);
    const std::string packed = zip.substr(data, packed_size);
    bool ok = true;
    // Method 0 is stored, and its bytes are used as they are.
    std::string bytes = method == 0 ? packed : inflated(packed, size, ok);
    // Any method other than stored or deflate fails, though its packed bytes are still kept.
    if (method != 0 && method != 8) ok = false;
    // The CRC is computed over the unpacked bytes and compared with the directory's value.
    const auto actual = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()),
                              static_cast<uInt>(bytes.size()));
    if (!ok || actual != crc) bundle.problems.push_back(name + ": cannot be unpacked");
    // An entry that fails is still recorded, so the later checks still see its name.
    bundle.entries.emplace_back(name, std::move(bytes));
  }
}

// RFC 4180: quoted fields may hold commas, quotes (doubled) and line breaks.
inline CsvRows parse_csv(const std::string& text, bool& ok) {
  // A small state machine: quoted is true between an opening quote at a field's start and its
  // closing quote.
  CsvRows rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;
  ok = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"' && field.empty()) {
      quoted = true;
    } else if (c == ',') {
      row.push_back(std::move(field));
      field.clear();
    } else if (c == '\r' || c == '\n') {
      // Line ends must be CRLF or a bare LF; a CR with no LF after it fails but still ends the
      // row.
      if (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) ok = false;
      // Skips the LF of a CRLF pair, so the pair ends one row.
      if (c == '\r') ++i;
      row.push_back(std::move(field));
      field.clear();
      rows.push_back(std::move(row));
      row.clear();
    } else {
      if (c == '"') ok = false;
      field += c;
    }
  }
  // The text must end with a line break: an open quote, or any cells after the last break, fail.
  // Empty text gives zero rows and passes.
  if (quoted || !field.empty() || !row.empty()) ok = false;
  return rows;
}

inline bool valid_utf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // The lead byte sets the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3, 11110xxx is 4;
    // any other lead byte, such as a lone continuation byte, fails.
    const std::size_t length = byte < 0x80         ? 1
                               : (byte >> 5) == 6  ? 2
                               : (byte >> 4) == 14 ? 3
                               : (byte >> 3) == 30 ? 4
                                                   : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      // Each byte after the lead must have the form 10xxxxxx.
      if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
    }
    i += length;
  }
  return true;
}

inline bool is_date(const std::string& text) {
  // Only the YYYY-MM-DD shape passes, with dashes at positions 4 and 7.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  // stoi cannot throw here, since every digit was checked above.
  const int month = std::stoi(text.substr(5, 2));
  const int day = std::stoi(text.substr(8, 2));
  // Day is checked only against 1..31, not against its month; month 13 fails.
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

constexpr std::size_t kLongestId = 64;
const std::string kOtherThanPlain = "a character other than A-Z, a-z, 0-9, '.', '_' and '-'";

inline bool plain_id(const std::string& id) {
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
  });
}

// The columns a person reads, which some importers break at a tab or a
// line break even inside quotes.
const std::map<std::string, std::vector<std::string>> kOneLineColumns = {
    {"orgs.csv", {"name"}},
    {"academicSessions.csv", {"title"}},
    {"courses.csv", {"title"}},
    {"classes.csv", {"title", "location"}},
    {"users.csv", {"givenName", "familyName", "middleName"}},
};

// Splits on commas: "t1,t2" gives two items, "a,,b" keeps the empty middle item, and empty text
// gives no items at all.
inline std::vector<std::string> list_of(const std::string& text) {
  std::vector<std::string> items;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');) items.push_back(item);
  return items;
}

// The exact header of each file, in order; apart from manifest.csv, only these files may appear in
// a bundle.
const std::map<std::string, std::vector<std::string>> kHeaders = {
    {"orgs.csv",
     {"sourcedId", "status", "dateLastModified", "name", "type", "identifier", "parentSourcedId"}},
    {"academicSessions.csv",
     {"sourcedId", "status", "dateLastModified", "title", "type", "startDate", "endDate",
      "parentSourcedId", "schoolYear"}},
    {"courses.csv",
     {"sourcedId", "status", "dateLastModified", "schoolYearSourcedId", "title", "courseCode",
      "grades", "orgSourcedId", "subjects", "subjectCodes"}},
    {"classes.csv",
     {"sourcedId", "status", "dateLastModified", "title", "grades", "courseSourcedId", "classCode",
      "classType", "location", "schoolSourcedId", "termSourcedIds", "subjects", "subjectCodes",
      "periods"}},
    {"users.csv",
     {"sourcedId", "status", "dateLastModified", "enabledUser", "orgSourcedIds", "role", "username",
      "userIds", "givenName", "familyName", "middleName", "identifier", "email", "sms", "phone",
      "agentSourcedIds", "grades", "password"}},
    {"enrollments.csv",
     {"sourcedId", "status", "dateLastModified", "classSourcedId", "schoolSourcedId",
      "userSourcedId", "role", "primary", "beginDate", "endDate"}},
};

// Each of these names needs a file.<name> row in the manifest, even though only six of them have
// entries in kHeaders.
const std::vector<std::string> kManifestNames = {
    "academicSessions", "categories",   "classes",     "classResources", "courses",
    "courseResources",  "demographics", "enrollments", "lineItems",      "orgs",
    "resources",        "results",      "users"};

struct Checker {
  RosterBundle& bundle;
  // File name to the sourcedIds seen in it. collect_ids fills it and refers reads it.
  std::map<std::string, std::set<std::string>> ids;

  void problem(const std::string& text) { bundle.problems.push_back(text); }

  void check_manifest() {
    const auto found = bundle.files.find("manifest.csv");
    if (found == bundle.files.end()) return problem("manifest.csv is missing");
    std::map<std::string, std::string> values;
    for (std::size_t r = 1; r < found->second.size(); ++r) {
      const auto& row = found->second[r];
      if (row.size() != 2) problem("manifest.csv: a row without two cells");
      // A property named twice keeps its last value.
      if (row.size() >= 2) values[row[0]] = row[1];
    }
    if (found->second.empty() ||
        found->second[0] != std::vector<std::string>{"propertyName", "value"})
      problem("manifest.csv: header");
    // operator[] inserts an empty string for a missing property, so a missing property fails the
    // same way a wrong one does.
    if (values["manifest.version"] != "1.0") problem("manifest.version");
    if (values["oneroster.version"] != "1.1") problem("oneroster.version");
    if (values["source.systemName"].empty()) problem("source.systemName");
    for (const auto& name : kManifestNames) {
      const std::string mode = values["file." + name];
      const bool present = bundle.files.contains(name + ".csv");
      // A file on the list must be marked bulk when it is present and absent when it is not; a
      // missing row reads as "" and fails either way.
      if (mode != (present ? "bulk" : "absent")) problem("manifest: file." + name + " " + mode);
    }
  }

  void check_headers() {
    for (const auto& [name, rows] : bundle.files) {
      if (name == "manifest.csv") continue;
      const auto expected = kHeaders.find(name);
      if (expected == kHeaders.end()) {
        problem(name + ": not a file of the bundle");
        continue;
      }
      if (rows.empty() || rows[0] != expected->second) problem(name + ": header");
      for (std::size_t r = 1; r < rows.size(); ++r) {
        // r counts data rows from 1, matching the records() index plus one.
        if (rows[r].size() != expected->second.size())
          problem(name + " row " + std::to_string(r) + ": " + std::to_string(rows[r].size()) +
                  " cells");
      }
    }
  }

  void collect_ids() {
    // Walks every known file, absent ones included, so ids holds an empty set for each and refers
    // can always look one up.
    for (const auto& [name, header] : kHeaders) {
      for (const auto& record : bundle.records(name)) {
        const std::string& id = record.at("sourcedId");
        if (id.empty()) problem(name + ": empty sourcedId");
        if (id.size() > kLongestId)
          problem(name + ": sourcedId of " + std::to_string(id.size()) + " characters, more than " +
                  std::to_string(kLongestId) + ": " + id);
        if (!plain_id(id)) problem(name + ": sourcedId with " + kOtherThanPlain + ": " + id);
        // insert reports false for an id already in the set, which catches repeats within a file.
        if (!ids[name].insert(id).second) problem(name + ": sourcedId twice: " + id);
        // Bulk mode needs both columns blank.
        if (!record.at("status").empty() || !record.at("dateLastModified").empty())
          problem(name + ": status or dateLastModified in bulk mode");
      }
    }
  }

  void require(const std::map<std::string, std::string>& record, const std::string& file,
               const std::string& column) {
    if (record.at(column).empty())
      problem(file + " " + record.at("sourcedId") + ": empty " + column);
  }
  void one_of(const std::map<std::string, std::string>& record, const std::string& file,
              const std::string& column, const std::set<std::string>& allowed) {
    if (!allowed.contains(record.at(column)))
      problem(file + " " + record.at("sourcedId") + ": " + column + " " + record.at(column));
  }
  void refers(const std::map<std::string, std::string>& record, const std::string& file,
              const std::string& column, const std::string& target, bool list = false) {
    const std::string& value = record.at(column);
    // A single value is kept even when it is empty, so an empty single reference is reported as
    // not found. Only a list can come out empty, which is reported as empty.
    const auto items = list ? list_of(value) : std::vector<std::string>{value};
    if (items.empty()) problem(file + " " + record.at("sourcedId") + ": empty " + column);
    for (const auto& item : items) {
      if (!ids[target].contains(item))
        problem(file + " " + record.at("sourcedId") + ": " + column + " " + item + " is not in " +
                target);
    }
  }
  void dated(const std::map<std::string, std::string>& record, const std::string& file,
             const std::string& column, bool required) {
    const std::string& value = record.at(column);
    // Optional dates may be blank; required ones, and any non-blank optional one, must pass
    // is_date.
    if ((required || !value.empty()) && !is_date(value))
      problem(file + " " + record.at("sourcedId") + ": " + column + " " + value);
  }

  void check_one_line() {
    for (const auto& [file, columns] : kOneLineColumns) {
      for (const auto& record : bundle.records(file)) {
        for (const auto& column : columns) {
          // Some importers break these columns at a tab or a line break even inside quotes.
          if (record.at(column).find_first_of("\t\r\n") != std::string::npos)
            problem(file + " " + record.at("sourcedId") + ": " + column +
                    " holds a tab or a line break");
        }
      }
    }
  }

  void check_records() {
    for (const auto& org : bundle.records("orgs.csv")) {
      require(org, "orgs.csv", "name");
      if (!org.at("parentSourcedId").empty())
        refers(org, "orgs.csv", "parentSourcedId", "orgs.csv");
      one_of(org, "orgs.csv", "type",
             {"department", "school", "district", "local", "state", "national"});
    }
    for (const auto& session : bundle.records("academicSessions.csv")) {
      const std::string file = "academicSessions.csv";
      require(session, file, "title");
      one_of(session, file, "type", {"gradingPeriod", "semester", "schoolYear", "term"});
      dated(session, file, "startDate", true);
      dated(session, file, "endDate", true);
      // When both dates are well-formed YYYY-MM-DD, string order is the same as date order.
      if (session.at("endDate") < session.at("startDate")) problem(file + ": ends before start");
      // Only the length is checked; any four characters pass.
      if (session.at("schoolYear").size() != 4) problem(file + ": schoolYear");
      if (!session.at("parentSourcedId").empty())
        refers(session, file, "parentSourcedId", "academicSessions.csv");
    }
    for (const auto& course : bundle.records("courses.csv")) {
      require(course, "courses.csv", "title");
      refers(course, "courses.csv", "orgSourcedId", "orgs.csv");
      if (!course.at("schoolYearSourcedId").empty())
        refers(course, "courses.csv", "schoolYearSourcedId", "academicSessions.csv");
    }
    for (const auto& row : bundle.records("classes.csv")) {
      require(row, "classes.csv", "title");
      one_of(row, "classes.csv", "classType", {"homeroom", "scheduled"});
      refers(row, "classes.csv", "courseSourcedId", "courses.csv");
      refers(row, "classes.csv", "schoolSourcedId", "orgs.csv");
      refers(row, "classes.csv", "termSourcedIds", "academicSessions.csv", true);
    }
    for (const auto& user : bundle.records("users.csv")) {
      one_of(user, "users.csv", "enabledUser", {"true", "false"});
      refers(user, "users.csv", "orgSourcedIds", "orgs.csv", true);
      one_of(user, "users.csv", "role",
             {"administrator", "aide", "guardian", "parent", "proctor", "relative", "student",
              "teacher"});
      for (const char* column : {"username", "givenName", "familyName"})
        require(user, "users.csv", column);
      // agentSourcedIds is optional, but when it is set, each listed id must be a user in the same
      // file.
      if (!user.at("agentSourcedIds").empty())
        refers(user, "users.csv", "agentSourcedIds", "users.csv", true);
    }
    for (const auto& enrollment : bundle.records("enrollments.csv")) {
      const std::string file = "enrollments.csv";
      refers(enrollment, file, "classSourcedId", "classes.csv");
      refers(enrollment, file, "schoolSourcedId", "orgs.csv");
      refers(enrollment, file, "userSourcedId", "users.csv");
      one_of(enrollment, file, "role", {"administrator", "proctor", "student", "teacher"});
      // An empty primary is allowed, unlike enabledUser, which must be true or false.
      one_of(enrollment, file, "primary", {"true", "false", ""});
      dated(enrollment, file, "beginDate", false);
      dated(enrollment, file, "endDate", false);
    }
  }
};

}  // namespace bundle_detail

inline RosterBundle read_oneroster_bundle(const std::string& zip) {
  RosterBundle bundle;
  bundle_detail::unzip(zip, bundle);
  // manifest.csv has to be the archive's first entry, not just present somewhere in it.
  if (bundle.entries.empty() || bundle.entries.front().first != "manifest.csv")
    bundle.problems.push_back("manifest.csv is not the first entry");
  for (const auto& [name, bytes] : bundle.entries) {
    if (name.find('/') != std::string::npos) bundle.problems.push_back(name + ": not at the root");
    // Only a byte-order mark at offset 0 counts.
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bundle.problems.push_back(name + ": byte-order mark");
    if (!bundle_detail::valid_utf8(bytes)) bundle.problems.push_back(name + ": not UTF-8");
    bool ok = true;
    // Entries with the same name overwrite each other here, so files keeps the last one parsed.
    bundle.files[name] = bundle_detail::parse_csv(bytes, ok);
    if (!ok) bundle.problems.push_back(name + ": not well-formed CSV");
  }
  // The Checker holds a reference to bundle, so its problems land in the bundle that is returned.
  bundle_detail::Checker checker{bundle, {}};
  checker.check_manifest();
  checker.check_headers();
  checker.collect_ids();
  checker.check_records();
  checker.check_one_line();
  return bundle;
}

}  // namespace tessivane::testing
