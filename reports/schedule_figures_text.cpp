#include "reports/schedule_figures_text.h"

#include "model/render.h"

namespace tessivane {

namespace {

std::string share_text(double percent, std::int64_t part, std::int64_t whole) {
  return render_one_place(percent) + "% (" + std::to_string(part) + " of " + std::to_string(whole) +
         ")";
}

}  // namespace

std::vector<FigureText> figure_texts(const ScheduleFigures& figures) {
  return {
      {"Requests met", share_text(figures.requests_met_percent(), figures.real_requests_met,
                                  figures.real_requests)},
      {"Requests met in sections with a teacher",
       share_text(figures.requests_met_with_teacher_percent(),
                  figures.real_requests_met_with_teacher, figures.real_requests)},
      {"Students with every request met",
       std::to_string(figures.students_complete) + " of " + std::to_string(figures.students)},
      {"Teacher clashes", std::to_string(figures.teacher_clashes)},
      {"Sections", std::to_string(figures.sections)},
      {"Seats filled",
       share_text(figures.fill_percent(), figures.seats_taken, figures.seats_offered)},
      {"Sections over capacity", std::to_string(figures.sections_over_capacity)},
  };
}

}  // namespace tessivane
