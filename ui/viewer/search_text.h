// How the viewer's search boxes and filters compare names: a search text
// matches a name that contains it regardless of case and accents, so that
// "lopez" finds "André López-Ortiz" and "ANDRE" finds it too.
#pragma once

#include <QString>

namespace tessivane {

// The text with its accents (combining marks after decomposition) removed
// and its case folded.
QString search_form(const QString& text);

// Whether `text` holds `wanted` in search form; an empty `wanted` matches
// everything.
bool search_matches(const QString& text, const QString& wanted);

}  // namespace tessivane
