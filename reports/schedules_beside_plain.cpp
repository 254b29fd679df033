/*
 * Builds the texts of the two schedule files from a grid and writes them, with the plain pair, as
 * one batch. schedule_file_texts copies the grid into the records' master_schedule_list so the
 * shared output helpers can read it from there; write_schedules_beside_plain hands all four paths
 * to write_files_together.
 */
#include "reports/schedules_beside_plain.h"

#include "model/atomic_file.h"
#include "reports/schedule_files.h"

namespace tessivane {

ScheduleFileTexts schedule_file_texts(RunState& records, const ScheduleGrid& grid_with_preps) {
  // The output helpers read the grid from the records, so the grid is copied in, and the student
  // text is built while the preps are still in it.
  records.master_schedule_list = grid_with_preps;
  ScheduleFileTexts texts;
  texts.students = student_schedule_text(records);
  // From here the scratch grid lacks its prep entries, so the masters text shows none.
  remove_prep_entries(records.master_schedule_list);
  texts.masters = csv_text(department_ordered_rows(records, teacher_schedule_rows(records)));
  return texts;
}

void write_schedules_beside_plain(const std::filesystem::path& folder,
                                  const ScheduleFileTexts& plain,
                                  const ScheduleFileTexts& schedules) {
  write_files_together(folder, {{folder / kPlainStudentScheduleFile, plain.students},
                                {folder / kPlainMasterScheduleFile, plain.masters},
                                {folder / kStudentScheduleFile, schedules.students},
                                {folder / kMasterScheduleFile, schedules.masters}});
}

}  // namespace tessivane
