/*
 * Builds section names from the section's code as text, its course's display name and its
 * teacher's plain form, in that order.
 */
#include "workbench/section_text.h"

#include "model/codes.h"
#include "model/render.h"
#include "reports/display_names.h"
#include "reports/schedule_index.h"

namespace tessivane {

std::string course_text(const Section& section) {
  const std::string code = code_text(section.code);
  return course_label(code, course_display_name(code, section.course_name));
}

std::string section_text(const Section& section) {
  return course_text(section) + " (" + plain_form(section.teacher) + ")";
}

}  // namespace tessivane
