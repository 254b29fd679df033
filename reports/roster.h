// The people and sections of a finished run as the school's other systems
// meet them: each teacher and student with the e-mail and the row the survey
// gave, each section (preps left out) with its cells, teacher and students.
// The OneRoster bundle is written from it; the teachers' rooms also reach
// the timetables.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/run_state.h"
#include "reports/schedule_index.h"

namespace tessivane {

struct RosterPerson {
  std::string name;
  // As the survey wrote it; "" when it gave none.
  std::string email;
  // The person's answer among the survey's answers, 1 for the first.
  std::size_t row = 0;
  // Teachers only; "" when the survey gave none.
  std::string room;
};

struct RosterSection {
  std::string code;
  // As the exports name it (display_names.h).
  std::string course;
  // Index into Roster::teachers; nothing when no teacher of the list has
  // the section's teacher name ("No Teacher", the tutor's placeholder).
  std::optional<std::size_t> teacher;
  // Every cell the section stands in, in grid order.
  std::vector<int> cells;
  // Each enrolled student once, in enrollment order.
  std::vector<int> students;
};

struct Roster {
  // In teacher-list order: the teachers the schedule kept.
  std::vector<RosterPerson> teachers;
  // In student order, every student of the student file.
  std::vector<RosterPerson> students;
  // In the order they first stand in the grid.
  std::vector<RosterSection> sections;
};

Roster make_roster(const RunState& state, const ScheduleIndex& index);

// Each kept teacher's room by the plain form of the name; of two teachers with one name, the
// first's.
std::unordered_map<std::string, std::string> rooms_by_teacher(const RunState& state);

// A survey cell's text; "" for a missing cell.
std::string survey_text(const CellValue& cell);

}  // namespace tessivane
