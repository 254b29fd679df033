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

// The separator of the fields: ',', ';' or '\t' (the spreadsheet's "Unicode
// text"). Decided from the header and the records after it: a separator
// that the header holds and most records hold as often (none more often)
// fits, commas first; when none fits, the one the header holds most often.
char field_separator(std::string_view text);

// The same table written with commas: each field's text is kept, quotes
// resolved as the table reader resolves them, and a field is quoted only
// when it holds a comma, a double quote or a line break. Records end in LF;
// the text ends in a line break exactly when the original did.
std::string separated_to_commas(std::string_view text, char separator);

}  // namespace tessivane
