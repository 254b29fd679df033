#include "printing/timetable_pdf.h"

#include <QPainter>
#include <QPdfWriter>

#include "model/file_set.h"
#include "model/input_error.h"
#include "printing/file_sink.h"
#include "printing/timetable_painter.h"

namespace tessivane {

namespace {

// Points, so that font sizes and page coordinates agree.
constexpr int kResolution = 72;
constexpr qreal kMarginMillimetres = 12;

[[noreturn]] void fail(const std::filesystem::path& file, const FileSink& device) {
  const std::string reason = device.failure().empty() ? "the PDF writer stopped" : device.failure();
  throw InputError("Could not write " + shown_file_name(file) + " (" + reason + ")");
}

}  // namespace

void write_timetables_pdf(const std::filesystem::path& file, const std::vector<Timetable>& pages,
                          const QString& heading, QPageSize::PageSizeId paper) {
  // The writer is given a file of ours, so that every write error it would
  // pass over (a full disk) is seen, with its reason, and the file is never
  // taken for whole.
  FileSink device(file);
  if (!device.opened()) fail(file, device);
  {
    QPdfWriter writer(&device);
    writer.setResolution(kResolution);
    writer.setPageSize(QPageSize(paper));
    writer.setPageMargins(
        QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
        QPageLayout::Millimeter);
    writer.setCreator("Tessivane");
    QPainter painter;
    if (!painter.begin(&writer)) fail(file, device);
    const QRectF page(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
    for (std::size_t p = 0; p < pages.size(); ++p) {
      if (p > 0 && !writer.newPage()) fail(file, device);
      paint_timetable(painter, page, pages[p], heading);
    }
    if (!painter.end()) fail(file, device);
  }
  if (!device.finish()) fail(file, device);
}

}  // namespace tessivane
