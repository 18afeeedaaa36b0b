#include "common/tCommandLine.h"

#include <algorithm>
#include <cassert>

#include <CLI/CLI.hpp>

#include "common/commandLine.h"
#include "common/optionNumbers.h"
#include "systemFile/ruleText.h"

namespace nQVCommon {

namespace {

// Help lines are at most 78 columns wide; an option's text starts at column
// 28, which leaves it 50.
const std::size_t kHelpWidth = 78;
const std::size_t kHelpColumn = 28;

// One option of the help: its name and placeholder, then its text, each
// further line of it indented to the same column.
std::string helpEntry(const std::string& head, const char* help) {
  // A head of up to 24 characters shares its line with the text: "-h, --help" makes 12 columns
  // with its indent and gets 16 spaces. A longer one has its text start on the next line, so at
  // least two spaces always part the two.
  std::string entry = "  " + head;
  entry += entry.size() + 2 <= kHelpColumn ? std::string(kHelpColumn - entry.size(), ' ')
                                           : "\n" + std::string(kHelpColumn, ' ');
  for (const char c : nQVSystemFile::ruleText(help)) {
    entry += c;
    if (c == '\n') entry.append(kHelpColumn, ' ');
  }
  return entry + "\n";
}

// "-q,--quiet" as the help shows it.
std::string shownName(const std::string& name) {
  std::string shown;
  for (const char c : name) shown += c == ',' ? std::string(", ") : std::string(1, c);
  return shown;
}

// The synopsis names an option by its first form.
std::string synopsisName(const std::string& name) { return name.substr(0, name.find(',')); }

// The name and placeholder as the synopsis and the help show them.
std::string withPlaceholder(const std::string& name, const char* placeholder,
                            const char* bareValue) {
  // No placeholder means a flag. With a bare value the placeholder may be left out, as in
  // "--name[=FILE]"; without one it is the next word, as in "--name FILE".
  if (placeholder == nullptr) return name;
  return bareValue != nullptr ? name + "[=" + placeholder + "]" : name + " " + placeholder;
}

}  // namespace

tCommandLine::tCommandLine(const char* program, const tCommandHelp& help, std::ostream& out,
                           std::ostream& err)
    : _program(program),
      _help(help),
      _operandsPlaceholder(nullptr),
      _out(out),
      _err(err),
      _commonDeclared(false),
      _exitStatus(0) {}

// Defined here, where CLI::App is a complete type, as deleting the parser requires.
tCommandLine::~tCommandLine() = default;

// Built on first use, by whichever declaration or parse comes first; every later call gives the
// same parser.
CLI::App& tCommandLine::app() {
  if (!_app) {
    _app.reset(new CLI::App(_help.summary, std::string(_program) + " " + _help.name));
    _app->set_help_flag("-h,--help", "show this help and exit");
  }
  return *_app;
}

tCommandLine::tOption& tCommandLine::add(const char* name, const char* placeholder,
                                         const char* help, bool required) {
  CLI::App& parser = app();
  std::unique_ptr<tOption> made(
      new tOption{name, placeholder, help, required, nullptr, nullptr, false, std::string()});
  tOption& option = *made;
  _options.push_back(std::move(made));
  if (placeholder == nullptr) {
    // "--json=false" would read as a flag not given; only the bare flag is one.
    option.parsed = parser.add_flag(option.name)->description(help)->disable_flag_override();
  }
  return option;
}

void tCommandLine::valueOption(const char* name, const char* placeholder, const char* help,
                               bool required) {
  tOption& option = add(name, placeholder, help, required);
  // CLI11 writes the text straight into option.value; when the option is repeated, the last one
  // wins.
  option.parsed = app()
                      .add_option(option.name, option.value, std::string(help))
                      ->type_name(placeholder)
                      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  if (required) option.parsed->required();
}

void tCommandLine::flagOption(const char* name, const char* help) {
  add(name, nullptr, help, false);
}

void tCommandLine::optionalValueOption(const char* name, const char* placeholder,
                                       const char* bareValue, const char* help) {
  // takeOptionalValue compares whole words with the whole name, so a name with two forms, such as
  // "-j,--json", would never match.
  assert(std::string(name).find(',') == std::string::npos);
  tOption& option = add(name, placeholder, help, false);
  option.bareValue = bareValue;
  // Read as a flag, it never takes the next word; a flag's "--name=VALUE" is
  // kept as its result. CLI11 gives "--name", "--name=" and "--name={}" the
  // same result, so the value is taken from the words themselves.
  option.parsed = app().add_flag(option.name)->description(help);
}

void tCommandLine::numberOption(const char* name, const char* help, uint64_t maximum,
                                uint64_t& number) {
  // The result goes to the caller's number and option.value stays empty, so text and the other
  // number readers are of no use for this option.
  tOption& option = add(name, "N", help, false);
  option.parsed = addNumberOption(app(), option.name, maximum, number);
}

void tCommandLine::operands(const char* placeholder, std::vector<std::string>& words) {
  // Even an empty placeholder counts as taking operands: parse lets the words through, while the
  // synopsis leaves them out. CLI11 fills the caller's vector during the parse, so it must live
  // until then.
  _operandsPlaceholder = placeholder;
  app().add_option("operands", words);
}

void tCommandLine::excludes(const char* first, const char* second) {
  // Both options must be declared already, and named here exactly as they were declared, every
  // form included.
  const tOption* one = find(first);
  const tOption* other = find(second);
  assert(one != nullptr && other != nullptr);
  one->parsed->excludes(other->parsed);
}

void tCommandLine::hide(const char* name) {
  for (const std::unique_ptr<tOption>& option : _options) {
    if (option->name == name) option->hidden = true;
  }
  assert(declared(name));
}

std::vector<tCommandLine::tShownOption> tCommandLine::shownOptions() {
  if (!_commonDeclared) declareCommonOptions();
  _commonDeclared = true;
  std::vector<tShownOption> shown;
  for (const std::unique_ptr<tOption>& option : _options) {
    if (option->hidden) continue;
    const bool takesValue = option->placeholder != nullptr && option->bareValue == nullptr;
    for (std::size_t start = 0; start <= option->name.size();) {
      const std::size_t end = std::min(option->name.find(',', start), option->name.size());
      shown.push_back({option->name.substr(start, end - start), takesValue, option->help});
      start = end + 1;
    }
  }
  return shown;
}

bool tCommandLine::parse(const tArguments& arguments) {
  if (!_commonDeclared) declareCommonOptions();
  _commonDeclared = true;
  try {
    parseWords(app(), arguments);
  } catch (const CLI::CallForHelp&) {
    printHelp(_out);
    _exitStatus = 0;
    return false;
  } catch (const CLI::ExtrasError& error) {
    _exitStatus = unexpectedWords(error.what());
    return false;
  } catch (const CLI::ParseError& error) {
    _exitStatus = usageError(error.what());
    return false;
  }
  // A "--" ends the options; without operands no word may follow it (with
  // them, CLI11 keeps the "--" itself among the words it has left).
  if (_operandsPlaceholder == nullptr && !_app->remaining().empty()) {
    _exitStatus = unexpectedWords(std::string());
    return false;
  }
  for (const std::unique_ptr<tOption>& option : _options) {
    if (option->bareValue != nullptr && option->parsed->count() > 0)
      takeOptionalValue(*option, arguments);
  }
  if (!takeParsed()) {
    _exitStatus = usageStatus();
    return false;
  }
  return true;
}

int tCommandLine::unexpectedWords(const std::string&) {
  // CLI11's own text lists the words last first.
  std::string words;
  for (const std::string& word : _app->remaining()) words += " " + word;
  return usageError("unknown option or unexpected argument:" + words);
}

// Matches the whole declared name: "-q" does not find an option declared as "-q,--quiet".
const tCommandLine::tOption* tCommandLine::find(const char* name) const {
  for (const std::unique_ptr<tOption>& option : _options) {
    if (option->name == name) return option.get();
  }
  return nullptr;
}

bool tCommandLine::takesNextWord(const std::string& word) const {
  for (const std::unique_ptr<tOption>& option : _options) {
    // Flags and options with an optional value never take the next word, so only the other options
    // count here.
    if (option->placeholder == nullptr || option->bareValue != nullptr) continue;
    // Tries each form between commas. For "-o,--out" it compares characters 0 to 2, then 3 to 8;
    // the next start, 9, is past the size of 8 and ends the loop.
    for (std::size_t start = 0; start <= option->name.size();) {
      const std::size_t end = std::min(option->name.find(',', start), option->name.size());
      if (option->name.compare(start, end - start, word) == 0) return true;
      start = end + 1;
    }
  }
  return false;
}

void tCommandLine::takeOptionalValue(tOption& option, const tArguments& arguments) const {
  // The words as CLI11 reads them: a value option's value is no option,
  // and "--" ends the options.
  const std::string withValue = option.name + "=";
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    const std::string& word = arguments[at];
    if (word == "--") return;
    // Skips the value as well: in "--out --json" the second word is the value of --out and must
    // not set --json.
    if (takesNextWord(word)) {
      ++at;
    } else if (word == option.name) {
      option.value = option.bareValue;
    } else if (word.compare(0, withValue.size(), withValue) == 0) {
      // "--name=" gives an empty value, unlike the bare "--name", which gives bareValue. The loop
      // goes on, so the last occurrence wins.
      option.value = word.substr(withValue.size());
    }
  }
}

