// Reading a program's command line as other command-line programs read
// theirs, with Qt's QCommandLineParser: "--opt value" and "--opt=value", "--"
// ending the options, "-h" beside "--help". What the parser refuses comes
// back naming the argument it refused, for the program's usage error.
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <string>

namespace tessivane {

// A command line the program cannot take. main says why, with the usage, on
// standard error and exits with status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The command line as the parser is to see it: each byte is one character,
// so that typed_bytes gives back every value as the very bytes typed (a
// folder named in the system's own encoding, a name that is not UTF-8).
// Option names are ASCII, so the parser matches them all the same.
QStringList command_line_arguments(int argc, char** argv);
std::string typed_bytes(const QString& argument);

// What the parser refused: the first argument it could not take.
struct CommandLineRefusal {
  enum class Kind { kUnknownOption, kMissingValue, kUnexpectedValue, kOther };
  Kind kind;
  std::string option;   // as typed: "--bogus", "-x", "--seed"; empty for kOther
  std::string message;  // "unknown option --bogus", "--seed needs a value"
};

// Gives the parser the options and parses the arguments (the program's name
// first). Nothing comes back when every argument was taken; an argument that
// is not an option's is then one of parser.positionalArguments(), for the
// program to take or refuse.
std::optional<CommandLineRefusal> parse_command_line(QCommandLineParser& parser,
                                                     const QList<QCommandLineOption>& options,
                                                     const QStringList& arguments);

// The value of an option as typed, the last one when it is given more than
// once; nothing when it is not given. Throws UsageError for an empty value,
// which no option takes.
std::optional<std::string> option_value(const QCommandLineParser& parser, const QString& name);

}  // namespace tessivane
