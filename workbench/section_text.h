// How the workbench names a section in its edit descriptions, problems and
// refusals: "60144 English 9 (Ms Brown)", with the code, course name and
// teacher as the board shows them.
#pragma once

#include <string>

#include "model/records.h"

namespace tessivane {

// "60144 English 9", or the code alone when the section has no course name.
std::string course_text(const Section& section);
// "60144 English 9 (Ms Brown)".
std::string section_text(const Section& section);

}  // namespace tessivane
