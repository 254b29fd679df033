/*
 * Writes a chosen export's working copy to disk after converting every CR LF, LF or lone CR in it
 * to the platform's line break.
 */
#include "model/working_files.h"

#include "model/atomic_file.h"
#include "model/file_bytes.h"
#include "model/input_error.h"
#include "model/working_copy.h"

namespace tessivane {

namespace {

#ifdef _WIN32
constexpr std::string_view kPlatformLineBreak = "\r\n";
#else
constexpr std::string_view kPlatformLineBreak = "\n";
#endif

}  // namespace

std::string with_platform_line_breaks(std::string_view text) {
  std::string converted;
  converted.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      // CR followed by LF is one break: skipping the LF turns "\r\n" into one platform break, not
      // two.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      converted += kPlatformLineBreak;
    } else if (text[i] == '\n') {
      converted += kPlatformLineBreak;
    } else {
      converted += text[i];
    }
  }
  return converted;
}

std::vector<std::string> copy_into_working_file(const std::filesystem::path& chosen_file,
                                                const std::filesystem::path& working_file,
                                                std::optional<SurveySlot> slot,
                                                const std::string& encoding) {
  // The file is read and converted whole before write_file_atomically runs, so a refused file
  // leaves the working file untouched. Errors name the file by its file name alone.
  const WorkingCopy copy =
      working_copy_of(read_file_bytes(chosen_file, chosen_file.string(), "cannot read the file"),
                      chosen_file.filename().string(), slot, encoding);
  write_file_atomically(working_file, with_platform_line_breaks(copy.text));
  return copy.notes;
}

}  // namespace tessivane
