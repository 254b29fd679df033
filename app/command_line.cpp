/*
 * Gives QCommandLineParser's refusals a cause and the argument they name. parse_command_line hands
 * the parser the options, and only when parsing fails does first_refused walk the arguments again,
 * with refusal building the message. Arguments go in and come out as Latin-1, one character per
 * byte, so typed_bytes gives back the bytes command_line_arguments took.
 */
#include "app/command_line.h"

namespace tessivane {
namespace {

const QCommandLineOption* find_option(const QList<QCommandLineOption>& options,
                                      const QString& name) {
  for (const auto& option : options) {
    if (option.names().contains(name)) return &option;
  }
  return nullptr;
}

// A value name such as "DIR" marks an option that takes a value; an empty value name marks a
// switch.
bool takes_value(const QCommandLineOption& option) { return !option.valueName().isEmpty(); }

CommandLineRefusal refusal(CommandLineRefusal::Kind kind, const QString& option) {
  using Kind = CommandLineRefusal::Kind;
  const std::string typed = typed_bytes(option);
  // For kMissingValue and "--seed" this reads "--seed needs a value".
  const std::string message = kind == Kind::kUnknownOption  ? "unknown option " + typed
                              : kind == Kind::kMissingValue ? typed + " needs a value"
                                                            : typed + " takes no value";
  return {kind, typed, message};
}

// The parser says only that it refused something, so the arguments are
// walked again the way it walks them: an option that takes a value takes the
// next argument whatever it is, "--" ends the options, and a single dash
// starts one-letter options written together ("-h"), which take no value.
std::optional<CommandLineRefusal> first_refused(const QList<QCommandLineOption>& options,
                                                const QStringList& arguments) {
  using Kind = CommandLineRefusal::Kind;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == "--") break;
    if (!argument.startsWith('-') || argument == "-") continue;
    // For "--dir=x", typed is "--dir" and with_value is true; without '=', typed is the whole
    // argument.
    const QString typed = argument.section('=', 0, 0);
    const bool with_value = typed.size() < argument.size();
    if (!typed.startsWith("--")) {
      // An argument such as "-=x" names no letter, so the whole of it is reported.
      if (typed == "-") return refusal(Kind::kUnknownOption, argument);
      for (const QChar letter : typed.mid(1)) {
        if (!find_option(options, QString(letter))) return refusal(Kind::kUnknownOption, typed);
      }
      // Every letter is known by here, so "-h=1" is refused for its value.
      if (with_value) return refusal(Kind::kUnexpectedValue, typed);
      continue;
    }
    const QCommandLineOption* option = find_option(options, typed.mid(2));
    if (!option) return refusal(Kind::kUnknownOption, typed);
    if (!takes_value(*option) && with_value) return refusal(Kind::kUnexpectedValue, typed);
    // The separate value is skipped by advancing i; "--seed" as the last argument leaves none, so
    // its value is missing.
    if (takes_value(*option) && !with_value && ++i == arguments.size())
      return refusal(Kind::kMissingValue, typed);
  }
  return std::nullopt;
}

}  // namespace

QStringList command_line_arguments(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLatin1(argv[i]);
  return arguments;
}

std::string typed_bytes(const QString& argument) { return argument.toLatin1().toStdString(); }

std::optional<CommandLineRefusal> parse_command_line(QCommandLineParser& parser,
                                                     const QList<QCommandLineOption>& options,
                                                     const QStringList& arguments) {
  parser.addOptions(options);
  if (parser.parse(arguments)) return std::nullopt;
  if (auto refused = first_refused(options, arguments)) return refused;
  // A refusal the walk does not know of keeps the parser's own words.
  return CommandLineRefusal{CommandLineRefusal::Kind::kOther, "", typed_bytes(parser.errorText())};
}

std::optional<std::string> option_value(const QCommandLineParser& parser, const QString& name) {
  std::optional<std::string> value;
  // Every value given is checked, not only the last, so an empty "--dir=" before "--dir x" still
  // throws.
  for (const QString& given : parser.values(name)) {
    value = typed_bytes(given);
    if (value->empty())
      throw UsageError("--" + typed_bytes(name) + " needs a value, not an empty one");
  }
  return value;
}

}  // namespace tessivane
