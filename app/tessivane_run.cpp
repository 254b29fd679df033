// The headless runner: a whole run on the working files of a folder, with the
// trace on standard output, for batch use and tests.
//
//   tessivane-run [--dir DIR] [--seed N] [--improve] [--export DIR]
//                 [--locks FILE] [--save-version NAME [--replace]]
//                 [--school-name NAME] [--term-dates DATES]
//   tessivane-run [--dir DIR] --list-versions | --open-version NAME | --compare A B
//   tessivane-run -h | --help | --version
#include <QGuiApplication>
#include <charconv>
#include <cstdint>
#include <exception>
#include <future>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "app/command_line.h"
#include "app/standard_output.h"
#include "improvement/improvement_with_locks.h"
#include "model/error_text.h"
#include "model/folder_lock.h"
#include "model/input_error.h"
#include "model/repeated_names.h"
#include "model/utf8.h"
#include "printing/export_all.h"
#include "reports/improved_schedule_files.h"
#include "reports/schedule_report.h"
#include "reports/the_code.h"
#include "versions/version_commands.h"

namespace {

struct Options {
  // Either prints its text and ends the run before anything else is read.
  bool help = false;
  bool version = false;
  std::filesystem::path folder = ".";
  std::optional<std::uint64_t> seed;
  bool improve = false;
  std::optional<std::filesystem::path> export_folder;
  std::optional<std::filesystem::path> locks_file;
  std::optional<std::string> save_version;
  bool replace = false;
  // The commands that work on saved versions alone, without a run.
  bool list_versions = false;
  std::optional<std::string> open_version;
  std::optional<std::pair<std::string, std::string>> compare;
  // Over the export settings file of the folder.
  tessivane::RosterOverrides roster;

