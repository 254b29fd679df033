/*
 * Shows each schedule figure as a name label over a value label in a grid, one column per figure.
 * Both start and show_figures go through show_values, which compares each value's text with the
 * text of the figures shown before and marks any that differ. shown_ keeps the figures last shown,
 * so the next edit is compared against them.
 */
#include "ui/viewer/figures_bar.h"

#include <QGridLayout>
#include <QLabel>

#include "reports/schedule_figures_text.h"

namespace tessivane {

namespace {

// Value labels are bold and stay on one line, while name labels wrap. Auto-fill lets the Window
// colour that mark sets paint the background.
QLabel* make_label(QWidget& parent, bool value) {
  auto* label = new QLabel(&parent);
  label->setWordWrap(!value);
  label->setAlignment(Qt::AlignCenter);
  label->setAutoFillBackground(true);
  if (value) {
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
  }
  return label;
}

void mark(QLabel& label, bool changed, const QString& before) {
  QPalette palette = label.palette();
  palette.setColor(QPalette::Window, changed ? QColor(kChangedColour) : QColor(Qt::transparent));
  label.setPalette(palette);
  label.setToolTip(changed ? "Before the last edit: " + before : QString());
  label.setProperty("changed", changed);
}

}  // namespace

FiguresBar::FiguresBar(QWidget& parent) : QFrame(&parent) {
  setObjectName("figures_bar");
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  // The column count comes from the texts of default figures, and show_values indexes values_ by
  // the texts of real ones, so both must give the same count.
  const auto texts = figure_texts(ScheduleFigures{});
  for (std::size_t f = 0; f < texts.size(); ++f) {
    names_.push_back(make_label(*this, false));
    values_.push_back(make_label(*this, true));
    names_.back()->setText(QString::fromStdString(texts[f].label));
    layout->addWidget(names_.back(), 0, static_cast<int>(f));
    layout->addWidget(values_.back(), 1, static_cast<int>(f));
    layout->setColumnStretch(static_cast<int>(f), 1);
  }
}

void FiguresBar::start(const ScheduleFigures& figures) { show_values(figures, std::nullopt); }

void FiguresBar::show_figures(const ScheduleFigures& figures) { show_values(figures, shown_); }

void FiguresBar::show_values(const ScheduleFigures& figures,
                             const std::optional<ScheduleFigures>& before) {
  const auto now = figure_texts(figures);
  // With no earlier figures, each value is compared with itself, so start marks nothing; otherwise
  // figures are compared by their shown text only.
  const auto earlier = before ? figure_texts(*before) : now;
  for (std::size_t f = 0; f < now.size(); ++f) {
    const QString value = QString::fromStdString(now[f].value);
    values_[f]->setText(value);
    mark(*values_[f], now[f].value != earlier[f].value, QString::fromStdString(earlier[f].value));
  }
  shown_ = figures;
}

QStringList FiguresBar::lines() const {
  QStringList lines;
  for (std::size_t f = 0; f < values_.size(); ++f)
    lines << names_[f]->text() + ": " + values_[f]->text();
  return lines;
}

QStringList FiguresBar::changed() const {
  QStringList labels;
  for (std::size_t f = 0; f < values_.size(); ++f)
    if (values_[f]->property("changed").toBool()) labels << names_[f]->text();
  return labels;
}

}  // namespace tessivane
