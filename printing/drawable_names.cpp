#include "printing/drawable_names.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QTextLayout>
#include <unordered_set>

#include "printing/timetable_painter.h"

namespace tessivane {

namespace {

// Qt lays out Devanagari, Thaana and the other scripts whose letters
// combine only in a font with the script's OpenType rules. Where no
// installed font has them, it hands the letters to a stand-in that has no
// font file behind it and draws filled boxes; its glyphs are numbered from
// 1, so only the missing font tables give it away.
bool is_installed_font(const QRawFont& font) { return !font.fontTable("cmap").isEmpty(); }

bool draws_every_glyph(const QGlyphRun& run) {
  if (!is_installed_font(run.rawFont())) return false;
  for (const quint32 glyph : run.glyphIndexes()) {
    if (glyph == 0) return false;  // the font's "missing glyph" box
  }
  return true;
}

}  // namespace

bool can_draw(const std::string& text) {
  // The PDF writer's painter starts with the application's font.
  QTextLayout layout(QString::fromStdString(text), owner_name_font(QGuiApplication::font()));
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  for (const QGlyphRun& run : layout.glyphRuns()) {
    if (!draws_every_glyph(run)) return false;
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