  bool version_command() const { return list_versions || open_version || compare; }
};

constexpr std::string_view kUsage =
    "usage: tessivane-run [--dir DIR] [--seed N] [--improve [--locks FILE]] [--export OUT]\n"
    "                     [--school-name NAME] [--term-dates DATES]\n"
    "                     [--save-version NAME [--replace]]\n"
    "       tessivane-run [--dir DIR] --list-versions | --open-version NAME | --compare A B\n"
    "Schedules the school whose Teacher_Data.csv, Class_Data.csv and Student_Data.csv\n"
    "are in DIR (the current folder by default) and writes Student_Schedule.csv and\n"
    "Master_Schedule.csv there. --seed N makes the run repeatable. --improve then\n"
    "leaves no teacher in two places (a clash nothing removes leaves its smaller\n"
    "section needing a teacher), meets as many requests in taught seats as it can,\n"
    "prints what changed beside the most the staff could teach and the largest\n"
    "staffing shortfalls, rewrites both files and keeps the run's pair as\n"
    "Student_Schedule_plain.csv and Master_Schedule_plain.csv. --export OUT writes the\n"
    "readable results into the folder OUT as well (after the improvement when\n"
    "--improve is given): timetables of every student and teacher as PDF files,\n"
    "Schedule.xlsx, four CSV files (Staffing.csv among them) and OneRoster.zip. The\n"
    "bundle takes the school name and the trimesters' dates from Export_Settings.txt in\n"
    "the working folder DIR (1 September to 30 June of this school year in three\n"
    "equal trimesters without it); --school-name NAME and --term-dates DATES override\n"
    "it, DATES being six dates YYYY-MM-DD separated by commas: the first and last day\n"
    "of trimester 1, 2 and 3.\n"
    "\n"
    "Locks and versions (versions are kept in Tessivane_Versions.sqlite in DIR):\n"
    "  --locks FILE         with --improve: keeps the sections of FILE (a CSV file with the\n"
    "                       columns Code, Teacher, Trimester, Period) in their cells with\n"
    "                       their teachers, and refuses a lock that names no section or\n"
    "                       cannot be kept, naming its line\n"
    "  --save-version NAME  after the run (and the improvement), saves its schedule as a\n"
    "                       version; a name already saved is refused unless --replace\n"
    "  --list-versions      lists the saved versions with their figures\n"
    "  --open-version NAME  writes the version's Student_Schedule.csv and\n"
    "                       Master_Schedule.csv, keeping the run's pair as _plain\n"
    "  --compare A B        prints the figures of versions A and B, the sections moved,\n"
    "                       opened, closed and locked or unlocked, and the students\n"
    "                       whose timetables changed with the courses gained or lost\n"
    "The last three work on the saved versions alone and do not run the scheduler.\n"
    "--version prints the version.\n";

[[noreturn]] void usage_error(const std::string& message) { throw tessivane::UsageError(message); }

// --compare takes the first name as its value and the second as the one
// argument of the command line that belongs to no option.
QList<QCommandLineOption> runner_options() {
  return {
      {{"h", "help"}, ""},
      {"version", ""},
      {"dir", "", "DIR"},
      {"seed", "", "N"},
      {"improve", ""},
      {"export", "", "OUT"},
      {"locks", "", "FILE"},
      {"save-version", "", "NAME"},
      {"replace", ""},
      {"list-versions", ""},
      {"open-version", "", "NAME"},
      {"compare", "", "A"},
      {"school-name", "", "NAME"},
      {"term-dates", "", "DATES"},
  };
}

// Names go into the exports and the versions, which are UTF-8 throughout;
// folder names are the system's own and are taken as they are.
std::string checked_name(const std::string& option, std::string name) {
  if (tessivane::first_invalid_utf8(name) != std::string_view::npos) {
    usage_error(option + " needs text in UTF-8; set the terminal to UTF-8 and give it again");
  }
  return name;
}

// The value of an option that names something, each one given checked.
std::optional<std::string> name_value(const QCommandLineParser& parser, const QString& option) {
  for (const QString& given : parser.values(option))
    checked_name("--" + option.toStdString(), tessivane::typed_bytes(given));
  return tessivane::option_value(parser, option);
}

std::uint64_t parse_seed(const std::string& value) {
  std::uint64_t seed = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
  if (error != std::errc() || end != value.data() + value.size()) {
    usage_error("--seed needs a whole number, not " + value);
  }
  return seed;
}

// The second name of --compare, the one argument of the command line beside
// the options; a command line without --compare has none.
std::optional<std::string> second_compare_name(const QCommandLineParser& parser) {
  const QStringList others = parser.positionalArguments();
  const bool compare = parser.isSet("compare");
  if (compare && others.isEmpty()) usage_error("--compare needs two version names");
  if (others.size() > (compare ? 1 : 0))
    usage_error("stray argument " + tessivane::typed_bytes(others[compare ? 1 : 0]));
  if (!compare) return std::nullopt;
  const std::string second = tessivane::typed_bytes(others.front());
  if (second.empty()) usage_error("--compare needs a value, not an empty one");
  return checked_name("--compare", second);
}

// Throws UsageError for a command line the runner cannot take.
Options parse_options(int argc, char** argv) {
  QCommandLineParser parser;
  const auto refusal = tessivane::parse_command_line(parser, runner_options(),
                                                     tessivane::command_line_arguments(argc, argv));
  if (refusal) {
    using Kind = tessivane::CommandLineRefusal::Kind;
    if (refusal->kind == Kind::kMissingValue && refusal->option == "--compare")
      usage_error("--compare needs two version names");
    usage_error(refusal->message);
  }
  Options options;
  options.help = parser.isSet("help");
  options.version = parser.isSet("version");
  if (options.help || options.version) return options;
  const std::optional<std::string> second_compare = second_compare_name(parser);
  if (const auto folder = tessivane::option_value(parser, "dir")) options.folder = *folder;
  if (const auto seed = tessivane::option_value(parser, "seed")) options.seed = parse_seed(*seed);
  options.improve = parser.isSet("improve");
  options.export_folder = tessivane::option_value(parser, "export");
  options.locks_file = tessivane::option_value(parser, "locks");
  options.save_version = name_value(parser, "save-version");
  options.replace = parser.isSet("replace");
  options.list_versions = parser.isSet("list-versions");
  options.open_version = name_value(parser, "open-version");
  if (const auto first = name_value(parser, "compare")) options.compare = {*first, *second_compare};
  if (const auto school_name = name_value(parser, "school-name")) {
    if (school_name->find_first_not_of(" \t") == std::string::npos)
      usage_error("--school-name needs a name");
    options.roster.school_name = *school_name;
  }
  if (const auto term_dates = name_value(parser, "term-dates")) {
    try {
      options.roster.trimesters = tessivane::parse_term_dates(*term_dates);
    } catch (const tessivane::InputError& error) {
      usage_error("--term-dates: " + std::string(error.what()));
    }
  }
  const int commands =
      options.list_versions + options.open_version.has_value() + options.compare.has_value();
  if (commands > 1) usage_error("give one of --list-versions, --open-version and --compare");
  if (commands == 1 && (options.seed || options.improve || options.export_folder ||
                        options.save_version || options.replace || options.locks_file)) {
    usage_error("--list-versions, --open-version and --compare do not run the scheduler");
  }
  if (options.replace && !options.save_version) usage_error("--replace goes with --save-version");
  if (options.locks_file && !options.improve) usage_error("--locks goes with --improve");
  return options;
}

// Runs the command on saved versions; true when one was given.
bool run_version_command(const Options& options) {
  if (options.list_versions) tessivane::list_versions(options.folder, std::cout);
  if (options.open_version)
    tessivane::open_version(options.folder, *options.open_version, std::cout);
  if (options.compare) {
    tessivane::compare_saved_versions(options.folder, options.compare->first,
                                      options.compare->second, std::cout);
  }
  return options.version_command();
}

// Qt's notes about the desktop session (no runtime folder, no fonts
// configured) mean nothing to a batch job; its errors still reach stderr.
void quiet_qt_notes(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << '\n';
}

// The timetables are drawn with Qt's painter, which needs a GUI application;
// the runner has no window, so it always draws offscreen. The set is only
// written and synced here; it is put in place with the schedules.
tessivane::PreparedExport prepare_export(const tessivane::RunState& state,
                                         const std::filesystem::path& folder,
                                         const tessivane::RosterSettings& settings,
                                         const tessivane::FolderLock& lock, char* program) {
  qInstallMessageHandler(quiet_qt_notes);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qt_argc = 1;
  char* qt_argv[] = {program, nullptr};
  QGuiApplication application(qt_argc, qt_argv);
  return tessivane::prepare_export_all(folder, tessivane::make_schedule_report(state), settings,
                                       lock);
}

// Teachers named alike share one timetable, and so one line of the board,
// of a saved version and of the improvement's figures. The export's warnings
// say so; a run that improves or saves without exporting says it here. The
// plain run's trace stays as it always was.
void warn_about_shared_teacher_names(const tessivane::RunState& state) {
  for (const auto& repeated : tessivane::teachers_sharing_a_name(state))
    std::cout << "Warning: " << tessivane::shared_timetable_warning(repeated) << '\n';
}

// Runs a step of putting the results in place, which changes nothing when it
// fails: the message then says so, since it names only the file that failed.
template <typename Step>
void saying_what_is_unchanged(const Options& options, Step step) {
  try {
    step();
  } catch (const tessivane::InputError& error) {
    throw tessivane::InputError(
        std::string(error.what()) +
        (options.export_folder
             ? "; nothing was changed: Student_Schedule.csv, Master_Schedule.csv and the files "
               "in " +
                   options.export_folder->string() + " are as they were"
             : "; Student_Schedule.csv and Master_Schedule.csv are as they were"));
  }
}

// From the first read to the last write the folder stays locked, so that a
// second run cannot mix its files with this one's.
void run(const Options& options, tessivane::RunEnvironment& environment, char* program) {
  const tessivane::FolderLock lock(options.folder);
  if (!lock.recovery_note().empty()) std::cerr << lock.recovery_note() << '\n';
  // Read before the run, so that a faulty settings file costs no run, and
  // before the export folder is made.
  std::optional<tessivane::RosterSettings> settings;
  if (options.export_folder) {
    settings =
        tessivane::read_roster_settings(options.folder, tessivane::local_today(), options.roster);
  }
  // Refused before the schedules are replaced, not after.
  if (options.export_folder) tessivane::check_export_all(*options.export_folder);
  if (options.save_version)
    tessivane::check_version_can_be_saved(lock, *options.save_version, options.replace);
  const auto locks = options.locks_file ? tessivane::read_locks_file(*options.locks_file)
                                        : std::vector<tessivane::LockLine>{};
  // With the improvement or the export, the schedules are put in place only
  // once every file of the run is written: a failure changes nothing.
  const bool later = options.improve || options.export_folder.has_value();
  tessivane::RunState state = tessivane::the_code(
      environment, lock,
      later ? tessivane::ScheduleFileWrite::kLater : tessivane::ScheduleFileWrite::kNow);
  std::optional<tessivane::PreparedFileSet> schedules;
  std::vector<tessivane::LockedPlacement> locked;
  if (options.improve) {
    const std::string locks_name =
        options.locks_file ? options.locks_file->filename().string() : std::string();
    // The run's pair is made on the second core while the search runs on
    // the first; both only read the run's records.
    auto plain_texts =
        std::async(std::launch::async, [&state] { return tessivane::plain_schedule_texts(state); });
    const auto improved = tessivane::improve_with_locks(state, locks, locks_name);
    tessivane::print_improvement_summary(std::cout, improved.result,
                                         tessivane::staffing_report(state, improved.result.grid));
    const auto plain = plain_texts.get();
    saying_what_is_unchanged(options, [&] {
      schedules.emplace(
          tessivane::prepare_improved_schedules(state, improved.result, lock, {}, plain));
    });
    // The versions and the export describe the improved schedule.
    if (options.save_version || options.export_folder)
      state = tessivane::improved_run_state(state, improved.result);
    locked = improved.placements;
  } else if (options.export_folder) {
    saying_what_is_unchanged(
        options, [&] { schedules.emplace(tessivane::prepare_run_schedules(state, lock)); });
  }
  std::optional<tessivane::PreparedExport> exported;
  if (options.export_folder) {
    saying_what_is_unchanged(options, [&] {
      exported.emplace(prepare_export(state, *options.export_folder, *settings, lock, program));
      exported->files.commit();
    });
  }
  if (schedules) {
    Options schedules_alone = options;
    if (exported) schedules_alone.export_folder.reset();  // in place already
    saying_what_is_unchanged(schedules_alone, [&] { schedules->commit(); });
  }
  if (options.save_version) {
    tessivane::save_version(
        tessivane::make_version(state, state.chosen_grid_with_preps, locked, *options.save_version),
        lock, options.replace, std::cout);
  }
  if (exported) {
    for (const auto& warning : exported->warnings) std::cout << "Warning: " << warning << '\n';
    std::cout << "The readable results are in " << options.export_folder->string() << '\n';
  } else if (options.improve || options.save_version) {
    warn_about_shared_teacher_names(state);
  }
}

// The whole program but the check of its output: the exit status of the
// command line's run.
int run_command_line(int argc, char** argv) {
  Options options;
  try {
    options = parse_options(argc, argv);
  } catch (const tessivane::UsageError& error) {
    std::cerr << "tessivane-run: " << error.what() << '\n' << kUsage;
    return 2;
  }
  if (options.help) {
    std::cout << kUsage;
    return 0;
  }
  if (options.version) {
    std::cout << "tessivane-run " << TESSIVANE_VERSION << '\n';
    return 0;
  }
  tessivane::Xoshiro256Random random(options.seed ? *options.seed : std::random_device{}());
  tessivane::HeadlessWindow window;
  tessivane::ProgressCounter progress;
  tessivane::RunEnvironment environment{options.folder, std::cout, random, window, progress};
  try {
    if (run_version_command(options)) return 0;
    run(options, environment, argv[0]);
  } catch (const std::exception& error) {
    std::cout.flush();
    std::cerr << tessivane::error_text(error) << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  tessivane::StandardOutput standard_output("tessivane-run");
  const int status = run_command_line(argc, argv);
  if (!standard_output.finish()) return status != 0 ? status : 1;
  return status;
}
