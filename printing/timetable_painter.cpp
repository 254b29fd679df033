/*
 * Draws a timetable with a QPainter. paint_title writes the owner's name and the heading.
 * paint_timetable then splits the rest of the page into a label column, one column per trimester
 * and one row per period, and writes each non-empty cell's entries into its box. Sizes are in
 * points. The painter's state is saved before drawing and restored after, so the caller keeps its
 * own font and pen.
 */
#include "printing/timetable_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

namespace tessivane {

namespace {

constexpr qreal kNameSize = 16;
constexpr qreal kHeadingSize = 10;
constexpr qreal kCellSize = 8;
// This is the share of the grid's width that the period labels take; a 540-point-wide grid gives a
// 43.2-point label column.
constexpr qreal kLabelWidth = 0.08;
constexpr qreal kPadding = 3;

QFont font_of(const QFont& base, qreal points, bool bold) {
  QFont font = base;
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

QFont font_of(QPainter& painter, qreal points, bool bold) {
  return font_of(painter.font(), points, bold);
}

QString entry_text(const TimetableEntry& entry) {
  QString text = QString::fromStdString(entry.code);
  // Builds the code, then the course name after a space if there is one, then on a new line
  // whatever detail_with_room returns for the entry.
  if (!entry.course.empty()) text += ' ' + QString::fromStdString(entry.course);
  const std::string detail = detail_with_room(entry);
  if (!detail.empty()) text += '\n' + QString::fromStdString(detail);
  return text;
}

QString cell_text(const std::vector<TimetableEntry>& entries) {
  QStringList parts;
  for (const auto& entry : entries) parts << entry_text(entry);
  // Classes that share one cell are separated by a blank line.
  return parts.join("\n\n");
}

// Returns the height the title lines take.
qreal paint_title(QPainter& painter, const QRectF& page, const Timetable& timetable,
                  const QString& heading) {
  painter.setFont(owner_name_font(painter.font()));
  const qreal name_height = QFontMetricsF(painter.font()).height();
  painter.drawText(QRectF(page.left(), page.top(), page.width(), name_height),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(timetable.owner));
  painter.setFont(font_of(painter, kHeadingSize, false));
  const qreal heading_height = QFontMetricsF(painter.font()).height();
  painter.drawText(QRectF(page.left(), page.top() + name_height, page.width(), heading_height),
                   Qt::AlignLeft | Qt::AlignVCenter, heading);
  // The extra half heading line leaves a gap above the grid. For example, a 20-point name line and
  // a 12-point heading line put the grid 38 points below the page top.
  return name_height + heading_height * 1.5;
}

}  // namespace

QFont owner_name_font(const QFont& painter_font) { return font_of(painter_font, kNameSize, true); }

void paint_timetable(QPainter& painter, const QRectF& page, const Timetable& timetable,
                     const QString& heading) {
  painter.save();
  const qreal title = paint_title(painter, page, timetable, heading);
  const QRectF grid(page.left(), page.top() + title, page.width(), page.height() - title);
  const qreal label_width = grid.width() * kLabelWidth;
  // The trimester columns share equally what the label column leaves. The header row is 1.6 times
  // the bold heading line. The period rows share equally the height that remains below the header.
  const qreal column_width = (grid.width() - label_width) / ScheduleGrid::kTrimesters;
  painter.setFont(font_of(painter, kHeadingSize, true));
  const qreal header_height = QFontMetricsF(painter.font()).height() * 1.6;
  const qreal row_height = (grid.height() - header_height) / ScheduleGrid::kPeriods;

  for (int trimester = 0; trimester < ScheduleGrid::kTrimesters; ++trimester) {
    const QRectF box(grid.left() + label_width + trimester * column_width, grid.top(), column_width,
                     header_height);
    painter.drawRect(box);
    painter.drawText(box, Qt::AlignCenter,
                     QString::fromStdString(trimester_name(static_cast<std::size_t>(trimester))));
  }
  for (int period = 0; period < ScheduleGrid::kPeriods; ++period) {
    const QRectF box(grid.left(), grid.top() + header_height + period * row_height, label_width,
                     row_height);
    painter.drawRect(box);
    // Periods are labelled from one, so the first row reads P1.
    painter.drawText(box, Qt::AlignCenter, QString("P%1").arg(period + 1));
  }
  painter.setFont(font_of(painter, kCellSize, false));
  for (int trimester = 0; trimester < ScheduleGrid::kTrimesters; ++trimester) {
    for (int period = 0; period < ScheduleGrid::kPeriods; ++period) {
      const QRectF box(grid.left() + label_width + trimester * column_width,
                       grid.top() + header_height + period * row_height, column_width, row_height);
      painter.drawRect(box);
      // The cell is looked up by cell_number(trimester, period), so timetable.cells must hold an
      // entry for every such number.
      const auto& entries = timetable.cells[ScheduleGrid::cell_number(trimester, period)];
      if (entries.empty()) continue;
      // The text is inset by kPadding points on every side and wraps at word breaks; it is never
      // shrunk to fit the box.
      painter.drawText(box.adjusted(kPadding, kPadding, -kPadding, -kPadding),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, cell_text(entries));
    }
  }
  painter.restore();
}

}  // namespace tessivane
