// One command's command line, read with CLI11, as both programs read theirs:
// the options the command declares and those every command of the program
// takes, its operands, its help, its usage errors and the end of its output.
// A program's commands stand in a table of tCommandOf (commandTable.h).
//
// Nothing is made until the first option is declared, so that a command
// line can be set up where running out of memory is caught. Two uses of
// CLI11 are avoided for the same reason: looking options up by name
// (App::count, App::get_option), which copies the name inside a noexcept
// function, where a refused allocation would end the process; and its help
// formatter, which copies texts in noexcept functions too and joins them in
// string streams that drop text quietly when memory is refused. Each option
// is kept with its CLI11 handle, and the help is made here from what the
// command declared.
#pragma once
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace nQVCommon {

typedef std::vector<std::string> tArguments;

// What the help of a command says beside its options.
struct tCommandHelp {
  const char* name;
  // What the command does, for the list of commands and the head of its own
  // help: lines of at most 72 columns, each ending in a line feed.
  const char* summary;
  // More of it, for its own help only: lines of at most 78 columns, each
  // ending in a line feed; null for none.
  std::string (*details)();
  // Command lines that show it at work, each ending in a line feed; null
  // for none.
  const char* examples;
  // The help's last part, from "exit status:" on; null for what the
  // program's command line says (exitStatusHelp).
  const char* exitStatus;
};

class tCommandLine {
 public:
  // The program's name and the command's help, which lives as long.
  tCommandLine(const char* program, const tCommandHelp& help, std::ostream& out, std::ostream& err);
  virtual ~tCommandLine();

  // The command's own options, in the order its help lists them. A value
  // option takes the next word as it stands ("--name -x" names "-x"); given
  // twice, the last one counts. A name may have a short form first
  // ("-q,--quiet"); has() and text() take the name as declared. help: what
  // the option does, in lines of at most 50 columns separated by line feeds.
  void valueOption(const char* name, const char* placeholder, const char* help,
                   bool required = false);
  void flagOption(const char* name, const char* help);
  // An option whose value, if any, follows an '=' in its own word:
  // "--name" gives bareValue, "--name=VALUE" gives VALUE (empty for
  // "--name="); "--name WORD" leaves WORD to the operands. Only a long name,
  // as only a long name takes an '='.
  void optionalValueOption(const char* name, const char* placeholder, const char* bareValue,
                           const char* help);
  // A value option read as a number up to maximum while the words are read:
  // any other value is a usage error that names the range.
  void numberOption(const char* name, const char* help, uint64_t maximum, uint64_t& number);
  // The words that are no option, shown as placeholder ("FILE SECTION TAG")
  // at the end of the synopsis. Without operands no word may stand alone.
  void operands(const char* placeholder, std::vector<std::string>& words);
  // Two options, declared before, that cannot both be given.
  void excludes(const char* first, const char* second);
  // An option, declared before, that is read as any other but that neither
  // the synopsis nor the help shows: one for the tests, not for people.
  void hide(const char* name);
  // The options shown, the command's own and those every command takes,
  // each form apart ("-q", "--quiet"), with whether it takes the next word
  // and its help: for completions made from the table.
  struct tShownOption {
    std::string name;
    bool takesValue;
    const char* help;
  };
  std::vector<tShownOption> shownOptions();
  // Whether the command takes words that are no option.
  bool hasOperands() const {
    return _operandsPlaceholder != nullptr && *_operandsPlaceholder != '\0';
  }

  // Reads the words after the command. False when the command is not to
  // run: after --help (exitStatus() 0) or after printing a usage error
  // (exitStatus() of usageError).
  bool parse(const tArguments& arguments);
  int exitStatus() const { return _exitStatus; }

  bool has(const char* name) const;
  // The value as given; fallback when the option was not.
  std::string text(const char* name, const std::string& fallback) const;
  // Numbers: false after printing a usage error for the value.
  bool unsignedNumber(const char* name, uint32_t fallback, uint32_t& value);
  bool signedNumber(const char* name, int32_t fallback, int32_t& value);

  // Prints a usage error for the command; gives its exit status. By default
  // "PROGRAM COMMAND: reason" and where its help is.
  virtual int usageError(const std::string& reason);
  // Prints that memory ran out; gives the exit status for it. It must make
  // nothing, so that it cannot fail itself.
  virtual int outOfMemory() = 0;
  // exitStatus, unless the output could not all be written: then, after
  // saying so, the status of a failure.
  int finish(int exitStatus);

  // The command, its options and its operands after lead, in lines of at
  // most 78 columns, each ending in a line feed.
  std::string synopsis(const std::string& lead) const;
  void printHelp(std::ostream& out) const;

  std::ostream& out() { return _out; }
  std::ostream& err() { return _err; }

 protected:
  // Declared after the command's own options, for every command, once.
  virtual void declareCommonOptions() {}
  // After the words were read: false, once it has printed a usage error,
  // when a value is refused.
  virtual bool takeParsed() { return true; }
  // The help's last part, from "exit status:" on, for a command whose help
  // has none of its own.
  virtual std::string exitStatusHelp() const = 0;
  // The usage error for words that are no option and that no operand takes:
  // by default "unknown option or unexpected argument:" and the words in
  // their order; cli11Text is CLI11's own.
  virtual int unexpectedWords(const std::string& cli11Text);
  // Says that the output could not all be written; gives the status.
  virtual int lostOutput();
  virtual int usageStatus() const = 0;
  virtual int failureStatus() const = 0;

  bool declared(const char* name) const;
  const char* program() const { return _program; }
  const char* command() const { return _help.name; }

 private:
  struct tOption {
    std::string name;
    const char* placeholder;  // null for a flag
    const char* help;
    bool required;
    const char* bareValue;  // an optional value's when the option has none; else null
    CLI::Option* parsed;
    bool hidden;
    std::string value;
  };

  tCommandLine(const tCommandLine&) = delete;
  tCommandLine& operator=(const tCommandLine&) = delete;

  CLI::App& app();
  tOption& add(const char* name, const char* placeholder, const char* help, bool required);
  const tOption* find(const char* name) const;
  // Whether word is a name of an option that takes the next word as its value.
  bool takesNextWord(const std::string& word) const;
  // An optional value as the last of its words gives it.
  void takeOptionalValue(tOption& option, const tArguments& arguments) const;
  // Null when no option of that name was declared or it was not given.
  const tOption* given(const char* name) const;

  const char* _program;
  const tCommandHelp& _help;
  const char* _operandsPlaceholder;
  std::ostream& _out;
  std::ostream& _err;
  std::unique_ptr<CLI::App> _app;
  std::vector<std::unique_ptr<tOption>> _options;
  bool _commonDeclared;
  int _exitStatus;
};

}  // namespace nQVCommon
