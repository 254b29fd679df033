// Writes the three survey exports of a made-up school, for trying the
// scheduler out on a school of any size.
//
//   tessivane-make-school --students N --seed S --out DIR
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "tools/school_maker.h"

namespace {

// Filled from the command line; students and folder have no default and are required, while the
// seed starts at 1.
struct Options {
  std::optional<int> students;
  std::uint64_t seed = 1;
  std::optional<std::string> folder;
};

constexpr std::string_view kUsage =
    "usage: tessivane-make-school --students N [--seed S] --out DIR\n"
    "Writes Teacher_Data.csv, Class_Data.csv and Student_Data.csv of a sample school\n"
    "of N students into DIR. The same N and S (1 by default) give the same files.\n";

// Prints the message and the usage to standard error, then ends the process with status 2, so
// callers never see it return.
[[noreturn]] void usage_error(const std::string& message) {
  std::cerr << "tessivane-make-school: " << message << '\n' << kUsage;
  std::exit(2);
}

template <class Number>
Number whole_number(std::string_view option, std::string_view value) {
  // from_chars must use up the whole value. "12x" stops early and fails the end test, "-3" fails
  // for the unsigned seed, and a value too large for Number sets an error.
  Number number{};
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size()) {
    usage_error(std::string(option) + " needs a whole number, not " + std::string(value));
  }
  return number;
}

Options parse_options(int argc, char** argv) {
  Options options;
  // Every option except --help consumes the next argument as its value, so "--out --help" sets the
  // folder to "--help" rather than printing the usage.
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--help" || option == "-h") {
      std::cout << kUsage;
      std::exit(0);
    }
    if (i + 1 >= argc) usage_error("missing value after " + std::string(option));
    const std::string_view value = argv[++i];
    // An option given twice keeps its last value.
    if (option == "--students") {
      options.students = whole_number<int>(option, value);
    } else if (option == "--seed") {
      options.seed = whole_number<std::uint64_t>(option, value);
    } else if (option == "--out") {
      options.folder = std::string(value);
    } else {
      usage_error("unknown option " + std::string(option));
    }
  }
  if (!options.students) usage_error("--students is required");
  if (!options.folder) usage_error("--out is required");
  // The range check runs only after both required options are known to be present.
  if (*options.students < tessivane::kFewestSampleStudents ||
      *options.students > tessivane::kMostSampleStudents) {
    usage_error("--students must lie between " + std::to_string(tessivane::kFewestSampleStudents) +
                " and " + std::to_string(tessivane::kMostSampleStudents));
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse_options(argc, argv);
  // Only making and writing the school are guarded; their exceptions end the run with status 1,
  // while usage errors have already exited with 2.
  try {
    const tessivane::SchoolFiles files = tessivane::make_school(*options.students, options.seed);
    tessivane::write_school(files, *options.folder);
    std::cout << "Wrote " << files.student_count << " students, " << files.teacher_count
              << " teachers and " << files.class_count << " classes to " << *options.folder << '\n';
  } catch (const std::exception& error) {
    std::cerr << "tessivane-make-school: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
