/*
 * Builds the timetables of students and teachers from the run and a schedule index. Student
 * timetables follow the index's sections of each student; teacher timetables walk every placement
 * of the grid and file each one under its teacher's name, then relabel the teachers left with no
 * entry. Both look up rooms by plain teacher name.
 */
#include "reports/timetables.h"

#include <algorithm>
#include <unordered_map>

#include "model/codes.h"
#include "model/render.h"
#include "reports/display_names.h"
#include "reports/roster.h"

namespace tessivane {

std::string seats_text(const ScheduleIndex& index, const Section& section, std::size_t enrolled) {
  const std::string code = code_text(section.code);
  // A prep entry shows "prep" whatever its enrolment; otherwise 12 enrolled of 30 seats gives
  // "12/30 seats".
  if (is_prep_code(code)) return "prep";
  return std::to_string(enrolled) + "/" + number_text(index.seat_limit(code)) + " seats";
}

namespace {

std::string room_of(const std::unordered_map<std::string, std::string>& rooms,
                    const std::string& teacher) {
  const auto found = rooms.find(teacher);
  // A teacher the survey gives no room gets "".
  return found == rooms.end() ? std::string() : found->second;
}

}  // namespace

std::string detail_with_room(const TimetableEntry& entry) {
  // When only one of the two is set, it stands alone without the separator.
  if (entry.room.empty()) return entry.detail;
  if (entry.detail.empty()) return entry.room;
  return entry.detail + " · " + entry.room;
}

std::vector<Timetable> student_timetables(const RunState& state, const ScheduleIndex& index) {
  const auto rooms = rooms_by_teacher(state);
  const TeacherDisplayNames teacher_names(state);
  std::vector<Timetable> timetables(state.student_list.size());
  const std::vector<std::string> names = student_display_names(state);
  for (std::size_t s = 0; s < timetables.size(); ++s) {
    // Students past the end of the names list keep an empty owner.
    if (s < names.size()) timetables[s].owner = names[s];
    for (std::size_t section_index : index.sections_of_student(static_cast<int>(s))) {
      const Section& section = index.grid().sections[section_index];
      const std::string code = code_text(section.code);
      const std::string teacher = plain_form(section.teacher);
      const TimetableEntry entry{code, course_display_name(code, section.course_name),
                                 teacher_names.of(teacher), room_of(rooms, teacher)};
      // The same entry goes in every cell the section stands in.
      for (int cell : index.cells_of(section_index)) timetables[s].cells[cell].push_back(entry);
    }
  }
  return timetables;
}

std::string no_classes_label(const std::string& teacher) { return teacher + " (no classes)"; }

std::vector<Timetable> teacher_timetables(const RunState& state, const ScheduleIndex& index) {
  const auto rooms = rooms_by_teacher(state);
  const TeacherDisplayNames teacher_names(state);
  std::unordered_map<std::string, std::size_t> position;
  std::vector<Timetable> timetables;
  timetables.reserve(state.teacher_list.size());
  // Teachers named alike are one teacher to the run, with one timetable.
  auto add = [&](const std::string& name) {
    // try_emplace keeps the first position of a name, so a later teacher with the same plain name
    // adds no timetable; teacher_file_names adds only names not already present, after the whole
    // list.
    if (position.try_emplace(name, timetables.size()).second)
      timetables.push_back(Timetable{teacher_names.of(name), {}});
  };
  for (const auto& teacher : state.teacher_list) add(plain_form(teacher.name));
  for (const auto& name : state.teacher_file_names) add(name);
  const ScheduleGrid& grid = index.grid();
  grid.for_each_placement([&](int trimester, int period, std::size_t section_index) {
    const Section& section = grid.sections[section_index];
    const auto found = position.find(plain_form(section.teacher));
    // Placements whose teacher has no timetable are left out.
    if (found == position.end()) return;
    const std::string code = code_text(section.code);
    // The room is looked up by the stored plain name, the key that matched.
    timetables[found->second].cells[ScheduleGrid::cell_number(trimester, period)].push_back(
        {code, course_display_name(code, section.course_name),
         seats_text(index, section, section.students.size()), room_of(rooms, found->first)});
  });
  for (Timetable& timetable : timetables) {
    // A timetable with no entry in any cell, prep or class, gets the no-classes label.
    if (std::all_of(timetable.cells.begin(), timetable.cells.end(),
                    [](const auto& entries) { return entries.empty(); }))
      timetable.owner = no_classes_label(timetable.owner);
  }
  return timetables;
}

}  // namespace tessivane
