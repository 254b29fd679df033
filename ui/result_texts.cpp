/*
 * Builds the texts shown after a run: the two satisfaction figures, rounded to two places, and the
 * absolute path of the master schedule file with the sentence naming it.
 */
#include "ui/result_texts.h"

#include "model/render.h"
#include "reports/schedule_files.h"

namespace tessivane {

std::string statistics_text(double student_percentage, double teacher_percentage) {
  return "On average student satisfaction is " + render_real(round_two_places(student_percentage)) +
         "%\nOn average teacher satisfaction is " +
         render_real(round_two_places(teacher_percentage)) + "%";
}

std::filesystem::path master_schedule_location(const std::filesystem::path& folder) {
  // Normalises lexically, without reading the disk, so a "." folder leaves no dot step in the
  // path.
  return (std::filesystem::absolute(folder) / kMasterScheduleFile).lexically_normal();
}

std::string location_text(const std::filesystem::path& master_schedule_file) {
  return "The master schedule can be found at " + master_schedule_file.string() +
         " in your file system\n This should be in the same place as the code.";
}

}  // namespace tessivane