bool tCommandLine::declared(const char* name) const { return find(name) != nullptr; }

// Null both for an option that was not declared and for one that was not given; the readers below
// treat the two alike and use their fallback.
const tCommandLine::tOption* tCommandLine::given(const char* name) const {
  const tOption* option = find(name);
  return option != nullptr && option->parsed->count() > 0 ? option : nullptr;
}

bool tCommandLine::has(const char* name) const { return given(name) != nullptr; }

std::string tCommandLine::text(const char* name, const std::string& fallback) const {
  const tOption* option = given(name);
  return option == nullptr ? fallback : option->value;
}

// Leaves value untouched on a bad number and reports it at once, so a caller that gets false need
// not print anything more. The text is parsed in 64 bits with UINT32_MAX as its limit, so
// 4294967296 is refused and the cast below cannot cut a number short.
bool tCommandLine::unsignedNumber(const char* name, uint32_t fallback, uint32_t& value) {
  const tOption* option = given(name);
  uint64_t number = fallback;
  if (option != nullptr && !parseUnsigned(option->value, UINT32_MAX, number)) {
    usageError(std::string("bad number for ") + name + ": " + option->value);
    return false;
  }
  value = static_cast<uint32_t>(number);
  return true;
}

bool tCommandLine::signedNumber(const char* name, int32_t fallback, int32_t& value) {
  const tOption* option = given(name);
  // Works as unsignedNumber does, with the range of int32_t: -2147483648 is taken and 2147483648
  // is refused.
  int64_t number = fallback;
  if (option != nullptr && !parseSigned(option->value, INT32_MIN, INT32_MAX, number)) {
    usageError(std::string("bad number for ") + name + ": " + option->value);
    return false;
  }
  value = static_cast<int32_t>(number);
  return true;
}

