// What --export adds to a run of the 3,000-student sample school: the
// workbook and the three CSV files (with the report they are made from),
// the two timetable PDFs, and the OneRoster bundle. The run itself happens
// once, before timing.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/run_environment.h"
#include "model/atomic_file.h"
#include "printing/page_size.h"
#include "printing/timetable_pdf.h"
#include "reports/oneroster.h"
#include "reports/table_exports.h"
#include "reports/the_code.h"
#include "tools/school_maker.h"

namespace tessivane {
namespace {

constexpr int kStudents = 3000;

struct ScheduledSchool {
  std::filesystem::path folder;
  RunState state;
};

const ScheduledSchool& scheduled_school() {
  static const ScheduledSchool school = [] {
    ScheduledSchool made;
    made.folder = std::filesystem::temp_directory_path() /
                  ("tessivane-export-bench-" + std::to_string(std::random_device{}()));
    write_school(make_school(kStudents, 2026), made.folder);
    std::ofstream trace(made.folder / "trace.txt");
    Xoshiro256Random random(1);
    HeadlessWindow window;
    ProgressCounter progress;
    RunEnvironment environment{made.folder, trace, random, window, progress};
    made.state = the_code(environment);
    return made;
  }();
  return school;
}

// The PDF writer draws text, which needs a GUI application; offscreen, as
// the runner draws.
void ensure_gui() {
  static int argc = 1;
  static char name[] = "tessivane_bench";
  static char* argv[] = {name, nullptr};
  if (QGuiApplication::instance() != nullptr) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication application(argc, argv);
}

void BM_ExportWorkbookAndCsv(benchmark::State& bench) {
  const ScheduledSchool& school = scheduled_school();
  const auto out = school.folder / "out";
  const FolderLock lock(school.folder);
  for (auto _ : bench) {
    const ScheduleReport report = make_schedule_report(school.state);
    write_export_set(out, table_export_files(report), lock);
  }
}
BENCHMARK(BM_ExportWorkbookAndCsv)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportTimetablePdfs(benchmark::State& bench) {
  ensure_gui();
  const ScheduledSchool& school = scheduled_school();
  const ScheduleReport report = make_schedule_report(school.state);
  const auto out = school.folder / "pdf";
  std::filesystem::create_directories(out);
  for (auto _ : bench) {
    write_timetables_pdf(out / kStudentTimetablesFile, report.student_timetables,
                         "Student timetable", system_page_size());
    write_timetables_pdf(out / kTeacherTimetablesFile, report.teacher_timetables,
                         "Teacher timetable", system_page_size());
  }
  bench.counters["pages"] =
      static_cast<double>(report.student_timetables.size() + report.teacher_timetables.size());
}
BENCHMARK(BM_ExportTimetablePdfs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Everything the bundle adds: the roster (with the index it is read from,
// which the report shares), the CSV files, the zip and its file.
void BM_ExportOneRoster(benchmark::State& bench) {
  const ScheduledSchool& school = scheduled_school();
  const RosterSettings settings{"Bench High", trimesters_of_year(2026)};
  const auto out = school.folder / "roster";
  std::filesystem::create_directories(out);
  std::size_t bytes = 0;
  for (auto _ : bench) {
    const ScheduleIndex index(school.state, final_grid(school.state));
    const std::string zip =
        zip_archive(oneroster_bundle(make_roster(school.state, index), settings).files);
    write_file_atomically(out / kOneRosterFile, zip);
    bytes = zip.size();
  }
  bench.counters["zip_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ExportOneRoster)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tessivane
