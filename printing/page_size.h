// The paper the timetables are printed on: Letter where the system locale's
// territory is the United States or Canada, A4 everywhere else.
#pragma once

#include <QLocale>
#include <QPageSize>

namespace tessivane {

QPageSize::PageSizeId page_size_for(QLocale::Territory territory);
QPageSize::PageSizeId system_page_size();

}  // namespace tessivane
