// The window program: builds the window, shows it and hands control to Qt.
//
//   tessivane [--dir DIR | --home-folder]
//   tessivane -h | --help | --version
//
// The window reads and writes its files in the folder it runs in: the
// current folder, DIR, or the Tessivane folder in the user's home (how the
// desktop menu starts it). The folder is created when missing.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMessageBox>
#include <iostream>

#include "app/command_line.h"
#include "app/standard_output.h"
#include "model/folder_lock.h"
#include "model/input_error.h"
#include "ui/wizard/main_window.h"

namespace {

constexpr const char* kUsage =
    "usage: tessivane [--dir DIR | --home-folder]\n"
    "Opens the scheduling window. It keeps Teacher_Data.csv, Class_Data.csv,\n"
    "Student_Data.csv and the schedules it writes in the current folder, in DIR,\n"
    "or with --home-folder in the Tessivane folder of your home.\n"
    "--version prints the version.\n";

struct Options {
  bool help = false;
  bool version = false;
  QString folder;  // empty: the current folder
};

// Read before the QApplication is made, so that the answers to -h, --version
// and a mistyped option need no display. Throws UsageError.
Options parse_options(int argc, char** argv) {
  QCommandLineParser parser;
  const auto refusal = tessivane::parse_command_line(
      parser, {{{"h", "help"}, ""}, {"version", ""}, {"dir", "", "DIR"}, {"home-folder", ""}},
      tessivane::command_line_arguments(argc, argv));
  if (refusal) throw tessivane::UsageError(refusal->message);
  Options options;
  options.help = parser.isSet("help");
  options.version = parser.isSet("version");
  if (options.help || options.version) return options;
  if (!parser.positionalArguments().isEmpty()) {
    throw tessivane::UsageError("stray argument " +
                                tessivane::typed_bytes(parser.positionalArguments().front()));
  }
  if (parser.isSet("dir") && parser.isSet("home-folder"))
    throw tessivane::UsageError("give --dir or --home-folder, not both");
  if (const auto folder = tessivane::option_value(parser, "dir"))
    options.folder = QString::fromLocal8Bit(*folder);
  if (parser.isSet("home-folder")) options.folder = QDir::home().filePath("Tessivane");
  return options;
}

// Prints the help or the version: the exit status.
int answer_on_the_terminal(const Options& options) {
  tessivane::StandardOutput standard_output("tessivane");
  if (options.help) std::cout << kUsage;
  if (options.version) std::cout << "tessivane " << TESSIVANE_VERSION << '\n';
  return standard_output.finish() ? 0 : 1;
}

// Completes or removes a set of files that a killed run left half replaced,
// before the window reads anything. A folder that is busy is being looked
// after by the program that holds it, and one that cannot be locked is
// reported by the first run; neither stops the window from opening.
void finish_interrupted_work() {
  try {
    const tessivane::FolderLock lock(".");
    if (!lock.recovery_note().empty()) std::cerr << lock.recovery_note() << '\n';
  } catch (const tessivane::InputError&) {
    return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  try {
    options = parse_options(argc, argv);
  } catch (const tessivane::UsageError& error) {
    std::cerr << "tessivane: " << error.what() << '\n' << kUsage;
    return 2;
  }
  if (options.help || options.version) return answer_on_the_terminal(options);
  QApplication application(argc, argv);
  if (!options.folder.isEmpty() &&
      !(QDir().mkpath(options.folder) && QDir::setCurrent(options.folder))) {
    QMessageBox::critical(nullptr, "Tessivane",
                          "Tessivane cannot work in the folder " + options.folder);
    return 1;
  }
  finish_interrupted_work();
  tessivane::MainWindow window;
  window.show();
  return QApplication::exec();
}
