// Recognising what a spreadsheet program wrote when asked for CSV, or what
// the user picked instead: a workbook (which cannot be read as a table at
// all) or a CSV export whose fields are separated by semicolons, the default
// of spreadsheet programs set up for a language that writes decimal commas.
#pragma once

#include <string>
#include <string_view>

namespace tessivane {

// Raises an InputError naming `file_name` when the bytes are an Excel or
// OpenDocument workbook (.xlsx, .ods or another zip archive; .xls and other
// OLE2 compound files), whatever the file is called.
void refuse_workbook(std::string_view bytes, const std::string& file_name);

// Whether the header line (the first line, quoted line breaks included)
// holds more semicolons than commas outside double quotes.
bool is_semicolon_separated(std::string_view text);

// The same table written with commas: each field's text is kept, quotes
// resolved as the table reader resolves them, and a field is quoted only
// when it holds a comma, a double quote or a line break. Records end in LF;
// the text ends in a line break exactly when the original did.
std::string semicolons_to_commas(std::string_view text);

}  // namespace tessivane
