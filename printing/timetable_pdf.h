// Timetables as one PDF file, one page each, in the order given, written
// with Qt's own PDF writer on the system's paper size. Needs a
// QGuiApplication (the runner makes an offscreen one).
#pragma once

#include <filesystem>
#include <vector>

#include <QPageSize>
#include <QString>

#include "reports/timetables.h"

namespace tessivane {

inline const std::string kStudentTimetablesFile = "Student_Timetables.pdf";
inline const std::string kTeacherTimetablesFile = "Teacher_Timetables.pdf";

// Raises an InputError naming the file when it cannot be written.
void write_timetables_pdf(const std::filesystem::path& file, const std::vector<Timetable>& pages,
                          const QString& heading, QPageSize::PageSizeId paper);

}  // namespace tessivane
