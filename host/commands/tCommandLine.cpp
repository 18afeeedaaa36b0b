/*
 * Declares a command's options to CLI11, parses the words, and hands the values out by option
 * name. add records each option in _options together with its CLI11 handle, and parsing, lookups,
 * synopsis and help all work from that list. Options must be declared before parse, and report()
 * may be used only after parse has returned true, since the report is made in its last step.
 */
#include "host/commands/tCommandLine.h"

#include <CLI/CLI.hpp>

#include "common/commandLine.h"
#include "common/optionNumbers.h"
#include "host/commands/hostExitCodes.h"
#include "host/framework/tModule.h"
#include "systemFile/ruleText.h"

namespace nQVHost {

const char kProgram[] = "qv7730-host";

namespace {

// Help lines are at most 78 columns wide; an option's text starts at column
// 28, which leaves it 50.
const std::size_t kHelpWidth = 78;
const std::size_t kHelpColumn = 28;
const char kFailOnStatus[] = "--fail-on-status";

// One option of the help: its name and placeholder, then its text, each
// further line of it indented to the same column.
std::string helpEntry(const std::string& head, const char* help) {
  // The head shares a line with its text if two spaces still fit before column 28, so at most 26
  // columns including the indent. "  --json" takes 8 columns and gets 20 spaces; a longer head
  // stands alone and its text starts on the next line.
  std::string entry = "  " + head;
  entry += entry.size() + 2 <= kHelpColumn ? std::string(kHelpColumn - entry.size(), ' ')
                                           : "\n" + std::string(kHelpColumn, ' ');
  for (const char c : nQVSystemFile::ruleText(help)) {
    entry += c;
    // The indent follows every line feed, so a text ending in one would leave a line of 28 spaces;
    // the final line feed is added below instead.
    if (c == '\n') entry.append(kHelpColumn, ' ');
  }
  return entry + "\n";
}

}  // namespace

std::string exitStatusHelp(bool withHookStatus) {
  std::string text =
      "exit status:\n"
      "  0  done\n"
      "  1  the module or a class could not be had, the system file is not a file,\n"
      "     memory ran out, or the output could not be written\n"
      "  2  usage error\n";
  if (withHookStatus) text += "  3  with --fail-on-status: a hook's status ended as an error\n";
  return text;
}

tCommandLine::tCommandLine(const char* command, const char* summary, std::ostream& out,
                           std::ostream& err)
    : _command(command),
      _summary(summary),
      _out(out),
      _err(err),
      _refusedAllocation(0),
      _exitStatus(kExitSuccess) {}

// Defined here, where CLI::App is a complete type; the header only declares it, and the unique_ptr
// must be able to delete it.
tCommandLine::~tCommandLine() = default;

void tCommandLine::add(const char* name, const char* placeholder, const char* help, bool required) {
  if (!_app) {
    _app.reset(new CLI::App(_summary, std::string(kProgram) + " " + _command));
    _app->set_help_flag("-h,--help", "show this help and exit");
  }
  // Each option has its own heap block because CLI11 keeps a reference to its value. Growth of
  // _options moves only the pointers, so that reference and the one below stay good.
  std::unique_ptr<tOption> made(
      new tOption{name, placeholder, help, required, nullptr, std::string()});
  tOption& option = *made;
  _options.push_back(std::move(made));
  if (placeholder == nullptr) {
    // "--json=false" would read as a flag not given; only the bare flag is one.
    option.parsed = _app->add_flag(option.name)->description(help)->disable_flag_override();
  } else {
    // CLI11 writes the parsed word straight into option.value. Without TakeLast, a repeated option
    // would be a parse error.
    option.parsed = _app->add_option(option.name, option.value, std::string(help))
                        ->type_name(placeholder)
                        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    if (required) option.parsed->required();
  }
}

void tCommandLine::valueOption(const char* name, const char* placeholder, const char* help,
                               bool required) {
  add(name, placeholder, help, required);
}

void tCommandLine::flagOption(const char* name, const char* help) {
  add(name, nullptr, help, false);
}

void tCommandLine::addCommonOptions() {
  flagOption("--json", "one JSON object per line instead of text");
  valueOption("--module", "PATH",
              "the module to load (default: the one beside\n"
              "this program)");
  valueOption(nQVCommon::kRefuseAllocationOption, "N",
              "from the moment the module is loaded, the\n"
              "platform memory service refuses its N-th\n"
              "request, counting from 1 and including those\n"
              "the module makes while it starts; 0 (the\n"
              "default) refuses none");
}

bool tCommandLine::parse(const tArguments& arguments) {
  // Added last, these follow the command's own options in the help, and they ensure that _app
  // exists for a command that declared none. parse may run only once per object, as CLI11 throws
  // when a name is added twice.
  addCommonOptions();
  // CallForHelp and ExtrasError derive from ParseError, so their handlers must come before the
  // general one, which would otherwise take --help for a usage error.
  try {
    nQVCommon::parseWords(*_app, arguments);
  } catch (const CLI::CallForHelp&) {
    printHelp(_out);
    _exitStatus = kExitSuccess;
    return false;
  } catch (const CLI::ExtrasError&) {
    // CLI11's own text lists the words last first.
    _exitStatus = unexpectedWords();
    return false;
  } catch (const CLI::ParseError& error) {
    _exitStatus = usageError(error.what());
    return false;
  }
  // A "--" ends the options, and no command takes words after them.
  if (!_app->remaining().empty()) {
    _exitStatus = unexpectedWords();
    return false;
  }
  uint64_t refused = nQVCommon::kNoRefusal;
  const tOption* refusal = given(nQVCommon::kRefuseAllocationOption);
  if (refusal != nullptr && !nQVCommon::parseRefusal(refusal->value, refused)) {
    _exitStatus = usageError(std::string("bad number for ") + nQVCommon::kRefuseAllocationOption +
                             ": " + refusal->value);
    return false;
  }
  // Both members are set only after every check has passed, so a false return leaves _report null.
  _refusedAllocation = refused;
  _report.reset(new tReport(_out, has("--json")));
  return true;
}

int tCommandLine::unexpectedWords() {
  std::string words;
  // Each word brings its own leading space, which is why the message ends at the colon: the words
  // a and b give "argument: a b".
  for (const std::string& word : _app->remaining()) words += " " + word;
  return usageError("unknown option or unexpected argument:" + words);
}

const tCommandLine::tOption* tCommandLine::given(const char* name) const {
  for (const std::unique_ptr<tOption>& option : _options) {
    // An option that was declared but not given yields null, just like an unknown name.
    if (option->name == name) return option->parsed->count() > 0 ? option.get() : nullptr;
  }
  return nullptr;
}

bool tCommandLine::has(const char* name) const { return given(name) != nullptr; }

std::string tCommandLine::text(const char* name, const std::string& fallback) const {
  const tOption* option = given(name);
  return option == nullptr ? fallback : option->value;
}

bool tCommandLine::unsignedNumber(const char* name, uint32_t fallback, uint32_t& value) {
  const tOption* option = given(name);
  // The fallback is used without parsing. The narrowing below loses nothing, since the parser is
  // given UINT32_MAX as its limit, and value is left alone on failure.
  uint64_t number = fallback;
  if (option != nullptr && !nQVCommon::parseUnsigned(option->value, UINT32_MAX, number)) {
    usageError(std::string("bad number for ") + name + ": " + option->value);
    return false;
  }
  value = static_cast<uint32_t>(number);
  return true;
}

bool tCommandLine::signedNumber(const char* name, int32_t fallback, int32_t& value) {
  const tOption* option = given(name);
  // This works as in unsignedNumber, with the limits of int32_t.
  int64_t number = fallback;
  if (option != nullptr && !nQVCommon::parseSigned(option->value, INT32_MIN, INT32_MAX, number)) {
    usageError(std::string("bad number for ") + name + ": " + option->value);
    return false;
  }
  value = static_cast<int32_t>(number);
  return true;
}

// This does not set _exitStatus: parse stores the returned code itself, while the number readers
// drop it and return false, so their callers must supply the usage status.
int tCommandLine::usageError(const std::string& reason) {
  _err << kProgram << " " << _command << ": " << reason << "\n"
       << "run '" << kProgram << " " << _command << " --help' for its options\n";
  return kExitUsage;
}

int tCommandLine::outOfMemory() {
  // Until parse has succeeded there is no report, and the message goes to _err as plain text.
  if (_report) {
    _report->outOfMemory();
  } else {
    _err << kProgram << " " << _command << ": out of memory\n";
  }
  return kExitFailure;
}

int tCommandLine::finish(int exitStatus) {
  _out.flush();
  // Lost output overrides whatever status was passed in, so even a 3 becomes kExitFailure.
  if (!_out.fail()) return exitStatus;
  _err << kProgram << " " << _command << ": the output could not be written\n";
  return kExitFailure;
}

std::string tCommandLine::synopsis(const std::string& lead) const {
  std::string text = lead + _command;
  // Continued lines start under the first option.
  const std::size_t indent = text.size() + 1;
  std::size_t lineStart = 0;
  for (const std::unique_ptr<tOption>& option : _options) {
    std::string words = option->name;
    if (option->placeholder != nullptr) words += std::string(" ") + option->placeholder;
    if (!option->required) words = "[" + words + "]";
    // The 1 is the space before the option. With 69 columns used, "[--json]" ends exactly at 78
    // and stays; with 70 it moves to a new line.
    if (text.size() - lineStart + 1 + words.size() > kHelpWidth) {
      text += "\n";
      // The start is taken before the indent is appended, so the indent counts towards the width.
      lineStart = text.size();
      text.append(indent - 1, ' ');
    }
    text += " " + words;
  }
  return text + "\n";
}

void tCommandLine::printHelp(std::ostream& out) const {
  std::string text = synopsis(std::string("usage: ") + kProgram + " ") + "\n" +
                     nQVSystemFile::ruleText(_summary) + "\noptions:\n";
  bool hookStatus = false;
  for (const std::unique_ptr<tOption>& option : _options) {
    std::string head = option->name;
    if (option->placeholder != nullptr) head += std::string(" ") + option->placeholder;
    text += helpEntry(head, option->help);
    // Exit status 3 is listed only for a command that declared --fail-on-status.
    hookStatus = hookStatus || option->name == kFailOnStatus;
  }
  // The help flag was registered with CLI11 directly and is not in _options, so it needs an entry
  // of its own.
  text += helpEntry("-h, --help", "show this help and exit");
  out << text << "\n" << exitStatusHelp(hookStatus);
}

std::string tCommandLine::modulePath() const { return text("--module", tModule::defaultPath()); }

}  // namespace nQVHost
