// Names that no font on this computer can draw: Qt falls back from font to
// font, and where none has a letter it draws a box, which would go into a
// printed timetable unnoticed. Needs a QGuiApplication.
#pragma once

#include <string>
#include <vector>

#include "reports/timetables.h"

namespace tessivane {

// Whether every character of the text has a glyph in the font a timetable
// page draws its owner's name in, or in a font Qt falls back to from it.
bool can_draw(const std::string& text);

// The owners of the timetables that cannot be drawn whole, in order, each
// once.
std::vector<std::string> names_without_font(const std::vector<Timetable>& timetables);

}  // namespace tessivane
