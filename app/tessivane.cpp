// The window program: builds the window, shows it and hands control to Qt.
//
//   tessivane [--dir DIR | --home-folder]
//   tessivane --version
//
// The window reads and writes its files in the folder it runs in: the
// current folder, DIR, or the Tessivane folder in the user's home (how the
// desktop menu starts it). The folder is created when missing.
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QStringList>
#include <iostream>

#include "model/folder_lock.h"
#include "model/input_error.h"
#include "ui/main_window.h"

namespace {

constexpr const char* kUsage =
    "usage: tessivane [--dir DIR | --home-folder]\n"
    "Opens the scheduling window. It keeps Teacher_Data.csv, Class_Data.csv,\n"
    "Student_Data.csv and the schedules it writes in the current folder, in DIR,\n"
    "or with --home-folder in the Tessivane folder of your home.\n"
    "--version prints the version.\n";

struct Options {
  bool valid = true;
  bool help = false;
  bool version = false;
  QString folder;  // empty: the current folder
};

Options parse_options(int argc, char** argv) {
  Options options;
  const QStringList arguments = [&] {
    QStringList list;
    for (int i = 1; i < argc; ++i) list << QString::fromLocal8Bit(argv[i]);
    return list;
  }();
  if (arguments == QStringList{"--help"}) {
    options.help = true;
  } else if (arguments == QStringList{"--version"}) {
    options.version = true;
  } else if (arguments == QStringList{"--home-folder"}) {
    options.folder = QDir::home().filePath("Tessivane");
  } else if (arguments.size() == 2 && arguments[0] == "--dir" && !arguments[1].isEmpty()) {
    options.folder = arguments[1];
  } else {
    options.valid = arguments.isEmpty();
  }
  return options;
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
  const Options options = parse_options(argc, argv);
  if (options.version) {
    std::cout << "tessivane " << TESSIVANE_VERSION << '\n';
    return 0;
  }
  if (options.help || !options.valid) {
    (options.help ? std::cout : std::cerr) << kUsage;
    return options.help ? 0 : 2;
  }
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
