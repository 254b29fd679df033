#include "printing/drawable_names.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QTextLayout>
#include <unordered_set>

namespace tessivane {

bool can_draw(const std::string& text) {
  QTextLayout layout(QString::fromStdString(text), QGuiApplication::font());
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  for (const QGlyphRun& run : layout.glyphRuns()) {
    for (const quint32 glyph : run.glyphIndexes()) {
      if (glyph == 0) return false;  // the font's "missing glyph" box
    }
  }
  return true;
}

std::vector<std::string> names_without_font(const std::vector<Timetable>& timetables) {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  for (const auto& timetable : timetables) {
    if (!seen.insert(timetable.owner).second) continue;
    if (!can_draw(timetable.owner)) names.push_back(timetable.owner);
  }
  return names;
}

}  // namespace tessivane
