// Reading a chosen export in the encoding the spreadsheet saved it in. The
// working files are UTF-8, but spreadsheet programs also save CSV as UTF-16
// ("Unicode text") or in the Windows code page of Western Europe; such a file
// is converted rather than refused, and the conversion is reported so that
// the user knows the working copy is not a byte-for-byte copy.
#pragma once

#include <string>
#include <string_view>

namespace tessivane {

struct Utf8Text {
  std::string text;
  // What was converted ("converted from UTF-16 to UTF-8"); empty when the
  // text was UTF-8 already and is returned unchanged.
  std::string note;
};

// UTF-8 (with or without a byte-order mark) is returned as it is. UTF-16 and
// UTF-32 with a byte-order mark, and UTF-16 without one, Windows-1252 and
// ISO-8859-1 (Latin-1) as ICU's charset detection recognises them, are
// converted to UTF-8 without a byte-order mark. Anything else raises an
// InputError naming `file_name` that tells the user how to save the file.
Utf8Text text_as_utf8(std::string_view bytes, const std::string& file_name);

}  // namespace tessivane
