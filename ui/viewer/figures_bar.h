// The figures bar over the master board while the schedule is edited: the
// schedule's figures in the words the versions use (requests met, met in
// sections with a teacher, students complete, clashes, sections, fill,
// sections over capacity), one box each. A value that the last edit changed
// is marked, with the value before it in its tooltip, so the scheduler sees
// at once what an edit cost.
#pragma once

#include <QFrame>
#include <QString>
#include <optional>
#include <vector>

#include "figures/schedule_figures.h"

class QLabel;

namespace tessivane {

// The background of a figure the last edit changed, and of a section it
// touched on the board.
inline constexpr const char* kChangedColour = "#FFF2A8";

class FiguresBar : public QFrame {
 public:
  explicit FiguresBar(QWidget& parent);

  // Shows the figures of a schedule just opened: nothing marked.
  void start(const ScheduleFigures& figures);
  // Shows the figures after an edit, marking those that changed.
  void show_figures(const ScheduleFigures& figures);

  // "Requests met: 90.7% (4055 of 4471)", one line per figure, as shown.
  QStringList lines() const;
  // The labels of the figures marked as changed.
  QStringList changed() const;

 private:
  void show_values(const ScheduleFigures& figures, const std::optional<ScheduleFigures>& before);

  std::vector<QLabel*> names_;
  std::vector<QLabel*> values_;
  std::optional<ScheduleFigures> shown_;
};

}  // namespace tessivane
