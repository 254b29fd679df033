// Reading a chosen export in the encoding the spreadsheet saved it in. The
// working files are UTF-8, but spreadsheet programs also save CSV as UTF-16
// ("Unicode text") or in the Windows code page of Western Europe; such a file
// is converted rather than refused, and the conversion is reported so that
// the user knows the working copy is not a byte-for-byte copy.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/input_error.h"

namespace tessivane {

struct Utf8Text {
  std::string text;
  // What was converted ("converted from UTF-16 to UTF-8"); empty when the
  // text was UTF-8 already and is returned unchanged.
  std::string note;
};

// A text in a single-byte code page that reads as words in more than one
// (Western European, Central European, Cyrillic), and as different words in
// each: converting it on a guess would garble the names, so the user is asked
// or the run refuses.
class UnclearEncoding : public InputError {
 public:
  UnclearEncoding(const std::string& message, std::vector<std::string> likely);
  // The encodings it reads sensibly in, most likely first, as
  // text_in_encoding takes them ("windows-1250").
  const std::vector<std::string>& likely() const { return likely_; }

 private:
  std::vector<std::string> likely_;
};

// UTF-8 (with or without a byte-order mark, stray zero bytes included) is
// returned as it is. UTF-16 and UTF-32 with a byte-order mark, UTF-16
// without one (every other byte mostly zero), and Windows-1252 (or
// Latin-1), Windows-1250 and Windows-1251 are converted to UTF-8 without a
// byte-order mark; a single-byte code page only when the text reads as
// words in it alone, when the code pages it reads as words in all give the
// same text (read as the Western one), or (between Western and Central
// European) when its bytes clearly speak for one, and otherwise
// UnclearEncoding is raised. Punctuation, such as curly quotes and dashes,
// reads as punctuation in each. A lone half of a UTF-16 pair is refused
// naming its line. Anything else raises an InputError naming `file_name`
// that tells the user how to save the file.
Utf8Text text_as_utf8(std::string_view bytes, const std::string& file_name);

// The text read in the code page the user chose ("windows-1250", one of
// UnclearEncoding::likely()).
Utf8Text text_in_encoding(std::string_view bytes, const std::string& icu_name);

// "Windows-1250 (Central European)", for a question to the user.
std::string encoding_description(const std::string& icu_name);

}  // namespace tessivane
