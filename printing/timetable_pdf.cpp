#include "printing/timetable_pdf.h"

#include <QPainter>
#include <QPdfWriter>

#include "model/input_error.h"
#include "printing/timetable_painter.h"

namespace tessivane {

namespace {

// Points, so that font sizes and page coordinates agree.
constexpr int kResolution = 72;
constexpr qreal kMarginMillimetres = 12;

}  // namespace

void write_timetables_pdf(const std::filesystem::path& file, const std::vector<Timetable>& pages,
                          const QString& heading, QPageSize::PageSizeId paper) {
  QPdfWriter writer(QString::fromStdString(file.string()));
  writer.setResolution(kResolution);
  writer.setPageSize(QPageSize(paper));
  writer.setPageMargins(
      QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
      QPageLayout::Millimeter);
  writer.setCreator("Tessivane");
  QPainter painter;
  if (!painter.begin(&writer)) throw InputError("Could not create " + file.string());
  const QRectF page(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (p > 0 && !writer.newPage()) throw InputError("Could not add a page to " + file.string());
    paint_timetable(painter, page, pages[p], heading);
  }
  if (!painter.end()) throw InputError("Could not finish " + file.string());
}

}  // namespace tessivane