// Only writes the message and gives the status; it neither stores the status nor ends the command,
// so the caller must pass it on.
int tCommandLine::usageError(const std::string& reason) {
  _err << _program << " " << _help.name << ": " << reason << "\n"
       << "run '" << _program << " " << _help.name << " --help' for its options\n";
  return usageStatus();
}

int tCommandLine::lostOutput() {
  _err << _program << " " << _help.name << ": the output could not be written\n";
  return failureStatus();
}

int tCommandLine::finish(int exitStatus) {
  // Buffered output may fail only when it is flushed, so the state is checked afterwards; it also
  // shows an earlier failed write. Lost output replaces whatever status the command ended with.
  _out.flush();
  if (!_out.fail()) return exitStatus;
  return lostOutput();
}

std::string tCommandLine::synopsis(const std::string& lead) const {
  std::string text = lead + _help.name;
  // Continued lines start under the first option.
  const std::size_t indent = text.size() + 1;
  std::size_t lineStart = 0;
  const auto append = [&](const std::string& words) {
    if (text.size() - lineStart + 1 + words.size() > kHelpWidth) {
      text += "\n";
      lineStart = text.size();
      text.append(indent - 1, ' ');
    }
    text += " " + words;
  };
  for (const std::unique_ptr<tOption>& option : _options) {
    if (option->hidden) continue;
    std::string words =
        withPlaceholder(synopsisName(option->name), option->placeholder, option->bareValue);
    if (!option->required) words = "[" + words + "]";
    append(words);
  }
  // An empty placeholder takes words only to refuse them in the command's own words.
  if (_operandsPlaceholder != nullptr && *_operandsPlaceholder != '\0')
    append(_operandsPlaceholder);
  return text + "\n";
}

void tCommandLine::printHelp(std::ostream& out) const {
  std::string text = synopsis(std::string("usage: ") + _program + " ") + "\n" +
                     nQVSystemFile::ruleText(_help.summary);
  if (_help.details != nullptr) text += _help.details();
  text += "\noptions:\n";
  for (const std::unique_ptr<tOption>& option : _options) {
    if (option->hidden) continue;
    text +=
        helpEntry(withPlaceholder(shownName(option->name), option->placeholder, option->bareValue),
                  option->help);
  }
  text += helpEntry("-h, --help", "show this help and exit");
  if (_help.examples != nullptr) {
    text += "\nexamples:\n";
    for (const char* at = _help.examples; *at != '\0'; ++at) {
      if (at == _help.examples || at[-1] == '\n') text += "  ";
      text += *at;
    }
  }
  text += "\n";
  text +=
      _help.exitStatus != nullptr ? nQVSystemFile::ruleText(_help.exitStatus) : exitStatusHelp();
  out << text;
}

}  // namespace nQVCommon
