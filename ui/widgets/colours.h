// The window's three colours and the one way widgets get and report them.
//
// Colours go into the widget's palette (Window role for frames and labels,
// Button role for buttons), so a test reads back exactly what the style
// paints with.
#pragma once

#include <QColor>

class QWidget;

namespace tessivane {

inline constexpr const char* kScreenBackground = "#E0EAFF";
inline constexpr const char* kOrdinaryButton = "#FFEBB0";
// The button the user should press next.
inline constexpr const char* kPressNext = "#00AA00";

void set_background(QWidget& widget, const char* colour);
void set_text_colour(QWidget& widget, const char* colour);
QColor background_of(const QWidget& widget);

}  // namespace tessivane
