/*
 * Picks Letter for the United States and Canada and A4 for any other territory, either from a
 * given territory or from the system locale's.
 */
#include "printing/page_size.h"

namespace tessivane {

QPageSize::PageSizeId page_size_for(QLocale::Territory territory) {
  const bool letter = territory == QLocale::UnitedStates || territory == QLocale::Canada;
  return letter ? QPageSize::Letter : QPageSize::A4;
}

QPageSize::PageSizeId system_page_size() { return page_size_for(QLocale::system().territory()); }

}  // namespace tessivane
