// The week of one student or one teacher as a 3 × 5 grid: what stands in
// each trimester and period. Students' cells name the teacher; teachers'
// cells name the seats taken, or say that the entry is a prep. Both name
// the teacher's room when the teacher survey gives one.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "reports/schedule_index.h"

namespace tessivane {

struct TimetableEntry {
  std::string code;
  std::string course;
  std::string detail;
  // The room of the section's teacher, from the teacher survey; "" when
  // unknown.
  std::string room;
};

struct Timetable {
  std::string owner;
  // Cells numbered as in the grid: trimester by trimester, five periods each.
  std::array<std::vector<TimetableEntry>, ScheduleGrid::kCells> cells;
};

// One per student, in student order; students, teachers and courses are
// named as the exports name them (display_names.h).
std::vector<Timetable> student_timetables(const RunState& state, const ScheduleIndex& index);
// One per teacher, in teacher order, prep entries included.
std::vector<Timetable> teacher_timetables(const RunState& state, const ScheduleIndex& index);

// How the board and the teacher timetables name a teacher of the teacher
// file the run gave no class (dismissed ones too): "Ms Vo (no classes)".
std::string no_classes_label(const std::string& teacher);

// "12/30 seats", or "prep" for a prep entry, as the board and the teachers'
// timetables show a section.
// The entry's detail and room as a timetable shows them: "Ana Ruiz · B12".
std::string detail_with_room(const TimetableEntry& entry);

std::string seats_text(const ScheduleIndex& index, const Section& section, std::size_t enrolled);

}  // namespace tessivane
