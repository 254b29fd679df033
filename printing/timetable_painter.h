// Draws one timetable on one page: the owner's name on top, then a grid
// with a column per trimester and a row per period, each cell listing its
// classes with code, course name and the teacher (or the seats, for a
// teacher's own timetable). Used for the PDF files, the viewer's printing
// and its picture of a timetable alike.
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

#include "reports/timetables.h"

class QPainter;

namespace tessivane {

// The font the owner's name is drawn in, made from the painter's font (the
// application's font, on a PDF page). Letters it lacks come from whichever
// installed font Qt falls back to, as for all the page's text.
QFont owner_name_font(const QFont& painter_font);

// `heading` is the line under the name, such as "Student timetable".
void paint_timetable(QPainter& painter, const QRectF& page, const Timetable& timetable,
                     const QString& heading);

}  // namespace tessivane
