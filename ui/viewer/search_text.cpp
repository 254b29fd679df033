/*
 * Strips combining accents after compatibility decomposition and folds case, so matching compares
 * names by containment in that reduced form.
 */
#include "ui/viewer/search_text.h"

namespace tessivane {

QString search_form(const QString& text) {
  const QString decomposed = text.normalized(QString::NormalizationForm_KD);
  QString kept;
  kept.reserve(decomposed.size());
  for (const QChar character : decomposed) {
    // Decomposition turns é into e plus a non-spacing acute, which is dropped here.
    if (character.category() == QChar::Mark_NonSpacing) continue;
    kept += character;
  }
  return kept.toCaseFolded();
}

bool search_matches(const QString& text, const QString& wanted) {
  return wanted.isEmpty() || search_form(text).contains(search_form(wanted));
}

}  // namespace tessivane
