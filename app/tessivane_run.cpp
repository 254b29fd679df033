// The headless runner: a whole run on the working files of a folder, with the
// trace on standard output, for batch use and tests.
//
//   tessivane-run [--dir DIR] [--seed N] [--improve] [--export DIR]
#include <QGuiApplication>
#include <charconv>
#include <cstdint>
#include <exception>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "engine/improvement.h"
#include "model/error_text.h"
#include "model/folder_lock.h"
#include "printing/export_all.h"
#include "reports/improved_schedule_files.h"
#include "reports/the_code.h"

namespace {

struct Options {
  std::filesystem::path folder = ".";
  std::optional<std::uint64_t> seed;
  bool improve = false;
  std::optional<std::filesystem::path> export_folder;
};

constexpr std::string_view kUsage =
    "usage: tessivane-run [--dir DIR] [--seed N] [--improve] [--export DIR]\n"
    "Schedules the school whose Teacher_Data.csv, Class_Data.csv and Student_Data.csv\n"
    "are in DIR (the current folder by default) and writes Student_Schedule.csv and\n"
    "Master_Schedule.csv there. --seed N makes the run repeatable. --improve then\n"
    "removes teacher clashes and meets more requests, prints what changed, rewrites\n"
    "both files and keeps the run's pair as Student_Schedule_plain.csv and\n"
    "Master_Schedule_plain.csv. --export DIR writes the readable results into DIR as\n"
    "well (after the improvement when --improve is given): timetables of every\n"
    "student and teacher as PDF files, Schedule.xlsx and three CSV files.\n";

[[noreturn]] void usage_error(const std::string& message) {
  std::cerr << "tessivane-run: " << message << '\n' << kUsage;
  std::exit(2);
}

Options parse_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      std::cout << kUsage;
      std::exit(0);
    }
    if (argument == "--improve") {
      options.improve = true;
      continue;
    }
    if (i + 1 >= argc) usage_error("missing value after " + std::string(argument));
    const std::string_view value = argv[++i];
    if (value.empty())
      usage_error(std::string(argument) + " needs a folder name, not an empty one");
    if (argument == "--dir") {
      options.folder = std::string(value);
    } else if (argument == "--seed") {
      std::uint64_t seed = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
      if (error != std::errc() || end != value.data() + value.size()) {
        usage_error("--seed needs a whole number, not " + std::string(value));
      }
      options.seed = seed;
    } else if (argument == "--export") {
      options.export_folder = std::string(value);
    } else {
      usage_error("unknown option " + std::string(argument));
    }
  }
  return options;
}

// Qt's notes about the desktop session (no runtime folder, no fonts
// configured) mean nothing to a batch job; its errors still reach stderr.
void quiet_qt_notes(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << '\n';
}

// The timetables are drawn with Qt's painter, which needs a GUI application;
// the runner has no window, so it always draws offscreen.
void export_results(const tessivane::RunState& state, const std::filesystem::path& folder,
                    const tessivane::FolderLock& lock, char* program) {
  qInstallMessageHandler(quiet_qt_notes);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qt_argc = 1;
  char* qt_argv[] = {program, nullptr};
  QGuiApplication application(qt_argc, qt_argv);
  const auto warnings = tessivane::export_all(folder, tessivane::make_schedule_report(state), lock);
  for (const auto& warning : warnings) std::cout << "Warning: " << warning << '\n';
  std::cout << "The readable results are in " << folder.string() << '\n';
}

// From the first read to the last write the folder stays locked, so that a
// second run cannot mix its files with this one's.
void run(const Options& options, tessivane::RunEnvironment& environment, char* program) {
  const tessivane::FolderLock lock(options.folder);
  if (!lock.recovery_note().empty()) std::cerr << lock.recovery_note() << '\n';
  // Refused before the schedules are replaced, not after.
  if (options.export_folder) tessivane::check_export_all(*options.export_folder);
  tessivane::RunState state =
      tessivane::the_code(environment, lock,
                          options.improve ? tessivane::ScheduleFileWrite::kWithTheImprovement
                                          : tessivane::ScheduleFileWrite::kNow);
  if (options.improve) {
    const auto result = tessivane::improve_schedule(state);
    tessivane::print_improvement_summary(std::cout, result);
    tessivane::write_improved_schedules(state, result, lock);
    state = tessivane::improved_run_state(state, result);
  }
  if (options.export_folder) export_results(state, *options.export_folder, lock, program);
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const Options options = parse_options(argc, argv);
  tessivane::Xoshiro256Random random(options.seed ? *options.seed : std::random_device{}());
  tessivane::HeadlessWindow window;
  tessivane::ProgressCounter progress;
  tessivane::RunEnvironment environment{options.folder, std::cout, random, window, progress};
  try {
    run(options, environment, argv[0]);
  } catch (const std::exception& error) {
    std::cout.flush();
    std::cerr << tessivane::error_text(error) << '\n';
    return 1;
  }
  std::cout.flush();
  return 0;
}
