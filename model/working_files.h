// The working files: the copies of the three chosen survey exports that the
// student data check and the run read, so that nothing after the upload
// touches the files the user picked.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/survey_layout.h"

namespace tessivane {

// The text with every line break (CR LF, LF or a lone CR) written as the
// platform's line break; every other character is kept.
std::string with_platform_line_breaks(std::string_view text);

// Reads the chosen file whole, turns it into its working copy (see
// working_copy_of) and writes that as `working_file` with the platform's line
// breaks; returns the notes of the conversions made. The chosen file is read
// completely and checked before the working file is touched, and the working
// file is replaced in one step, so any failure leaves the previous working
// file as it was; the chosen file is never changed. Raises an InputError
// naming the file when the chosen file cannot be read, is a workbook, is in
// an encoding that cannot be read or does not fit `slot`, or when the
// working file cannot be written.
// `encoding` is the one the user picked when the file's was unclear.
std::vector<std::string> copy_into_working_file(const std::filesystem::path& chosen_file,
                                                const std::filesystem::path& working_file,
                                                std::optional<SurveySlot> slot = std::nullopt,
                                                const std::string& encoding = {});

}  // namespace tessivane
