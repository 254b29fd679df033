/*
 * Turns a ScheduleFigures record into labelled text rows. Shares go through share_text, which puts
 * a percentage beside the counts it came from; plain counts go through std::to_string.
 */
#include "reports/schedule_figures_text.h"

#include "model/render.h"

namespace tessivane {

namespace {

// With a rendered percent of "90.7", a part of 4055 and a whole of 4471, this gives "90.7% (4055
// of 4471)", which lets the reader check the percentage against its counts.
std::string share_text(double percent, std::int64_t part, std::int64_t whole) {
  return render_one_place(percent) + "% (" + std::to_string(part) + " of " + std::to_string(whole) +
         ")";
}

}  // namespace

std::vector<FigureText> figure_texts(const ScheduleFigures& figures) {
  // The suffix is added only to three rows: requests met in taught seats, requests met in sections
  // needing a teacher, and complete students. The unmet, section, seat and capacity rows never
  // carry it, even when the flag is set.
  const std::string marked =
      figures.counted_before_taught_seats ? " (counted before taught seats)" : "";
  return {
      {"Requests met in taught seats",
       share_text(figures.met_taught_percent(), figures.met_taught, figures.real_requests) +
           marked},
      {"Requests met in sections that need a teacher",
       share_text(figures.met_needing_teacher_percent(), figures.met_needing_teacher,
                  figures.real_requests) +
           marked},
      {"Requests unmet",
       share_text(figures.unmet_percent(), figures.unmet(), figures.real_requests)},
      {"Students with every request met in a taught seat",
       std::to_string(figures.students_complete) + " of " + std::to_string(figures.students) +
           marked},
      {"Teacher clashes", std::to_string(figures.teacher_clashes)},
      {"Sections", std::to_string(figures.sections)},
      {"Seats filled",
       share_text(figures.fill_percent(), figures.seats_taken, figures.seats_offered)},
      {"Sections over capacity", std::to_string(figures.sections_over_capacity)},
  };
}

}  // namespace tessivane
