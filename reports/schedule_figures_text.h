// The words and numbers in which a schedule's figures reach the scheduler:
// the runner's version listing and comparison, and the window's figures bar,
// show the same rows.
#pragma once

#include <string>
#include <vector>

#include "figures/schedule_figures.h"

namespace tessivane {

struct FigureText {
  std::string label;
  std::string value;
};

// One row per figure, in a fixed order: "Requests met", "90.7% (4055 of
// 4471)".
std::vector<FigureText> figure_texts(const ScheduleFigures& figures);

}  // namespace tessivane
