// The working files: the copies of the three chosen survey exports that the
// student data check and the run read, so that nothing after the upload
// touches the files the user picked.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tessivane {

// The text with every line break (CR LF, LF or a lone CR) written as the
// platform's line break; every other character is kept.
std::string with_platform_line_breaks(std::string_view text);

// Reads the chosen file whole, then writes it as `working_file` with the
// platform's line breaks. The chosen file is read completely before the
// working file is touched, and the working file is replaced in one step, so
// any failure leaves the previous working file as it was. Raises an
// InputError naming the file when the chosen file cannot be read or is not
// UTF-8 text, or when the working file cannot be written.
void copy_into_working_file(const std::filesystem::path& chosen_file,
                            const std::filesystem::path& working_file);

}  // namespace tessivane
